#pragma once
#include <QString>
#include <QtGlobal>

// The wireless panel's key bytes and manufacturer as the user meets them.
// They are read by the number entry (decimal unless prefixed), while key
// sheets print hexadecimal and meters carry a three-letter manufacturer: a
// field shows back what was taken as soon as it is left, so "10" becomes
// "0x0A" on the screen rather than a silently wrong key byte.
namespace wireless_field_text {

// "0x0A" for a text that reads as 0..255; any other text as it stands (the
// check on OK names the field). Key bytes, the version and the device type.
QString Key_Byte_Shown(const QString& typed);

// "0x12345679" for a text that reads as 0..0xFFFFFFFF; any other text as it
// stands. The address printed on a meter and listed by the scan is
// hexadecimal, while "12345679" typed alone is read as a decimal number.
QString Address_Shown(const QString& typed);

// Three letters A..Z (either case, blanks around them allowed) give the
// manufacturer code of EN 13757-3 (five bits a letter, "KAM" is 0x2C2D);
// -1 for any other text.
int32_t Manufacturer_From_Letters(const QString& typed);

// "0x2C2D" for three letters or a number 0..0xFFFF; any other text as it
// stands. The stored text is always a number, as the image compiler reads it.
QString Manufacturer_Shown(const QString& typed);

// Whether the manufacturer field holds a value the node can take.
bool Manufacturer_Accepted(const QString& typed);

// The message of a manufacturer that is neither: the language text of the
// range (589) and the three-letter form that is accepted too.
QString Manufacturer_Error(const QString& range_text);
// The refusal of a key byte: a text that is no number at all is said to be one, with
// the hexadecimal form the user most likely meant ("0A" -> 0x0A); a number out of the
// byte's range keeps range_text.
QString Key_Byte_Error(const QString& typed, const QString& range_text);
// The same for any hexadecimal field: `what` names it ("The address"), `digits` is
// how many hexadecimal digits its help shows, `largest` the highest value it takes.
QString Hex_Field_Error(const QString& typed, const QString& range_text, const QString& what, int digits,
                        qint64 largest);

}  // namespace wireless_field_text
