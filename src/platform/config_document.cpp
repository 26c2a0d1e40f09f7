/*
 * Reads and writes settings held as XML. A writer calls Begin, adds values under the root it
 * returns and calls Save; a reader calls Load and then the typed getters. Number getters for
 * elements and attributes share one conversion. The optional ones give nullopt or a fallback for a
 * missing and a malformed value alike, while the required ones throw Config_Value_Error with a
 * message that tells the two apart.
 */
#include "platform/config_document.h"

#include <QFileInfo>

#include "platform/file_resolver.h"
#include "platform/number_entry.h"

namespace config_document {

namespace {

QString Element_Label(const Xml_Node& element) {
  // Required_Attribute may pass a null node here, so the name is asked for only on an element.
  return element.Is_Element() ? QStringLiteral("element \"%1\"").arg(element.Name()) : QStringLiteral("a node");
}

std::optional<int32_t> Number_Of(const std::optional<QString>& text) {
  int32_t value = 0;
  if (!text || !Try_Read_Number(*text, value)) return std::nullopt;
  return value;
}

}  // namespace

Xml_Node Begin(Xml_Document& doc, const QString& root_name, const QString& version_comment) {
  doc.Clear();
  Xml_Node root = doc.Add_Root(root_name);
  doc.Add_Comment(version_comment);
  return root;
}

void Save(const Xml_Document& doc, const QString& path) { doc.Save(file_resolver::Resolve_Path(path)); }

bool Load(Xml_Document& doc, const QString& path) {
  // Emptied before the existence check, so that a false return leaves no values of an earlier load
  // behind.
  doc.Clear();
  const QString resolved = file_resolver::Resolve_Path(path);
  // Only a file that is not there is read as missing: a FIFO, a folder or a
  // device of that name is refused by Load_File with what it is, instead of
  // the defaults of a missing file standing in without a word.
  if (!QFileInfo::exists(resolved)) return false;
  doc.Load_File(resolved);
  return true;
}

std::optional<QString> Element_Text(const Xml_Node& root, const QString& name) {
  if (root.Is_Null() || !root.Is_Element()) return std::nullopt;
  return root.Child(name).Single_Text();
}

// A missing element gives nullopt, which compares unequal to "1" and so reads as off, as do "true"
// and "01".
bool Element_Flag(const Xml_Node& root, const QString& name) { return Element_Text(root, name) == QStringLiteral("1"); }

std::optional<int32_t> Element_Number(const Xml_Node& root, const QString& name) {
  return Number_Of(Element_Text(root, name));
}

// The fallback depends on presence, not on the value: a stored 0 with a fallback of 5 stays 0.
int32_t Element_Number_Or(const Xml_Node& root, const QString& name, int32_t fallback) {
  return Element_Number(root, name).value_or(fallback);
}

int32_t Required_Element_Number(const Xml_Node& root, const QString& name) {
  // Fetched apart from its conversion, because Element_Number would give nullopt for both failures
  // and each has its own message.
  const std::optional<QString> text = Element_Text(root, name);
  if (!text) throw Config_Value_Error(QStringLiteral("Element \"%1\" is missing").arg(name).toStdString());
  const std::optional<int32_t> value = Number_Of(text);
  if (!value)
    throw Config_Value_Error(
        QStringLiteral("\"%1\" is not a valid integer value for element \"%2\"").arg(*text, name).toStdString());
  return *value;
}

std::optional<int32_t> Attribute_Number(const Xml_Node& element, const QString& name) {
  if (element.Is_Null()) return std::nullopt;
  return Number_Of(element.Find_Attribute(name));
}

int32_t Attribute_Number_Or(const Xml_Node& element, const QString& name, int32_t fallback) {
  return Attribute_Number(element, name).value_or(fallback);
}

bool Attribute_Flag(const Xml_Node& element, const QString& name) {
  return !element.Is_Null() && element.Find_Attribute(name) == QStringLiteral("1");
}

QString Required_Attribute(const Xml_Node& element, const QString& name) {
  // A null element counts as lacking the attribute, and the message then calls it "a node".
  std::optional<QString> value = element.Is_Null() ? std::nullopt : element.Find_Attribute(name);
  if (!value)
    throw Config_Value_Error(
        QStringLiteral("Attribute \"%1\" is missing on %2").arg(name, Element_Label(element)).toStdString());
  return *value;
}

int32_t Required_Attribute_Number(const Xml_Node& element, const QString& name) {
  const QString text = Required_Attribute(element, name);
  int32_t value = 0;
  if (!Try_Read_Number(text, value))
    throw Config_Value_Error(QStringLiteral("\"%1\" is not a valid integer value for attribute \"%2\" on %3")
                                 .arg(text, name, Element_Label(element))
                                 .toStdString());
  return value;
}

}  // namespace config_document
