/*
 * Loads configuration files and reads numbers, flags and text from attributes and elements. The
 * number readers rest on two text getters, which return no value for a null node, so a missing
 * parent acts like a missing value. Lenient readers then return a fallback, while strict ones
 * throw a Compile_Error. The ranged readers build on the strict one, so a value has to be a number
 * before its bounds are tested.
 */
#include "outputs/compiler/config_reader.h"

#include <QFileInfo>

#include "outputs/compiler/compile_error.h"
#include "platform/file_resolver.h"
#include "platform/number_entry.h"
#include "shell/rules/par_gen_fallbacks.h"

namespace config_reader {

namespace {

// An empty optional means the value is absent, otherwise its text is quoted. Being noreturn, it
// lets the strict readers go on to their return without an else branch.
[[noreturn]] void Throw_Bad_Value(const QString& where, const QString& name, const std::optional<QString>& text) {
  if (!text) throw Compile_Error(QStringLiteral("%1: the value \"%2\" is missing.").arg(where, name));
  throw Compile_Error(QStringLiteral("%1: the value \"%2\" is not a number (\"%3\").").arg(where, name, *text));
}

[[noreturn]] void Throw_Out_Of_Range(const QString& where, const QString& name, const QString& text, int32_t lo,
                                     int32_t hi) {
  throw Compile_Error(
      QStringLiteral("%1: the value \"%2\" (\"%3\") is outside %4 to %5.").arg(where, name, text).arg(lo).arg(hi));
}

}  // namespace

bool Load(const QString& conf_dir, const QString& name, Xml_Document& document) {
  const QString path = file_resolver::Resolve(conf_dir, name);
  const QFileInfo info(path);
  // Tested before loading, so that an absent file is an ordinary result and only a file that
  // exists can raise an error.
  if (!info.exists()) return false;
  try {
    document.Load_File(path);
  } catch (const Xml_Error& e) {
    // Turns the parser's exception into the one type a compile reports, with the file name in
    // front.
    throw Compile_Error(QStringLiteral("%1 cannot be read: %2").arg(name, QString::fromStdString(e.what())));
  }
  return true;
}

std::vector<Xml_Node> Children(const Xml_Node& node) {
  std::vector<Xml_Node> children;
  if (node.Is_Null()) return children;
  // Goes through the raw pugi nodes to leave out blank text, so line breaks and indentation in the
  // file do not shift the positions of the children.
  for (pugi::xml_node child = node.Raw().first_child(); child; child = child.next_sibling())
    if (!Is_Blank_Text(child)) children.emplace_back(child);
  return children;
}

std::optional<QString> Attribute_Text(const Xml_Node& node, const QString& name) {
  if (node.Is_Null()) return std::nullopt;
  return node.Find_Attribute(name);
}

int32_t Attribute_Number(const Xml_Node& node, const QString& name, int32_t fallback) {
  const std::optional<QString> text = Attribute_Text(node, name);
  int32_t value = 0;
  // The parsed number is used only if text exists and parsing succeeds; otherwise the fallback
  // wins, even over text that is present.
  return text && Try_Read_Number(*text, value) ? value : fallback;
}

int64_t Attribute_Number64(const Xml_Node& node, const QString& name, int64_t fallback) {
  const std::optional<QString> text = Attribute_Text(node, name);
  int64_t value = 0;
  return text && Try_Read_Number64(*text, value) ? value : fallback;
}

bool Attribute_Is_One(const Xml_Node& node, const QString& name) {
  const std::optional<QString> text = Attribute_Text(node, name);
  // Compares text, not numbers, so "01" is false.
  return text && *text == QLatin1String("1");
}

int32_t Strict_Attribute_Number(const Xml_Node& node, const QString& name, const Error_Place& where) {
  const std::optional<QString> text = Attribute_Text(node, name);
  int32_t value = 0;
  // The place is turned into text only on failure, so good values do not pay for building the
  // message.
  if (!text || !Try_Read_Number(*text, value)) Throw_Bad_Value(where.Text(), name, text);
  return value;
}

int64_t Strict_Attribute_Number64(const Xml_Node& node, const QString& name, const Error_Place& where) {
  const std::optional<QString> text = Attribute_Text(node, name);
  int64_t value = 0;
  if (!text || !Try_Read_Number64(*text, value)) Throw_Bad_Value(where.Text(), name, text);
  return value;
}

std::optional<QString> Element_Text(const Xml_Node& root, const QString& name) {
  if (root.Is_Null()) return std::nullopt;
  return root.Child(name).Single_Text();
}

int32_t Element_Number(const Xml_Node& root, const QString& name, int32_t fallback) {
  const std::optional<QString> text = Element_Text(root, name);
  int32_t value = 0;
  return text && Try_Read_Number(*text, value) ? value : fallback;
}

int32_t Par_Gen_Number(const Xml_Node& root, const QString& name) {
  // Takes the fallback from the table by element name, so callers cannot pass one that differs
  // from it.
  return Element_Number(root, name, par_gen_rules::Fallback(name));
}

bool Element_Is_One(const Xml_Node& root, const QString& name) {
  const std::optional<QString> text = Element_Text(root, name);
  return text && *text == QLatin1String("1");
}

int32_t Strict_Element_Number(const Xml_Node& root, const QString& name, const QString& file) {
  const std::optional<QString> text = Element_Text(root, name);
  int32_t value = 0;
  if (!text || !Try_Read_Number(*text, value)) Throw_Bad_Value(file, name, text);
  return value;
}

int32_t Ranged_Element_Number(const Xml_Node& root, const QString& name, int32_t lo, int32_t hi, const QString& file) {
  const int32_t value = Strict_Element_Number(root, name, file);
  // Both bounds are allowed: with 1 to 10, 10 passes and 11 throws. The strict read has already
  // shown that the text exists, so it can be dereferenced for the message.
  if (value < lo || value > hi) Throw_Out_Of_Range(file, name, *Element_Text(root, name), lo, hi);
  return value;
}

int32_t Optional_Ranged_Element_Number(const Xml_Node& root, const QString& name, int32_t lo, int32_t hi,
                                       int32_t fallback, const QString& file) {
  // Only absence gives the fallback; text that is present but not a number, or out of range, still
  // stops the compile.
  if (!Element_Text(root, name)) return fallback;
  return Ranged_Element_Number(root, name, lo, hi, file);
}

}  // namespace config_reader
