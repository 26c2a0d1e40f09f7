#include "editors/m_bus/address_map.h"

#include <QStringList>

#include "platform/ansi_codec.h"
#include "platform/atomic_file.h"

namespace {

// A secondary ID keeps the eight digits meters print, leading zeros included.
QString Node_ID_Text(const TNodo& node) {
  if (node.Node_ID_Type == 0) return QString::number(node.Node_ID_Primary);
  if (!node.ID_Secondary_Unread.isEmpty())
    return node.ID_Secondary_Unread.trimmed().toUpper().rightJustified(8, QLatin1Char('0'));
  if (node.Node_ID_Secondary < 0) return QString::number(node.Node_ID_Secondary);
  return QStringLiteral("%1").arg(node.Node_ID_Secondary, 8, 10, QLatin1Char('0'));
}

QString Line(const TNodo& node, const QString& item, int position, int length) {
  return QStringLiteral("%1; %2; %3; %4; %5;\r\n")
      .arg(Node_ID_Text(node), node.Description, item)
      .arg(position)
      .arg(length);
}

// The characters of `text` that Windows-1252 has no place for, each once, in
// the order they first stand: "ā" (U+0101).
QStringList Unencodable_Characters(const QString& text) {
  QStringList found;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A pair of surrogates is one character.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    if (ansi::Decode(ansi::Encode(character)) == character) continue;
    const QString name = QStringLiteral("\"%1\" (U+%2)")
                             .arg(character)
                             .arg(QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, '0'));
    if (!found.contains(name)) found << name;
  }
  return found;
}

}  // namespace

int Address_Map_Length(const TVariabile& v) {
  if (v.Type_Of_Data == 20 && v.TP_Mod_Regs) return 6;
  if (v.ForceInteger32) return 4;
  // Bytes of the dimensions 8, 16, 32, 64, 24, 48 and 32-bit real; 7 is variable length.
  constexpr int kBytes[] = {1, 2, 4, 8, 3, 6, 4};
  if (v.Dimension >= 0 && v.Dimension < 7) return kBytes[v.Dimension];
  if (v.Dimension == 7) return v.Length;
  return 2;
}

QByteArray Address_Map_Text(const std::vector<TNodo>& nodes) { return ansi::Encode(Address_Map_Lines(nodes)); }

QString Address_Map_Lines(const std::vector<TNodo>& nodes) {
  QString text = QStringLiteral("ID Node; Node Description; Variable Description; Position; Length;\r\n");
  int p = 0;
  for (const TNodo& node : nodes) {
    // A wireless model's meter kept in a wired-only one has no place in this gateway's data.
    if (!node.Enable || node.Is_Kept_Wireless()) continue;
    if (node.Node_State == 1) {
      text += Line(node, QStringLiteral("Node State"), p, 1);
      p += 1;
    }
    if (node.Ident_Num == 1) {
      text += Line(node, QStringLiteral("Identification Number"), p, 4);
      p += 4;
    }
    for (const TVariabile& v : node.Var_List) {
      if (!v.Enable) continue;
      const int length = Address_Map_Length(v);
      text += Line(node, v.Description, p, length);
      p += length;
      if (v.Scale) {
        text += Line(node, QStringLiteral("Scale - ") + v.Description, p, 1);
        p += 1;
      }
    }
  }
  return text;
}

QString Address_Map_File_Name(const QString& chosen) {
  if (chosen.contains(QStringLiteral(".csv"), Qt::CaseInsensitive)) return chosen;
  return chosen + QStringLiteral(".csv");
}

Address_Map_Result Export_Address_Map(const QString& chosen_name, const std::vector<TNodo>& nodes) {
  Address_Map_Result result;
  result.file = Address_Map_File_Name(chosen_name);
  const QString text = Address_Map_Lines(nodes);
  try {
    atomic_file::Write(result.file, ansi::Encode(text));
  } catch (const File_Write_Error& e) {
    result.error = QString::fromStdString(e.what());
    return result;
  }
  if (const QStringList lost = Unencodable_Characters(text); !lost.isEmpty())
    result.warning = QStringLiteral(
                         "The address map \"%1\" was written in the Windows-1252 character set, which has no place "
                         "for these characters of the descriptions: they stand in it as \"?\".\n%2")
                         .arg(result.file, lost.join(QStringLiteral(", ")));
  return result;
}
