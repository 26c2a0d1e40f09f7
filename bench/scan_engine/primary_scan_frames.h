#pragma once
// The datagrams the engine's primary scan sends through a gateway on the
// network, in order, with the protocol's pause before each and the time-out
// of its answer, for the settings the benchmark scans with (2400 baud, no
// application reset, no SND_NKE per address, no remote time-out) and a line
// whose meters each send one telegram. Built from the engine's own frame
// builders and command texts; the benchmark checks every engine scan against
// this list, so a change of the scan's frames cannot leave its baseline
// doing other work.
#include <QByteArray>
#include <string_view>
#include <vector>

#include "scan/engine/gateway_commands.h"
#include "scan/engine/mbus_frames.h"

namespace scan_bench {

constexpr int kBaudrate = 2400;
constexpr int kParity_Index = 1;
constexpr int kFirst_Primary = 0;
constexpr int kLast_Primary = 250;
constexpr int kPrimary_Pause_Ms = 500;
// The gateway's commands wait this long for their confirmation.
constexpr int kCommand_TimeOut_Ms = 1000;

struct Scan_Frame {
  QByteArray bytes;
  int pause_ms = 0;  // the protocol's pause before it, at full length
  int timeout_ms = 0;
  // The one answer that ends the wait; empty: the first datagram does.
  std::string_view confirmation;
};

inline std::vector<Scan_Frame> Primary_Scan_Frames() {
  const auto text = [](std::string_view command) { return QByteArray(command.data(), qsizetype(command.size())); };
  const int short_timeout = mbus_frame::Frame_TimeOut(mbus_frame::kShort_Frame_Bits, kBaudrate, 0);
  const int req_ud2_timeout = mbus_frame::Frame_TimeOut(mbus_frame::kREQ_UD2_Bits, kBaudrate, 0);
  std::vector<Scan_Frame> frames;
  frames.push_back({text(gateway::kEnable_Analyzer_Mode), 0, kCommand_TimeOut_Ms, gateway::kAnalyzer_Mode_Enabled});
  const std::string line = gateway::Set_MBus_Line_Command(kBaudrate, kParity_Index);
  frames.push_back({QByteArray(line.data(), qsizetype(line.size())), 0, kCommand_TimeOut_Ms, gateway::kDone});
  frames.push_back({mbus_frame::SND_NKE(255), kPrimary_Pause_Ms, short_timeout, {}});
  // The first telegram of a meter asks with the FCB set.
  for (int address = kFirst_Primary; address <= kLast_Primary; ++address)
    frames.push_back({mbus_frame::REQ_UD2(0x7B, uint8_t(address)), kPrimary_Pause_Ms, req_ud2_timeout, {}});
  frames.push_back({text(gateway::kDisable_Analyzer_Mode), 0, kCommand_TimeOut_Ms, gateway::kAnalyzer_Mode_Disabled});
  return frames;
}

}  // namespace scan_bench
