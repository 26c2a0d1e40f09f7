/*
 * Converts the window's typed texts and list positions into scan values, and reads a stored
 * gateway address. Input that cannot be used ends in a fallback, a default code or an empty
 * optional, so callers need no error path of their own.
 */
#include "scan/window/scan_settings.h"

#include <QFileInfo>
#include <exception>

#include "platform/file_resolver.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/core/gateway_address_elements.h"

namespace scan_settings {

int32_t Number_Or(const QString& text, int32_t fallback) {
  int32_t value = 0;
  return Try_Read_Number(text, value) ? value : fallback;
}

// This does not test for a number: "abc" passes here, and Number_Or later replaces it with its
// fallback.
bool Could_Be_Cut_After(const QString& text) {
  if (text.size() > kCut_After_Length) return false;
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return false;
  return true;
}

int32_t Mode_Code(int index) {
  static constexpr std::array<int32_t, 5> kCodes{1, 5, 15, 17, 11};
  return index >= 0 && index < int(kCodes.size()) ? kCodes[size_t(index)] : kCodes[0];
}

std::optional<uint16_t> Port(const QString& text) {
  int32_t value = 0;
  if (!Try_Read_Number(text, value) || value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

std::array<std::optional<QString>, 4> Gateway_Address_In_Par_Gen(const QString& path, int xml_code_dev) {
  std::array<std::optional<QString>, 4> parts;
  // A device code without address elements returns before the file is touched.
  if (Gateway_Address_Elements(xml_code_dev, 1).isEmpty()) return parts;
  const QString file = file_resolver::Resolve_Path(path);
  if (path.isEmpty() || !QFileInfo::exists(file)) return parts;
  try {
    Xml_Document xml;
    xml.Load_File(file);
    const std::array<Xml_Node, 4> elements = Gateway_Address_Nodes(xml.Root(), xml_code_dev);
    // Parts are filled in order, so those read before an exception keep their text.
    for (size_t i = 0; i < 4; ++i)
      if (!elements[i].Is_Null()) parts[i] = elements[i].Text();
  } catch (const std::exception&) {
    // An unreadable file leaves the address as the window shows it.
  }
  return parts;
}

}  // namespace scan_settings
