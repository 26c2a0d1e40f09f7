#pragma once
#include <QString>
#include <optional>

// Texts the device's images keep one byte a character: the VIF text of a
// variable ("VIF is in ASCII") and the PROFINET station name. Their character
// set is ISO-8859-1, U+0000 to U+00FF: a character above it would reach the
// image as its low byte only (U+2028 as 0x28, "("), while M_Bus.xml, ParGen.xml
// and the GSDML keep it whole. The station name takes no control character
// either (C0 with tab and line ends, DEL, C1): the controller finds the device
// by the name's bytes, and the field would not show such a character. The
// windows, the network import, the compile and the GSDML writer refuse what
// these rules refuse, so that the image and the files never differ.
namespace image_text_rules {

// The image's field for the station name.
inline constexpr int kStation_Name_Bytes = 16;

// The first character of a VIF text that the image cannot hold: above U+00FF,
// a surrogate pair as the one character it stands for.
std::optional<char32_t> First_Unheld_VIF_Character(const QString& text);

// The same for a station name, which holds no control character either.
std::optional<char32_t> First_Unheld_Station_Name_Character(const QString& text);

// "The VIF text holds the character U+2028, which the device keeps in one
// byte: only U+0000 to U+00FF fit. Remove it." and for a control character
// "... holds the control character U+0009, which a station name cannot hold.
// Remove it."; field names the place.
QString Refusal_Text(const QString& field, char32_t c);

// The refusal of a station name the record cannot hold: its first such
// character (Refusal_Text), else more characters than kStation_Name_Bytes
// ("... holds 17 characters; the device keeps 16."); empty when it fits.
QString Station_Name_Refusal(const QString& field, const QString& name);

}  // namespace image_text_rules
