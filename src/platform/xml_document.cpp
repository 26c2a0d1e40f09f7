#include "platform/xml_document.h"

#include <QFile>
#include <QStringDecoder>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"
#include "platform/xml_stray_text.h"

namespace {

// A name or value as UTF-8 for pugixml, without a copy on the heap when it is
// short ASCII (every element and attribute name).
class Utf8_Text {
 public:
  explicit Utf8_Text(const QString& text) {
    const qsizetype size = text.size();
    const char16_t* units = QStringView(text).utf16();
    if (size < kSmall) {
      qsizetype i = 0;
      for (; i < size && units[i] < 0x80; ++i) small_[i] = static_cast<char>(units[i]);
      if (i == size) {
        small_[size] = '\0';
        text_ = small_;
        return;
      }
    }
    large_ = text.toUtf8();
    text_ = large_.constData();
  }
  Utf8_Text(const Utf8_Text&) = delete;
  Utf8_Text& operator=(const Utf8_Text&) = delete;
  const char* c_str() const { return text_; }

 private:
  static constexpr qsizetype kSmall = 64;
  char small_[kSmall];
  QByteArray large_;
  const char* text_ = nullptr;
};
// A text that starts with U+FEFF keeps it: QString::fromUtf8 would take it
// for a byte-order mark and drop it from a name or a value. Stateless: a
// character cut by the value's end reads as U+FFFD, as one cut anywhere else
// does; a decoder left waiting for its last bytes would drop it, and "0\xE0"
// would read as "0".
QString FromUtf8(const char* text) {
  // Plain ASCII, nearly every name and value, reads the same without a
  // decoder, at a fraction of its cost.
  const char* end = text;
  while (static_cast<unsigned char>(*end - 1) < 0x7F) ++end;
  if (end != text && !*end) return QString::fromLatin1(text, end - text);
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return decoder(QByteArrayView(text));
}

// A value of blanks alone (a name of one space, a TAB) is the element's
// only child and is kept; blanks between elements still go.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata_single;

// Every XML reader turns a line end in a comment into LF: a comment takes
// LF from the start, so that saving can escape every CR left (see Save_Text).
QByteArray Comment_Utf8(const QString& text) {
  QString lf = text;
  lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lf.replace(u'\r', u'\n');
  return lf.toUtf8();
}

}  // namespace

QString Xml_Node::Name() const { return FromUtf8(node_.name()); }

Xml_Node Xml_Node::Child(const QString& name) const {
  const Utf8_Text wanted(name);
  for (pugi::xml_node child : node_.children())
    if (child.type() == pugi::node_element && std::strcmp(wanted.c_str(), child.name()) == 0) return Xml_Node(child);
  return {};
}

int Xml_Node::Child_Count() const {
  int count = 0;
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

Xml_Node Xml_Node::Child_At(int index) const {
  if (index < 0) return {};
  pugi::xml_node child = node_.first_child();
  for (int i = 0; child && i < index; ++i) child = child.next_sibling();
  return Xml_Node(child);
}

QString Xml_Node::Attribute(const QString& name) const {
  std::optional<QString> value = Find_Attribute(name);
  if (!value)
    throw Xml_Error(QStringLiteral("Attribute \"%1\" is missing on element \"%2\"").arg(name, Name()).toStdString());
  return *value;
}

std::optional<QString> Xml_Node::Find_Attribute(const QString& name) const {
  pugi::xml_attribute attribute = node_.attribute(Utf8_Text(name).c_str());
  if (!attribute) return std::nullopt;
  return FromUtf8(attribute.value());
}

void Xml_Node::Set_Attribute(const QString& name, const QString& value) {
  const Utf8_Text key(name);
  pugi::xml_attribute attribute = node_.attribute(key.c_str());
  if (!attribute) attribute = node_.append_attribute(key.c_str());
  attribute.set_value(Utf8_Text(value).c_str());
}

std::optional<QString> Xml_Node::Single_Text() const {
  if (!node_ || node_.type() != pugi::node_element) return std::nullopt;
  pugi::xml_node first = node_.first_child();
  if (!first) return QString();
  if (first.next_sibling()) return std::nullopt;
  if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata) return std::nullopt;
  return FromUtf8(first.value());
}

QString Xml_Node::Text() const { return FromUtf8(node_.child_value()); }

void Xml_Node::Set_Text(const QString& text) {
  // Like the DOM's text property: the children go, and an empty text leaves
  // an empty element (<X/>).
  while (node_.first_child()) node_.remove_child(node_.first_child());
  if (!text.isEmpty()) node_.append_child(pugi::node_pcdata).set_value(Utf8_Text(text).c_str());
}

Xml_Node Xml_Node::Add_Child(const QString& name) { return Xml_Node(node_.append_child(Utf8_Text(name).c_str())); }

void Xml_Node::Add_Comment(const QString& text) {
  node_.append_child(pugi::node_comment).set_value(Comment_Utf8(text).constData());
}

bool Is_Blank_Text(const pugi::xml_node& node) {
  if (node.type() != pugi::node_pcdata) return false;
  for (const char* c = node.value(); *c; ++c)
    if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
  return true;
}

bool Is_Stray_Text(const pugi::xml_node& node) {
  return node.type() == pugi::node_cdata || (node.type() == pugi::node_pcdata && !Is_Blank_Text(node));
}

Xml_Document::Xml_Document() : doc_(std::make_unique<pugi::xml_document>()) {}
Xml_Document::~Xml_Document() = default;

void Xml_Document::Load_File(const QString& path) {
  QByteArray bytes;
  try {
    bytes = whole_file::Read(path, Max_File_Bytes);
  } catch (const File_Read_Error& e) {
    Clear();
    // A special file keeps the grid readers' words; a file that cannot be
    // read says so with the system's reason.
    if (e.Error() == 0) throw Xml_Error(e.what());
    throw Xml_Error(QStringLiteral("Cannot open \"%1\": %2").arg(path, e.Reason()).toStdString());
  }
  try {
    Load_Text(bytes);
  } catch (const Xml_Error& e) {
    throw Xml_Error(QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what())).toStdString());
  }
}

void Xml_Document::Load_Text(const QByteArray& text) {
  Clear();
  const pugi::xml_parse_result result = doc_->load_buffer(text.constData(), text.size(), kParseOptions);
  if (!result) {
    const std::string message = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    Clear();
    throw Xml_Error(message);
  }
}

void Xml_Document::Clear() { doc_->reset(); }

Xml_Node Xml_Document::Root() const {
  // A comment or processing instruction before the root (an editor's note, a
  // stylesheet line) must not hide the values: the root is the first element.
  for (pugi::xml_node node : doc_->children())
    if (node.type() == pugi::node_element) return Xml_Node(node);
  return {};
}

Xml_Node Xml_Document::Add_Root(const QString& name) { return Xml_Node(doc_->append_child(Utf8_Text(name).c_str())); }

void Xml_Document::Add_Comment(const QString& text) {
  doc_->append_child(pugi::node_comment).set_value(Comment_Utf8(text).constData());
}

namespace {

// Takes pugixml's output (in blocks of a few kilobytes) straight into the bytes to return.
class Byte_Array_Writer : public pugi::xml_writer {
 public:
  explicit Byte_Array_Writer(QByteArray& bytes) : bytes_(bytes) {}
  void write(const void* data, size_t size) override {
    bytes_.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }

 private:
  QByteArray& bytes_;
};

}  // namespace

// The encoding a loaded document's XML declaration names; empty without one.
QString Declared_Encoding(const pugi::xml_document& doc) {
  for (pugi::xml_node node : doc.children())
    if (node.type() == pugi::node_declaration) return FromUtf8(node.attribute("encoding").value()).trimmed();
  return {};
}

bool Is_Named(const QString& encoding, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (encoding.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QByteArray Xml_Document::Save_Text() const {
  QByteArray text;
  Byte_Array_Writer writer(text);
  doc_->save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  // A CR written as it is in a text would be read back as LF, as every XML
  // reader turns line ends into LF: it goes as a character reference. Only
  // texts can hold one here: attribute values are written escaped, comments
  // take LF when added, and what was loaded had its line ends turned already.
  if (text.contains('\r')) text.replace("\r", "&#13;");
  // A file loaded with a declaration keeps it: the text is written in the
  // encoding it names, or not at all, so that no reader takes UTF-8 bytes for
  // ISO-8859-1 characters ("Zähler" read back as "ZÃ¤hler").
  const QString encoding = Declared_Encoding(*doc_);
  if (encoding.isEmpty() || Is_Named(encoding, {"UTF-8", "UTF8"})) return text;
  if (Is_Named(encoding, {"ISO-8859-1", "ISO8859-1", "latin1"})) {
    const QString unicode = QString::fromUtf8(text);
    for (const QChar c : unicode)
      if (c.unicode() > 0xFF)
        throw Xml_Error(QStringLiteral("The file declares the encoding \"%1\", which has no place for the character "
                                       "\"%2\" (U+%3): it was not saved.")
                            .arg(encoding, QString(c),
                                 QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                            .toStdString());
    return unicode.toLatin1();
  }
  throw Xml_Error(QStringLiteral("The file declares the encoding \"%1\"; only UTF-8 and ISO-8859-1 files are saved: "
                                 "it was not saved.")
                      .arg(encoding)
                      .toStdString());
}

void Xml_Document::Save(const QString& path) const {
  QByteArray text;
  try {
    text = Save_Text();
  } catch (const Xml_Error& e) {
    throw Xml_Error(QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what())).toStdString());
  }
  atomic_file::Write(path, text);
}
