#include "scan/wireless/wmbus_security.h"

#include <algorithm>
#include <array>

#include "scan/wireless/wmbus_layout.h"

namespace wmbus_security {
namespace {

using wmbus_layout::kCI_Long_Header;
using wmbus_layout::kCI_Short_Header;

using wmbus_layout::kIdle;
// The longest payload a configuration word can announce: 15 blocks.
constexpr int kMax_Payload = 15 * 16;

bool Has(int frame_len, int position) { return position >= 0 && position < frame_len; }

// MAC length of an authentication type; types without a MAC length carry none.
int Mac_Length(int at) {
  switch (at) {
    case 3:
      return 2;
    case 4:
      return 4;
    case 5:
      return 8;
    case 6:
      return 12;
    case 7:
      return 16;
    case 8:
      return 12;
    default:
      return 0;
  }
}

bool Idle_Pair(const uint8_t* bytes) { return bytes[0] == kIdle && bytes[1] == kIdle; }

// Decrypts the payload aside and writes it back only when it opens with the idle pair.
// A payload that opened with it already is plain text and stays as it came.
Outcome Decrypt_Checked(uint8_t* payload, int length, const wmbus_crypto::Block& key, const wmbus_crypto::Block& iv) {
  std::array<uint8_t, kMax_Payload> plain;
  std::copy(payload, payload + length, plain.begin());
  if (!wmbus_crypto::Aes_Cbc_Decrypt(key, iv, plain.data(), static_cast<size_t>(length))) return Outcome::Undecrypted;
  if (!Idle_Pair(plain.data())) return Idle_Pair(payload) ? Outcome::Not_Applicable : Outcome::Wrong_Key;
  std::copy(plain.begin(), plain.begin() + length, payload);
  return Outcome::Decrypted;
}

}  // namespace

bool Is_Mode5(const uint8_t* frame, int frame_len) {
  const wmbus_layout::Transport_Header header = wmbus_layout::Find_Transport_Header(frame, frame_len);
  return header.Found() && (frame[header.Config() + 1] & 0x05) == 0x05;
}

bool Is_Mode7(const uint8_t* frame, int frame_len) {
  const wmbus_layout::Transport_Header header = wmbus_layout::Find_Header_After_Afl(frame, frame_len);
  return header.Found() && (frame[header.Config() + 1] & 0x07) == 0x07;
}

Outcome Decrypt_Mode5(uint8_t* frame, int frame_len, const wmbus_crypto::Block& key) {
  const wmbus_layout::Transport_Header header = wmbus_layout::Find_Transport_Header(frame, frame_len);
  if (!header.Found() || (frame[header.Config() + 1] & 0x05) != 0x05) return Outcome::Not_Applicable;
  wmbus_crypto::Block iv{};
  if (header.long_header) {
    const uint8_t* id = frame + header.Identity();
    // Manufacturer, identification number, version, device type: the link layer's order.
    iv = {id[4], id[5], id[0], id[1], id[2], id[3], id[6], id[7]};
  } else {
    std::copy(frame + 2, frame + 10, iv.begin());
  }
  std::fill(iv.begin() + 8, iv.end(), frame[header.Access()]);
  const int length = frame[header.Config()] & 0xF0;
  const int data = header.Data();
  if (length == 0 || data + length > frame_len) return Outcome::Undecrypted;
  return Decrypt_Checked(frame + data, length, key, iv);
}

bool Derive_Mode7_Key(const wmbus_crypto::Block& key, const uint8_t mcr[4], const uint8_t id[4],
                      wmbus_crypto::Block& derived) {
  std::array<uint8_t, 16> input{};
  input[0] = 0x00;
  std::copy(mcr, mcr + 4, input.begin() + 1);
  std::copy(id, id + 4, input.begin() + 5);
  std::fill(input.begin() + 9, input.end(), 0x07);
  return wmbus_crypto::Aes_Cmac(key, input.data(), input.size(), derived);
}

Outcome Decrypt_Mode7(uint8_t* frame, int frame_len, const wmbus_crypto::Block& key) {
  if (!Is_Mode7(frame, frame_len)) return Outcome::Not_Applicable;
  // The AFL's fields begin after its CI and length byte (Is_Mode7 found both).
  int p = wmbus_layout::Afl_At(frame, frame_len) + 2;
  const int fcl = frame[p] | (frame[p + 1] << 8);
  p += 2;
  uint8_t mcr[4] = {0, 0, 0, 0};
  int at = 0;
  if (fcl & (1 << 13)) {
    if (!Has(frame_len, p)) return Outcome::Undecrypted;
    at = frame[p] & 0x0F;
    p += 1;
  }
  if (fcl & (1 << 9)) p += 2;
  if (fcl & (1 << 11)) {
    if (!Has(frame_len, p + 3)) return Outcome::Undecrypted;
    std::copy(frame + p, frame + p + 4, mcr);
    p += 4;
  }
  if (fcl & (1 << 10)) p += Mac_Length(at);
  if (fcl & (1 << 12)) p += 2;

  // The transport header right after the AFL's fields.
  if (!Has(frame_len, p) || (frame[p] != kCI_Short_Header && frame[p] != kCI_Long_Header)) return Outcome::Undecrypted;
  const wmbus_layout::Transport_Header header{p, frame[p] == kCI_Long_Header};
  const int config = header.Config();
  if (!Has(frame_len, config + 2)) return Outcome::Undecrypted;
  const uint8_t word_low = frame[config];
  const uint8_t word_high = frame[config + 1];
  if ((word_high & 0x1F) != 0x07) return Outcome::Undecrypted;
  int payload = config + 3;  // after the configuration field extension
  if (word_high & 0x20) payload += 4;
  const int length = 16 * (word_low >> 4);
  if (length == 0 || payload + length > frame_len) return Outcome::Undecrypted;

  // The key belongs to the meter: its identification number is the long header's when there is one.
  const uint8_t* id = header.long_header ? frame + header.Identity() : frame + 4;
  wmbus_crypto::Block derived{};
  if (!Derive_Mode7_Key(key, mcr, id, derived)) return Outcome::Undecrypted;
  return Decrypt_Checked(frame + payload, length, derived, wmbus_crypto::Block{});
}

}  // namespace wmbus_security
