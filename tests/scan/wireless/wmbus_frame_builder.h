#pragma once
// Wireless frames built as a meter builds them: plain data records behind a link
// layer and a transport header, encrypted with OpenSSL in security mode 5 (AES-128-CBC,
// IV = manufacturer, identification number, version, device type, access number x 8)
// or mode 7 (AFL with message counter and MAC; key = AES-CMAC of 00 | counter |
// identification number | 07 x 7, AES-128-CBC with a zero IV). The datagram ends as a
// Telit module hands it over: a module byte and the signal strength 50 (-82).
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <QByteArray>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace wmbus_frame_builder {

using Bytes = std::vector<uint8_t>;
using Key = std::array<uint8_t, 16>;

struct Meter {
  uint16_t manufacturer = 0;
  uint32_t id = 0;
  uint8_t version = 0;
  uint8_t device_type = 0;
};

inline Bytes Le(uint32_t value, int n) {
  Bytes bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return bytes;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Manufacturer, identification number, version, device type in the link layer's order.
inline Bytes Identity(const Meter& m) { return Join({Le(m.manufacturer, 2), Le(m.id, 4), {m.version, m.device_type}}); }
// The same in the long transport header's order.
inline Bytes Long_Identity(const Meter& m) {
  return Join({Le(m.id, 4), Le(m.manufacturer, 2), {m.version, m.device_type}});
}

// The records behind the idle pair, filled with idle bytes to whole blocks.
inline Bytes Plain_Blocks(const Bytes& records) {
  Bytes plain = Join({{0x2F, 0x2F}, records});
  while (plain.size() % 16 != 0) plain.push_back(0x2F);
  return plain;
}

inline Bytes Cbc_Encrypt(const Key& key, const Key& iv, const Bytes& plain) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  Bytes out(plain.size() + 16);
  int n = 0, tail = 0;
  const bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                  EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx, out.data() + n, &tail) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) throw std::runtime_error("AES-128-CBC encryption failed");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

inline Key Cmac(const Key& key, const Bytes& data) {
  EVP_MAC* mac = EVP_MAC_fetch(nullptr, "CMAC", nullptr);
  EVP_MAC_CTX* ctx = mac ? EVP_MAC_CTX_new(mac) : nullptr;
  char cipher[] = "AES-128-CBC";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, cipher, 0),
                               OSSL_PARAM_construct_end()};
  Key out{};
  size_t length = 0;
  const bool ok = ctx && EVP_MAC_init(ctx, key.data(), key.size(), params) == 1 &&
                  EVP_MAC_update(ctx, data.data(), data.size()) == 1 &&
                  EVP_MAC_final(ctx, out.data(), &length, out.size()) == 1 && length == out.size();
  EVP_MAC_CTX_free(ctx);
  EVP_MAC_free(mac);
  if (!ok) throw std::runtime_error("AES-CMAC failed");
  return out;
}

// Mode 5 data: the blocks and the configuration word (low byte first) that announces them.
struct Encrypted {
  Bytes config;
  Bytes data;
};

inline Encrypted Mode5(const Key& key, const Meter& meter, uint8_t access, const Bytes& records) {
  const Bytes plain = Plain_Blocks(records);
  Key iv{};
  const Bytes identity = Identity(meter);
  std::copy(identity.begin(), identity.end(), iv.begin());
  std::fill(iv.begin() + 8, iv.end(), access);
  // Synchronous, mode 5, the number of blocks.
  return {{static_cast<uint8_t>(plain.size() / 16 << 4), 0x25}, Cbc_Encrypt(key, iv, plain)};
}

// The link layer (L set by Datagram) of a frame sent by `link`.
inline Bytes Link(const Meter& link, uint8_t c = 0x44) { return Join({{0x00, c}, Identity(link)}); }

// A frame as a Telit module passes it on: L set, module byte, signal strength.
inline Bytes Datagram(Bytes frame) {
  frame[0] = static_cast<uint8_t>(frame.size() - 1);
  frame.push_back(0x00);
  frame.push_back(0x50);
  return frame;
}

constexpr uint8_t kStatus = 0x00;

// CI 7A at byte 10, mode 5: access number, status, configuration word, blocks.
inline Bytes Short_Mode5(const Meter& meter, const Key& key, uint8_t access, const Bytes& records) {
  const Encrypted e = Mode5(key, meter, access, records);
  return Datagram(Join({Link(meter), {0x7A, access, kStatus}, e.config, e.data}));
}

// CI 72 at byte 10, mode 5; the link layer is the radio's (`link`), the header the meter's.
inline Bytes Long_Mode5(const Meter& link, const Meter& meter, const Key& key, uint8_t access, const Bytes& records) {
  const Encrypted e = Mode5(key, meter, access, records);
  return Datagram(Join({Link(link), {0x72}, Long_Identity(meter), {access, kStatus}, e.config, e.data}));
}

// The extended link layer a radio converter or repeater puts before the meter's
// transport header: none, CI 8C (CC, ACC) or CI 8D (CC, ACC, session number, payload
// CRC). The session number says "not encrypted at the link layer"; the CRC is not
// checked by the reader, so any two bytes stand for it.
enum class Ell { None, Short, Long };

inline Bytes Ell_Bytes(Ell ell, uint8_t access) {
  switch (ell) {
    case Ell::Short:
      return {0x8C, 0x20, access};
    case Ell::Long:
      return {0x8D, 0x20, access, 0x00, 0x00, 0x00, 0x00, 0x5A, 0xA5};
    case Ell::None:
      break;
  }
  return {};
}

// A meter's frame relayed by `link`: the extended link layer, then a long header with
// the meter's identity, in mode 5 with `key`.
inline Bytes Relayed_Mode5(Ell ell, const Meter& link, const Meter& meter, const Key& key, uint8_t access,
                           const Bytes& records) {
  const Encrypted e = Mode5(key, meter, access, records);
  return Datagram(
      Join({Link(link), Ell_Bytes(ell, access), {0x72}, Long_Identity(meter), {access, kStatus}, e.config, e.data}));
}

// The same in plain text (mode 0: the records right after the header, no idle pair).
inline Bytes Relayed_Plain(Ell ell, const Meter& link, const Meter& meter, uint8_t access, const Bytes& records) {
  return Datagram(
      Join({Link(link), Ell_Bytes(ell, access), {0x72}, Long_Identity(meter), {access, kStatus, 0x00, 0x00}, records}));
}

// CI 8C (CC 20, ACC) with a short header 7A in mode 5.
inline Bytes Ell_Short_Mode5(const Meter& meter, const Key& key, uint8_t access, const Bytes& records) {
  const Encrypted e = Mode5(key, meter, access, records);
  return Datagram(Join({Link(meter), {0x8C, 0x20, access, 0x7A, access, kStatus}, e.config, e.data}));
}

// Where a mode-7 frame's AFL stands and what follows it.
struct Afl_Layout {
  bool behind_ell = true;      // behind CI 8C, else at byte 10
  bool long_header = false;    // 72 with the meter's identity after the AFL, else 7A
  bool moved_payload = false;  // bit 5 of the configuration word's high byte: four bytes before the payload
};

// An AFL with message control (AT 5), counter and an 8-byte MAC, then the transport
// header in mode 7.
inline Bytes Afl_Mode7(const Meter& link, const Meter& meter, Afl_Layout layout, const Key& key, uint32_t counter,
                       uint8_t access, const Bytes& records) {
  const Bytes plain = Plain_Blocks(records);
  const Bytes mcr = Le(counter, 4);
  const Key derived = Cmac(key, Join({{0x00}, mcr, Le(meter.id, 4), Bytes(7, 0x07)}));
  const Bytes data = Cbc_Encrypt(derived, Key{}, plain);
  // The MAC is not checked by the reader: any eight bytes stand for it.
  const Bytes afl = Join({{0x00, 0x2C, 0x25}, mcr, Bytes(8, 0xA5)});
  const Bytes header = layout.long_header ? Join({{0x72}, Long_Identity(meter)}) : Bytes{0x7A};
  // Configuration word and its extension.
  const Bytes word = {static_cast<uint8_t>(plain.size() / 16 << 4), uint8_t(layout.moved_payload ? 0x27 : 0x07), 0x10};
  // Four bytes the reader skips; they must not look like the idle pair.
  const Bytes skipped = layout.moved_payload ? Bytes{0x01, 0x02, 0x03, 0x04} : Bytes{};
  return Datagram(Join({Link(link),
                        layout.behind_ell ? Bytes{0x8C, 0x20, access} : Bytes{},
                        {0x90, static_cast<uint8_t>(afl.size())},
                        afl,
                        header,
                        {access, kStatus},
                        word,
                        skipped,
                        data}));
}

// CI 8C, then the AFL and the transport header (7A, or 72 with `meter` in it when `long_header`).
inline Bytes Afl_Mode7(const Meter& link, const Meter& meter, bool long_header, const Key& key, uint32_t counter,
                       uint8_t access, const Bytes& records) {
  return Afl_Mode7(link, meter, Afl_Layout{true, long_header, false}, key, counter, access, records);
}

// Plain frames: CI 72 in mode 0 (records right after the header, no idle pair), and
// CI 78 without a transport header.
inline Bytes Long_Plain(const Meter& link, const Meter& meter, uint8_t access, const Bytes& records) {
  return Datagram(Join({Link(link), {0x72}, Long_Identity(meter), {access, kStatus, 0x00, 0x00}, records}));
}
inline Bytes No_Header(const Meter& meter, const Bytes& records) {
  return Datagram(Join({Link(meter), {0x78}, records}));
}

// Upper-case hexadecimal bytes separated by blanks, as the simulator's frame files hold them.
inline QByteArray Hex_Line(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
      .toHex(' ')
      .toUpper();
}

}  // namespace wmbus_frame_builder
