// The serial input queue's byte filter over arbitrary line bytes. The first byte
// chooses the settings (bit 0 error-character replacement, bit 1 null stripping,
// the error character from the rest of it) and cut points; the rest is the line.
// Passed in pieces or whole it gives the same bytes, never more than came in plus
// the held mark, holds back at most two bytes, and with null stripping and a
// non-NUL error character no NUL comes out.
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "outputs/serial/comm_input_queue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool replace = data[0] & 1;
  const bool strip = data[0] & 2;
  const char error_char = static_cast<char>(data[0] >> 2);
  const char* line = reinterpret_cast<const char*>(data + 1);
  const int count = static_cast<int>(size - 1);

  Comm_Byte_Filter whole;
  whole.Set(replace, error_char, strip);
  QByteArray once;
  whole.Pass(line, count, once);

  Comm_Byte_Filter pieces;
  pieces.Set(replace, error_char, strip);
  QByteArray cut;
  const int step = 1 + (data[0] >> 5);
  for (int at = 0; at < count; at += step) pieces.Pass(line + at, std::min(step, count - at), cut);

  if (once != cut || whole.Pending() != pieces.Pending()) std::abort();
  if (whole.Pending() < 0 || whole.Pending() > 2) std::abort();
  if (once.size() > count) std::abort();
  if (strip && error_char != 0 && once.contains('\0')) std::abort();
  return 0;
}
