#include "editors/files/writable_text.h"

#include <pugixml.hpp>

#include "platform/atomic_file.h"
#include "shell/rules/text_rules.h"

namespace {

void Check_Element(const pugi::xml_node& element, const QString& path) {
  for (const pugi::xml_attribute& attribute : element.attributes()) {
    const QString value = QString::fromUtf8(attribute.value());
    const std::optional<QChar> bad = text_rules::First_Unwritable_Character(value);
    if (!bad) continue;
    int position = 1;
    for (pugi::xml_node before = element.previous_sibling(element.name()); before;
         before = before.previous_sibling(element.name()))
      ++position;
    const QString place = QStringLiteral("%1 %2, %3")
                              .arg(QString::fromUtf8(element.name()))
                              .arg(position)
                              .arg(QString::fromUtf8(attribute.name()));
    throw File_Write_Error(path, text_rules::Refusal_Text(place, *bad));
  }
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_element) {
      Check_Element(child, path);
    } else if (child.type() == pugi::node_pcdata) {
      Check_Writable_Element_Text(QString::fromUtf8(element.name()), QString::fromUtf8(child.value()), path);
    }
  }
}

}  // namespace

void Check_Writable_Element_Text(const QString& element, QString text, const QString& path) {
  // An element's text (ParGen.xml keeps its values so) keeps line ends and
  // tabs, but no other control character.
  for (QChar& c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  if (const std::optional<QChar> bad = text_rules::First_Unwritable_Character(text))
    throw File_Write_Error(path, text_rules::Refusal_Text(element, *bad));
}

void Check_Writable_Text(const Xml_Document& doc, const QString& path) {
  const Xml_Node root = doc.Root();
  if (!root.Is_Null()) Check_Element(root.Raw(), path);
}
