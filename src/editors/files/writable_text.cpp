/*
 * Walks the XML tree from the root down and throws File_Write_Error at the first attribute value
 * or text node holding a character that cannot be written. The place named in the message is
 * worked out only then, by counting siblings and climbing parents. The throw is what stops a save,
 * so the check has to run before the file is opened for writing.
 */
#include "editors/files/writable_text.h"

#include <pugixml.hpp>

#include "platform/atomic_file.h"
#include "shell/rules/text_rules.h"

namespace {

// "Variabile 3": the element's name and its position among its siblings of that name.
QString Element_Position(const pugi::xml_node& element) {
  // Counts from 1 over siblings of the same name: a Variabile with two others before it gives 3,
  // whatever other elements stand between them.
  int position = 1;
  for (pugi::xml_node before = element.previous_sibling(element.name()); before;
       before = before.previous_sibling(element.name()))
    ++position;
  return QStringLiteral("%1 %2").arg(QString::fromUtf8(element.name())).arg(position);
}

// "Nodo 2, Variabile 3": the element below the elements holding it (the root
// apart), so that a variable is named with its node.
QString Element_Place(const pugi::xml_node& element) {
  QString place = Element_Position(element);
  // Stops below the root, whose parent is the document node. For the root itself the loop does not
  // run, so its own name and position remain.
  for (pugi::xml_node up = element.parent(); up && up.parent() && up.parent().type() != pugi::node_document;
       up = up.parent())
    place = Element_Position(up) + QStringLiteral(", ") + place;
  return place;
}

void Check_Element(const pugi::xml_node& element, const QString& path) {
  for (const pugi::xml_attribute& attribute : element.attributes()) {
    const QString value = QString::fromUtf8(attribute.value());
    const std::optional<QChar> bad = text_rules::First_Unwritable_Character(value);
    if (!bad) continue;
    const QString place = Element_Place(element) + QStringLiteral(", ") + QString::fromUtf8(attribute.name());
    throw File_Write_Error(path, text_rules::Refusal_Text(place, *bad));
  }
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_element) {
      Check_Element(child, path);
    } else if (child.type() == pugi::node_pcdata) {
      // Element text goes through a rule of its own, and its refusal names the element without a
      // position.
      Check_Writable_Element_Text(QString::fromUtf8(element.name()), QString::fromUtf8(child.value()), path);
    }
  }
}

}  // namespace

void Check_Writable_Element_Text(const QString& element, const QString& text, const QString& path) {
  if (const std::optional<QChar> bad = text_rules::First_Unwritable_Element_Character(text))
    throw File_Write_Error(path, text_rules::Refusal_Text(element, *bad));
}

void Check_Writable_Text(const Xml_Document& doc, const QString& path) {
  const Xml_Node root = doc.Root();
  if (!root.Is_Null()) Check_Element(root.Raw(), path);
}
