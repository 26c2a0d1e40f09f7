/*
 * Turns one frame from the master into the bytes and delay with which the scripted meters answer.
 * Handle_Frame checks framing and checksum, then Addressed (by primary address) or Matches (by
 * select pattern) picks the meters, and Answer_Of turns that set into silence, an acknowledgement,
 * a telegram or a collision. What lasts between frames sits in each Meter: selected, next and
 * last_fcb. The order of frames therefore matters: address 253 reaches nobody until a select has
 * matched.
 */
#include "mbus_line.h"

#include <algorithm>

namespace gateway_sim {

namespace {

// The range excludes `to` and the sum wraps at 256. For 10 40 05 45 16, Sum(f, 1, 3) adds 40 and
// 05 and gives 45.
uint8_t Sum(const std::string& s, size_t from, size_t to) {
  uint8_t sum = 0;
  for (size_t i = from; i < to; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(s[i]));
  return sum;
}

uint8_t At(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

}  // namespace

MBus_Line::MBus_Line(std::vector<Scripted_Meter> meters) {
  for (auto& m : meters) meters_.push_back(Meter{std::move(m)});
}

const std::string& MBus_Line::Collision_Bytes() {
  static const std::string kGarbled("\xE5\xE5", 2);
  return kGarbled;
}

// The pointers lead into meters_, which must not grow or shrink while they are in use; only the
// constructor fills it.
std::vector<MBus_Line::Meter*> MBus_Line::Addressed(int address) {
  std::vector<Meter*> out;
  for (auto& m : meters_) {
    if ((address == 253 && m.selected) || address == 254 || address == 255 || m.script.primary == address)
      out.push_back(&m);
  }
  return out;
}

MBus_Line::Answer MBus_Line::Answer_Of(const std::vector<Meter*>& meters, bool telegram, int fcb) {
  Answer answer;
  if (meters.empty()) return answer;
  for (const Meter* m : meters) answer.delay_ms = std::max(answer.delay_ms, m->script.delay_ms);
  // Returning here leaves next and last_fcb alone, so a request that collides moves no meter on to
  // its next telegram.
  if (meters.size() > 1) {
    answer.bytes = Collision_Bytes();
    return answer;
  }
  Meter& m = *meters.front();
  if (!telegram) {
    answer.bytes = "\xE5";
    return answer;
  }
  // A last_fcb of -1 means no request since the last reset, so the first one gets the current
  // telegram whatever its FCB. With three telegrams, FCB 1, 0, 0, 1 sends telegrams 0, 1, 1, 2.
  // The telegram list must not be empty.
  if (m.last_fcb >= 0 && fcb != m.last_fcb) m.next = (m.next + 1) % m.script.telegrams.size();
  m.last_fcb = fcb;
  const auto& t = m.script.telegrams[m.next];
  answer.bytes.assign(t.begin(), t.end());
  return answer;
}

bool MBus_Line::Matches(const Meter& meter, const uint8_t* address) const {
  const std::string& digits = meter.script.secondary;
  if (digits.size() != 8) return false;
  for (int i = 0; i < 4; ++i) {
    // Byte i holds digits 7-2i (high nibble) and 8-2i (low nibble), counted from 1.
    const int hi = address[i] >> 4, lo = address[i] & 0x0F;
    // For "12345678", byte 0 is compared with 7 and 8, byte 3 with 1 and 2.
    const int d_hi = digits[6 - 2 * i] - '0', d_lo = digits[7 - 2 * i] - '0';
    if (hi != 0x0F && hi != d_hi) return false;
    if (lo != 0x0F && lo != d_lo) return false;
  }
  // Manufacturer, version and medium as the meter's telegram carries them (bytes 11..14);
  // FF FF, FF and FF select any. Meters of two makers may share an identification number.
  const auto& telegram = meter.script.telegrams.front();
  // Too short to hold bytes 11..14, so only a select that leaves all of them open can match.
  if (telegram.size() < 15) return address[4] == 0xFF && address[5] == 0xFF && address[6] == 0xFF && address[7] == 0xFF;
  const bool any_maker = address[4] == 0xFF && address[5] == 0xFF;
  if (!any_maker && (address[4] != telegram[11] || address[5] != telegram[12])) return false;
  if (address[6] != 0xFF && address[6] != telegram[13]) return false;
  return address[7] == 0xFF || address[7] == telegram[14];
}

MBus_Line::Answer MBus_Line::Handle_Frame(const std::string& f) {
  // Short frame.
  if (f.size() == 5 && At(f, 0) == 0x10 && At(f, 4) == 0x16 && Sum(f, 1, 3) == At(f, 3)) {
    const uint8_t c = At(f, 1);
    const int a = At(f, 2);
    if (c == 0x40) {
      auto meters = Addressed(a);
      for (Meter* m : meters) {
        m->next = 0;
        m->last_fcb = -1;
        if (a == 253) m->selected = false;  // SND_NKE to the selected meter also deselects it
      }
      if (a == 253 && meters.empty())
        for (auto& m : meters_) m.selected = false;
      // A broadcast has already reset the meters above; only the answer is withheld.
      if (a == 255) return {};
      return Answer_Of(meters, false, 0);
    }
    // Masking out bit 5, the FCB, lets 5B (FCB 0) and 7B (FCB 1) through alike.
    if ((c & 0xDF) == 0x5B) {
      if (a == 255) return {};
      return Answer_Of(Addressed(a), true, (c >> 5) & 1);
    }
    return {};
  }
  // Control frame.
  if (f.size() >= 9 && At(f, 0) == 0x68 && At(f, 3) == 0x68 && At(f, 1) == At(f, 2) &&
      f.size() == static_cast<size_t>(At(f, 1)) + 6 && At(f, f.size() - 1) == 0x16 &&
      Sum(f, 4, f.size() - 2) == At(f, f.size() - 2)) {
    // L counts the bytes from C up to the checksum; the other 6 are two 68, two L, checksum and
    // 16. A select has L = 0B, hence 17 bytes.
    const int a = At(f, 5);
    const uint8_t ci = At(f, 6);
    if (ci == 0x50) {
      auto meters = Addressed(a);
      for (Meter* m : meters) {
        m->next = 0;
        m->last_fcb = -1;
      }
      if (a == 255) return {};
      return Answer_Of(meters, false, 0);
    }
    if (ci == 0x52 && a == 0xFD && f.size() == 17) {
      uint8_t address[8];
      for (int i = 0; i < 8; ++i) address[i] = At(f, 7 + i);
      std::vector<Meter*> matched;
      for (auto& m : meters_) {
        // Written for every meter, so a new select drops the earlier selection. If several match,
        // all stay selected and later requests to 253 collide too.
        m.selected = Matches(m, address);
        if (m.selected) matched.push_back(&m);
      }
      return Answer_Of(matched, false, 0);
    }
  }
  return {};  // nothing a meter recognises: the line stays silent
}

}  // namespace gateway_sim
