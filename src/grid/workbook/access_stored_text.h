#pragma once
// A text as a Jet 4 (or later) Access file stores it, in a record or in the
// rows of a memo: UTF-16, least significant byte first, or, where its first
// two bytes are FF FE, compressed: after those two bytes one byte a
// character (U+0001 to U+00FF) until a byte 0, which switches to two bytes
// a character; there a byte 0 where a character would start switches back.
// A character U+0100 to U+01FF whose low byte is 0 cannot be written in
// that form, and is not: Access stores such a text uncompressed.
#include <QString>
#include <QtGlobal>

namespace grid_database {

// The most bytes of UTF-8 the MDB Tools driver gives of a memo: it makes
// its text in a buffer of 16 KB, one byte kept for its end, and cuts what
// does not fit without a word.
constexpr qint64 Driver_Memo_Bytes = 16383;

// Reads a stored text given in parts (a memo's rows one after another).
class Stored_Text {
 public:
  void Add(const char* data, qint64 size);
  // Why the bytes are no text, as the end of a sentence "... holds a text"
  // ("of 3 bytes, an odd number, without the mark of compression"); empty
  // when they are one. Valid once every part is added.
  QString Damage() const;
  // Its characters (UTF-16 units).
  qint64 Characters() const { return characters_; }
  // The bytes of UTF-8 the driver gives of it: it writes each half of a
  // pair of surrogates as "?".
  qint64 Driver_Bytes() const { return driver_bytes_; }
  // Whether it holds the character U+0000, where the driver's text ends.
  bool Holds_Zero() const { return holds_zero_; }
  // Whether it holds a half of a pair of surrogates (a character past
  // U+FFFF), which the driver gives as "?".
  bool Holds_Surrogate() const { return holds_surrogate_; }

 private:
  void Character(unsigned unit);
  // One byte through the state below; the runs after the first two bytes
  // of either form.
  void Byte(unsigned byte);
  void Utf16_Run(const unsigned char* p, const unsigned char* end);
  void Compressed_Run(const unsigned char* p, const unsigned char* end);
  qint64 size_ = 0;
  // The first byte while it may start the mark FF FE.
  bool first_ff_ = false;
  bool compressed_ = false;
  // In a compressed text: two bytes a character; and the first of a
  // character's two bytes, while its second is missing (-1: none).
  bool wide_ = true;
  int low_ = -1;
  qint64 characters_ = 0, driver_bytes_ = 0;
  bool holds_zero_ = false, holds_surrogate_ = false;
};

}  // namespace grid_database
