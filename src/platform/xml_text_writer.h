#pragma once
// Writes XML straight into one UTF-8 buffer, element by element, for files
// made in one pass (the scan report) where building an Xml_Document first
// would cost a node and two text copies per value. The bytes are those that
// Xml_Document::Save_Text gives for the same elements, with no declaration and
// no indentation:
//   - an element that gets no content closes as "<Name/>" (after its attributes);
//   - attribute values escape & < " and write TAB, LF and CR as &#09; &#10; &#13;
//   - texts escape & < > and write CR as &#13; (a reader would turn it into LF);
//   - characters XML cannot hold (controls other than TAB, LF and CR, U+FFFE,
//     U+FFFF, a surrogate without its pair) are written as '?'.
// Names are ASCII literals, written as they are. The small steps are inline:
// a report calls them a dozen times per value it writes.
#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <string_view>

class Xml_Text_Writer {
 public:
  // `expected_size` is the caller's guess of the text's length: the buffer
  // starts at that size and doubles when it runs out.
  explicit Xml_Text_Writer(qsizetype expected_size = 4096);

  // "<Name"; attributes may follow until the element gets content or ends.
  template <size_t N>
  void Start_Element(const char (&name)[N]) {
    Close_Start_Tag();
    char* out = Reserve(N);
    *out = '<';
    std::memcpy(out + 1, name, N - 1);
    cursor_ = out + N;
    start_open_ = true;
  }
  // Ends the innermost open element, as "/>" when it got no content.
  template <size_t N>
  void End_Element(const char (&name)[N]) {
    if (start_open_) {
      Put("/>");
      start_open_ = false;
      return;
    }
    char* out = Reserve(N + 2);
    out[0] = '<';
    out[1] = '/';
    std::memcpy(out + 2, name, N - 1);
    out[N + 1] = '>';
    cursor_ = out + N + 2;
  }
  // ` Name="` and `"`: the value is written between them with Text / Text_Ascii / Number.
  template <size_t N>
  void Start_Attribute(const char (&name)[N]) {
    char* out = Reserve(N + 2);
    *out = ' ';
    std::memcpy(out + 1, name, N - 1);
    out[N] = '=';
    out[N + 1] = '"';
    cursor_ = out + N + 2;
    in_attribute_ = true;
  }
  void End_Attribute() {
    Put("\"");
    in_attribute_ = false;
  }

  // Content of the open attribute, else of the innermost open element; an
  // empty text gives no content.
  void Text(QStringView text) {
    if (text.isEmpty()) return;
    Close_Start_Tag();
    cursor_ = Put_Escaped(Reserve(text.size() * kMost_Bytes_Per_Unit), text, in_attribute_);
  }
  // ASCII the caller made (digits, hexadecimal, fixed words): written as it is.
  void Text_Ascii(std::string_view text) {
    if (text.empty()) return;
    Close_Start_Tag();
    Put(text);
  }
  void Number(int64_t value);

  // The same for an attribute or a child element holding one value.
  template <size_t N>
  void Attribute(const char (&name)[N], QStringView value) {
    Start_Attribute(name);
    Text(value);
    End_Attribute();
  }
  template <size_t N>
  void Attribute(const char (&name)[N], int64_t value) {
    Start_Attribute(name);
    Number(value);
    End_Attribute();
  }
  template <size_t N>
  void Attribute_Ascii(const char (&name)[N], std::string_view value) {
    Start_Attribute(name);
    Put(value);
    End_Attribute();
  }
  template <size_t N>
  void Text_Element(const char (&name)[N], QStringView text) {
    Start_Element(name);
    Text(text);
    End_Element(name);
  }
  template <size_t N>
  void Text_Element(const char (&name)[N], int64_t value) {
    Start_Element(name);
    Number(value);
    End_Element(name);
  }
  template <size_t N>
  void Text_Element_Ascii(const char (&name)[N], std::string_view text) {
    Start_Element(name);
    Text_Ascii(text);
    End_Element(name);
  }

  // The text so far (an element still open stays unfinished); the writer
  // starts again empty.
  QByteArray Take();

 private:
  // The longest a UTF-16 unit becomes: "&quot;".
  static constexpr qsizetype kMost_Bytes_Per_Unit = 6;

  char* Reserve(qsizetype bytes) {
    if (end_ - cursor_ < bytes) Grow(bytes);
    return cursor_;
  }
  void Grow(qsizetype bytes);
  void Put(std::string_view bytes) {
    char* out = Reserve(static_cast<qsizetype>(bytes.size()));
    std::memcpy(out, bytes.data(), bytes.size());
    cursor_ = out + bytes.size();
  }
  // Ends a start tag that is to get content.
  void Close_Start_Tag() {
    if (!start_open_ || in_attribute_) return;
    Put(">");
    start_open_ = false;
  }
  // Writes `text` escaped for an attribute value or a text at `out`, which
  // has room for kMost_Bytes_Per_Unit bytes per unit; returns its end.
  static char* Put_Escaped(char* out, QStringView text, bool attribute);

  QByteArray buffer_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  bool start_open_ = false;    // "<Name" written, its '>' not yet
  bool in_attribute_ = false;  // ` Name="` written, its '"' not yet
};
