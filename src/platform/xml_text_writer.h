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
// Names are ASCII, given by the caller as literals, and written as they are.
#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <string_view>

class Xml_Text_Writer {
 public:
  // `expected_size` is the caller's guess of the text's length: the buffer
  // starts at that size and doubles when it runs out.
  explicit Xml_Text_Writer(qsizetype expected_size = 4096);

  // "<Name"; attributes may follow until the element gets content or ends.
  void Start_Element(std::string_view name);
  // Ends the innermost open element, as "/>" when it got no content.
  void End_Element(std::string_view name);
  // ` Name="` and `"`: the value is written between them with Text / Text_Ascii / Number.
  void Start_Attribute(std::string_view name);
  void End_Attribute();

  // Content of the open attribute, else of the innermost open element; an
  // empty text gives no content.
  void Text(QStringView text);
  // ASCII the caller made (digits, hexadecimal, fixed words): written as it is.
  void Text_Ascii(std::string_view text);
  void Number(int64_t value);

  // The same for an attribute or a child element holding one value.
  void Attribute(std::string_view name, QStringView value);
  void Attribute(std::string_view name, int64_t value);
  void Attribute_Ascii(std::string_view name, std::string_view value);
  void Text_Element(std::string_view name, QStringView text);
  void Text_Element(std::string_view name, int64_t value);
  void Text_Element_Ascii(std::string_view name, std::string_view text);

  // The text so far (an element still open stays unfinished); the writer
  // starts again empty.
  QByteArray Take();

 private:
  char* Reserve(qsizetype bytes) {
    if (end_ - cursor_ < bytes) Grow(bytes);
    return cursor_;
  }
  void Grow(qsizetype bytes);
  void Put(std::string_view bytes);
  // Ends a start tag that is to get content.
  void Close_Start_Tag();

  QByteArray buffer_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  bool start_open_ = false;    // "<Name" written, its '>' not yet
  bool in_attribute_ = false;  // ` Name="` written, its '"' not yet
};
