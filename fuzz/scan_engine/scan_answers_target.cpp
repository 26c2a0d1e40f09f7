// The wired or the wireless scan fed with arbitrary gateway answers. The input is a
// sequence of answers, each a length byte followed by that many bytes (a length of 255
// means "no answer", one of 253 is followed by the real length in two bytes, least
// significant first, for the longer answers); the first byte picks the scan kind and
// options. Every send takes
// the next answer, and the ones after it while each is preceded by a byte 254 (a gateway
// that sends more than one datagram, such as line noise before or after an answer,
// or the radio frames that follow the command that starts reception). The scan must
// neither crash nor run on without end.
//
// A first byte 'W' runs the wireless scan: once it receives with a meter heard, a key is
// registered for that meter, and once it receives again (or the answers run out) it is
// stopped. Any other first byte runs the wired scan, its bits the options: 1 secondary,
// 2 application reset, 4 SND_NKE, 8..32 the telegrams a meter may send, 64 the fixed
// C field, 64 and 128 the parity.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "scan/engine/mbus_scan_decode.h"

namespace {

class Input_Link : public Gateway_Link {
 public:
  Input_Link(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  void Activate(const QString&, uint16_t) override { active_ = true; }
  void Deactivate() override { active_ = false; }
  bool Active() const override { return active_; }
  void Set_Receiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  void Send(const QByteArray&, uint16_t) override {
    while (Deliver_One() && pos_ < size_ && data_[pos_] == 254) ++pos_;
  }

 private:
  // False when the input is used up (the gateway falls silent) or says "no answer".
  bool Deliver_One() {
    if (pos_ >= size_) return false;
    size_t length = data_[pos_++];
    if (length == 255) return false;
    if (length == 253 && pos_ + 2 <= size_) {
      length = data_[pos_] | size_t(data_[pos_ + 1]) << 8;
      pos_ += 2;
    }
    const size_t n = std::min(length, size_ - pos_);
    if (receiver_) receiver_(data_ + pos_, n);
    pos_ += n;
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool active_ = false;
  Receiver receiver_;
};

class Ticking_Clock : public Tick_Source {
 public:
  uint32_t Ticks() override { return now_ += 250; }

 private:
  uint32_t now_ = 0;
};

class No_Sleep : public Sleeper {
 public:
  void Sleep(int) override {}
};

}  // namespace

namespace {

constexpr uint8_t kWireless = 'W';
constexpr int kMost_Steps = 20000;

bool Receiving(const TMBusScanDecode& engine) {
  return engine.Step_Scan() == Wireless_Scan_Machine::kTelit_Receive ||
         engine.Step_Scan() == Wireless_Scan_Machine::kRadiocrafts_Receive;
}

// The set-up, one key registration and the end sequence each end by their answers or
// their time-outs.
void Wireless_Scan(TMBusScanDecode& engine, const TList_Slave_wMBus& heard) {
  engine.Start_Scan_Wireless(shEthernet, "127.0.0.1", 5020, 5, 0, false, nullptr, false);
  bool key_asked = false;
  int step = 0;
  for (; step < kMost_Steps && engine.InScan(); ++step) {
    engine.Run_Step();
    if (!Receiving(engine)) continue;
    if (!key_asked && !heard.empty()) {
      key_asked = true;
      std::array<uint8_t, 16> key{};
      key.fill(0x5A);
      if (engine.Insert_Wireless_Key(0, key)) continue;
    }
    engine.Stop_Scan();
  }
  if (engine.InScan()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t options = data[0];
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  platform.udp = std::make_unique<Input_Link>(data + 1, size - 1);
  platform.clock = std::make_shared<Ticking_Clock>();
  platform.sleeper = std::make_shared<No_Sleep>();
  platform.start_thread = false;
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  if (options == kWireless) {
    Wireless_Scan(engine, wireless);
    return 0;
  }
  engine.Start_Scan((options & 1) ? saSecondaryAddress : saPrimaryAddress, shEthernet, "127.0.0.1", 2400, options >> 6,
                    (options & 2) != 0, (options & 4) != 0, (options >> 3) & 7, (options & 0x40) != 0, 0, false,
                    [](int32_t, int32_t, int32_t, int32_t) {});
  // Once the input is used up every step times out; a bounded number of steps must end
  // a primary scan. A secondary search may legitimately go on longer, so it is cut short.
  for (int step = 0; step < kMost_Steps && engine.InScan(); ++step) engine.Run_Step();
  if (engine.InScan() && (options & 1) == 0) std::abort();
  return 0;
}
