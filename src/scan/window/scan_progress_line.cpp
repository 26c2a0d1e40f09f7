/*
 * Puts the wired scan's reports, end reasons and lists of unread meters into words, keeping no
 * state between calls. Line and End_Line write the lines of the progress list;
 * Is_Shared_Number_Line, Is_Silence_Line and Not_Found_Parts later recognise such lines by their
 * text alone. Writer and reader therefore meet only in the marker constants and the "ID = "
 * layout, and a change to either must be made on both sides. The remaining functions word the
 * summaries and the question put to the user.
 */
#include "scan/window/scan_progress_line.h"

#include <QStringList>

#include "shell/core/globals.h"

namespace scan_progress {

std::optional<QString> Line(int32_t event, int32_t value, int32_t found, int32_t addressing) {
  const bool secondary = addressing == 2;
  switch (event) {
    case 1:
      if (secondary) return Lang(727);
      break;
    case 2:
      // Identification numbers are shown as eight hexadecimal digits with leading zeros: a value
      // of 0x1A2B gives "ID = 00001A2B". The cast makes a number with its top bit set, negative as
      // int32_t, print as unsigned.
      if (secondary)
        return QStringLiteral("ID = ") + QStringLiteral("%1").arg(uint32_t(value), 8, 16, QLatin1Char('0')).toUpper();
      // The tab is written for a found address too: address 5 gives "ID = 5" and a tab, with the
      // marker after it only when found is 0.
      if (addressing == 1)
        return QStringLiteral("ID = ") + QString::number(value) + QLatin1Char('\t') +
               (found == 0 ? QLatin1String(kNot_Found) : QLatin1String());
      break;
    case 3:
      if (secondary) return Lang(728);
      break;
    case 4:
      return QString::fromLatin1(kGateway_Silent);
    case 5:
      if (secondary)
        return QStringLiteral("ID = ") + QStringLiteral("%1").arg(uint32_t(value), 8, 16, QLatin1Char('0')).toUpper() +
               QLatin1Char('\t') + QLatin1String(kShared_Number);
      if (addressing == 1)
        return QStringLiteral("ID = ") + QString::number(value) + QLatin1Char('\t') + QLatin1String(kShared_Number);
      break;
    default:
      break;
  }
  return std::nullopt;
}

QString Stop_Silent_Scan_Question(int32_t addressing) {
  // Addressing 2 alone gets the secondary wording; every other value is taken as a primary scan.
  if (addressing == 2)
    return QStringLiteral(
        "The gateway stopped answering, so the rest of the search for secondary addresses would find no meter. Stop "
        "the scan now? The meters found so far are kept.");
  return QStringLiteral(
      "The gateway stopped answering, so every address from here on would be reported as not found. Stop the scan "
      "now? The meters found so far are kept.");
}

std::optional<QString> End_Line(Scan_End reason) {
  switch (reason) {
    case Scan_End::Finished:
      return QStringLiteral("Scan finished.");
    case Scan_End::Stopped:
      return QStringLiteral("Scan stopped by the user.");
    case Scan_End::Aborted:
      return QStringLiteral("Scan aborted.");
    case Scan_End::Gateway_Lost:
      return QStringLiteral("Scan ended: the gateway stopped answering. The result may be incomplete.");
    case Scan_End::Too_Noisy:
      return QStringLiteral("Scan ended: noise on the M-Bus line answered the selects. The result may be incomplete.");
    case Scan_End::Failed:
      return QStringLiteral("Scan failed: the gateway refused a command or did not answer.");
    case Scan_End::None:
      break;
  }
  return std::nullopt;
}

// Holds for both addressings, since event 5 puts the marker last in either line; text added after
// the marker would break it.
bool Is_Shared_Number_Line(const QString& line) { return line.endsWith(QLatin1String(kShared_Number)); }

QString Shared_Numbers_Line(const std::vector<QString>& numbers) {
  if (numbers.empty()) return {};
  if (numbers.size() == 1) return QStringLiteral("Not read: 1 identification number answered as several meters.");
  return QStringLiteral("Not read: %1 identification numbers answered as several meters.").arg(numbers.size());
}

QString Shared_Numbers_Message(const std::vector<QString>& numbers) {
  if (numbers.empty()) return {};
  QStringList list;
  for (const QString& number : numbers) list << number;
  return QStringLiteral(
             "Several meters answered to each of these identification numbers, so their meters could not be "
             "selected one at a time and were not read: %1.\nThe search by secondary address selects a meter by its "
             "identification number alone, and meters of different makers can share one. A primary scan reads such "
             "meters when their primary addresses differ.")
      .arg(list.join(QStringLiteral(", ")));
}

QString Shared_Addresses_Line(const std::vector<int32_t>& addresses) {
  if (addresses.empty()) return {};
  if (addresses.size() == 1) return QStringLiteral("Not read: several meters answered at 1 primary address.");
  return QStringLiteral("Not read: several meters answered at each of %1 primary addresses.").arg(addresses.size());
}

QString Shared_Addresses_Message(const std::vector<int32_t>& addresses) {
  if (addresses.empty()) return {};
  QStringList list;
  // Addresses are listed in decimal, as in the progress lines: 0 and 5 become "0, 5".
  for (const int32_t address : addresses) list << QString::number(address);
  return QStringLiteral(
             "Several meters answered at each of these primary addresses, so their answers collided and none of "
             "them was read: %1.\nMeters that share a primary address (new meters often come on address 0) answer "
             "a primary scan together. A scan by secondary address reads them one at a time; then give each its own "
             "primary address.")
      .arg(list.join(QStringLiteral(", ")));
}

bool Is_Silence_Line(const QString& line) {
  // Both tests compare the whole line, so a change to either text carries over here without
  // further work, but a line with anything added to it no longer matches.
  return line == QLatin1String(kGateway_Silent) || line == End_Line(Scan_End::Gateway_Lost);
}

std::optional<std::pair<QString, QString>> Not_Found_Parts(const QString& line) {
  // "ID = " and at most three digits before the tab: a primary address (0 to 250), never an
  // identification number.
  const qsizetype tab = line.indexOf(QLatin1Char('\t'));
  // sizeof counts the closing null, so the limit is 9 - 1 = 8, the tab's position after "ID =
  // 250". A secondary line has its tab at position 13, behind eight digits, and is turned away.
  const bool primary_unread = Is_Shared_Number_Line(line) && tab >= 0 && tab <= qsizetype(sizeof("ID = 250")) - 1;
  if (!line.contains(QLatin1String(kNot_Found)) && !primary_unread) return std::nullopt;
  // A bracket is certain to be found here, because both markers that pass the test above begin
  // with one. "ID = 7", a tab and "[NOT FOUND]" split into "ID = 7" and "[NOT FOUND]"; trimming
  // removes the tab.
  const qsizetype bracket = line.indexOf(QLatin1Char('['));
  return std::make_pair(line.left(bracket).trimmed(), line.mid(bracket).trimmed());
}

}  // namespace scan_progress
