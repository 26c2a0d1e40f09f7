#include "scan/wireless/wmbus_readability.h"

#include "scan/wireless/wmbus_layout.h"

namespace wmbus_readability {
namespace {

using wmbus_layout::kIdle;

struct Bytes {
  const uint8_t* frame;
  int length;
  bool Has(int position) const { return position >= 0 && position < length; }
  bool Idle_Pair(int position) const {
    return Has(position + 1) && frame[position] == kIdle && frame[position + 1] == kIdle;
  }
  // Plain (mode 0), or mode 5 whose decrypted data open with the idle pair.
  bool Plain_Or_Open(int config, int data) const {
    if (!Has(config)) return false;
    const int mode = frame[config] & 0x0F;
    return mode == 0 || (mode == 5 && Idle_Pair(data));
  }
};

}  // namespace

int Records_Start(const uint8_t* frame, int frame_len) {
  const Bytes b{frame, frame_len};
  const int inner = wmbus_layout::Inner_CI_At(frame, frame_len);
  if (inner < 0) return -1;
  const uint8_t ci = frame[inner];
  const int afl = wmbus_layout::Afl_At(frame, frame_len);
  if (afl >= 0) {
    const int after = wmbus_layout::After_Afl(frame, afl);
    const bool long_header = b.Has(after) && frame[after] == wmbus_layout::kCI_Long_Header;
    // The configuration word's high byte; the extension byte follows the word.
    const int config_high = after + (long_header ? 12 : 4);
    int start = config_high + 2;
    // Mode 7 with bit 5 of that byte: the payload, and so the plain text, lies four
    // bytes further on, where the decryption reads it.
    if (b.Has(config_high) && (frame[config_high] & 0x1F) == 0x07 && (frame[config_high] & 0x20)) start += 4;
    return b.Idle_Pair(start) ? start : -1;
  }
  if (ci == wmbus_layout::kCI_No_Header) return inner + 1 <= frame_len ? inner + 1 : -1;
  const wmbus_layout::Transport_Header header = wmbus_layout::Find_Transport_Header(frame, frame_len);
  if (!header.Found()) return -1;
  return b.Plain_Or_Open(header.Config() + 1, header.Data()) ? header.Data() : -1;
}

}  // namespace wmbus_readability
