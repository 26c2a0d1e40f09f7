#pragma once
// The lines of the wired scan's progress list.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "scan/engine/mbus_scan_decode.h"

namespace scan_progress {

// The marker of a primary address that did not answer.
inline constexpr char kNot_Found[] = "[NOT FOUND]";
// The marker of an identification number that several meters answered to, or of a primary
// address at which several meters answered, none of them read.
inline constexpr char kShared_Number[] = "[SEVERAL METERS, NOT READ]";

// The line one wired report adds, nothing for reports that add none:
//   event 1 (scan starts), secondary       text 727
//   event 2, primary                       "ID = " address, tab, "[NOT FOUND]" when not found
//   event 2, secondary                     "ID = " identification number, 8 hex digits
//   event 3 (scan ends), secondary         text 728
//   event 4 (gateway silent), either       kGateway_Silent
//   event 5 (several meters), primary      "ID = " address, tab, kShared_Number
//   event 5 (shared number), secondary     "ID = " identification number, tab, kShared_Number
std::optional<QString> Line(int32_t event, int32_t value, int32_t found, int32_t addressing);

// Whether a progress line names an identification number that several meters answered to.
bool Is_Shared_Number_Line(const QString& line);

// What the end of a secondary search says of the identification numbers that several
// meters answered to: the progress list's line and the message box. Empty for none.
QString Shared_Numbers_Line(const std::vector<QString>& numbers);
QString Shared_Numbers_Message(const std::vector<QString>& numbers);

// The same for the primary addresses at which several meters answered in a primary scan.
QString Shared_Addresses_Line(const std::vector<int32_t>& addresses);
QString Shared_Addresses_Message(const std::vector<int32_t>& addresses);

// No numbered text says these; they are the program's own.
inline constexpr char kGateway_Silent[] = "The gateway stopped answering: the result may be incomplete.";

// The offer made once the gateway has gone silent during a wired scan of the
// addressing of the reports (2: secondary, which does not step through addresses).
QString Stop_Silent_Scan_Question(int32_t addressing);

// What a wireless reception says when the gateway answered none of the commands
// that end it.
inline constexpr char kWireless_Gateway_Silent[] =
    "The gateway did not answer when the reception was stopped: it may have stopped answering earlier, and meters "
    "sent after that were not heard.";

// The progress heading while a stop waits for the scan to end.
inline constexpr char kStopping[] = "Stopping the scan...";

// Whether a progress line is the gateway's silence, drawn in a colour of its own.
bool Is_Silence_Line(const QString& line);

// The last line of every scan: why it ended. Nothing while it has not ended.
std::optional<QString> End_Line(Scan_End reason);

// A primary address's line with a marker (not found, or several meters), drawn in two
// parts: the text before "[" without the blanks around it, and the text from "[" on,
// trimmed. Nothing for other lines: an identification number is wider than the first part.
std::optional<std::pair<QString, QString>> Not_Found_Parts(const QString& line);

}  // namespace scan_progress
