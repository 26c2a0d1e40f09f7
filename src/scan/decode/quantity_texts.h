#pragma once
#include <QString>
#include <cstdint>

// The quantity text of a record whose VIFE chain adds words to its table text
// ("Volume m3" and " Per Hour", say): made from the tables once per process for
// each combination of bytes and shared by every record that shows it, as the
// tables share their own texts. Any thread may ask.
namespace quantity_texts {

// The bytes a combined quantity text depends on: the data-field code, the VIF
// and the VIFE bytes read for it.
struct Key {
  static constexpr int Max_Bytes = 12;
  uint8_t bytes[Max_Bytes] = {};
  int length = 0;
};

// `base` followed by the `count` parts, shared for `key`. At most Max_Kept texts are
// kept; a combination beyond them is joined again each time.
QString Joined(const Key& key, const QString& base, const QString* parts, int count);

constexpr int Max_Kept = 2048;

}  // namespace quantity_texts
