#pragma once
#include <QString>
#include <array>
#include <optional>

// Splits a dotted IPv4 address into its four parts (as text, trimmed). True
// only when each part reads as a number 0..255; blanks around the numbers and
// the points are allowed. Parts already found stay in the outputs on failure.
bool Split_IP_Address(const QString& text, QString& oct1, QString& oct2, QString& oct3, QString& oct4);

// The four fields of an IP address as every window with such fields reads
// them (Scan & Decode, Update Device): each part a number from 0 to 255 by the
// number entry, blanks around it allowed (" 10 " is 10, "300" is none).
// The address as the system takes it ("10.0.0.7"); nullopt when a part is none.
std::optional<QString> IP_Address_Of_Parts(const std::array<QString, 4>& parts);

// Why the fields are no address, naming the first part that is none and
// quoting it cut and with its control characters named; empty when they are one.
QString IP_Address_Refusal(const std::array<QString, 4>& parts);

// Whether `text` is one part: a number from 0 to 255, blanks around it allowed.
bool Is_IP_Address_Part(const QString& text);

// Whether one field may hold `text` while it is typed or pasted: a part, or
// the start of one (at most four characters a number may be typed with:
// digits, "$", "x", hexadecimal letters, a sign, blanks). A pasted text that
// is no part ("hello", a whole address, thousands of characters) is refused.
bool Could_Be_IP_Address_Part(const QString& text);
