#pragma once
// Where the transport header of a wireless frame sits.
//
// It follows the link layer at byte 10, or an extended link layer: CI 8C (2 bytes:
// CC, ACC) puts it at 13, CI 8D (8 bytes: CC, ACC, session number, payload CRC) at 19.
// An authentication and fragmentation layer (CI 90, then its length AFLL and AFLL
// bytes of fields) may stand at byte 10 or behind 8C; the header then follows it at
// the AFL's CI + 2 + AFLL. Behind 8D it is not looked for: what follows 8D's session
// number may be encrypted at the link layer, which this program does not undo.
//   short header 7A: access number, status, configuration word (low byte first);
//                    the meter's identity is the link layer's (bytes 2-9)
//   long header 72:  identification number (4), manufacturer (2), version, device
//                    type, then access number, status and configuration word
//   no header 78:    the data records follow the CI at once
// The mode of a configuration word is the low nibble of its high byte, its low byte's
// high nibble the number of encrypted 16-byte blocks.
#include <cstdint>

namespace wmbus_layout {

constexpr uint8_t kCI_Short_Header = 0x7A;
constexpr uint8_t kCI_Long_Header = 0x72;
constexpr uint8_t kCI_No_Header = 0x78;
constexpr uint8_t kCI_ELL_Short = 0x8C;
constexpr uint8_t kCI_ELL_Long = 0x8D;
constexpr uint8_t kCI_AFL = 0x90;  // authentication and fragmentation layer
constexpr uint8_t kIdle = 0x2F;    // a readable plain text opens with two of it

struct Transport_Header {
  int ci_at = -1;  // -1: no short or long header, or the frame ends inside it
  bool long_header = false;

  bool Found() const { return ci_at >= 0; }
  // The long header's identification number (its manufacturer follows at +4).
  int Identity() const { return ci_at + 1; }
  int Access() const { return ci_at + (long_header ? 9 : 1); }
  // The configuration word's low byte; its high byte follows.
  int Config() const { return ci_at + (long_header ? 11 : 3); }
  int Data() const { return ci_at + (long_header ? 13 : 5); }
};

// The position of the CI field that follows any extended link layer, or -1 when the
// frame ends before it.
inline int Inner_CI_At(const uint8_t* frame, int frame_len) {
  if (frame == nullptr || frame_len <= 10) return -1;
  const int at = frame[10] == kCI_ELL_Short ? 13 : frame[10] == kCI_ELL_Long ? 19 : 10;
  return at < frame_len ? at : -1;
}

// The short or long header at the inner CI, whole within the frame (its
// configuration word included).
inline Transport_Header Find_Transport_Header(const uint8_t* frame, int frame_len) {
  Transport_Header header;
  const int at = Inner_CI_At(frame, frame_len);
  if (at < 0 || (frame[at] != kCI_Short_Header && frame[at] != kCI_Long_Header)) return header;
  header.ci_at = at;
  header.long_header = frame[at] == kCI_Long_Header;
  if (header.Config() + 1 >= frame_len) header.ci_at = -1;
  return header;
}

// The position of the AFL's CI at byte 10 or behind 8C, or -1 when there is none or
// the frame ends before its length byte.
inline int Afl_At(const uint8_t* frame, int frame_len) {
  const int at = Inner_CI_At(frame, frame_len);
  if (at < 0 || frame[at] != kCI_AFL || frame[10] == kCI_ELL_Long) return -1;
  return at + 1 < frame_len ? at : -1;
}

// Where the AFL at `afl_at` says its transport header's CI stands.
inline int After_Afl(const uint8_t* frame, int afl_at) { return afl_at + 2 + frame[afl_at + 1]; }

// The short or long header behind the AFL, whole within the frame (its configuration
// word included).
inline Transport_Header Find_Header_After_Afl(const uint8_t* frame, int frame_len) {
  Transport_Header header;
  const int afl = Afl_At(frame, frame_len);
  if (afl < 0) return header;
  const int at = After_Afl(frame, afl);
  if (at >= frame_len || (frame[at] != kCI_Short_Header && frame[at] != kCI_Long_Header)) return header;
  header.ci_at = at;
  header.long_header = frame[at] == kCI_Long_Header;
  if (header.Config() + 1 >= frame_len) header.ci_at = -1;
  return header;
}

// The position of the meter's own identification number when a long header (72)
// carries it, wherever that header stands (at byte 10, behind 8C or 8D, behind an
// AFL), or -1. A radio converter or repeater sends its own identity in the link layer
// and the meter's here; only the identity's eight bytes need to lie in the frame.
inline int Long_Header_Identity_At(const uint8_t* frame, int frame_len) {
  int at = Inner_CI_At(frame, frame_len);
  if (at < 0) return -1;
  const int afl = Afl_At(frame, frame_len);
  if (afl >= 0) at = After_Afl(frame, afl);
  if (at + 8 >= frame_len || frame[at] != kCI_Long_Header) return -1;
  return at + 1;
}

}  // namespace wmbus_layout
