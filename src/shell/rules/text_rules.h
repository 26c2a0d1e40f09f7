#pragma once
#include <QString>
#include <optional>

// Texts the configuration files keep as XML attributes (a Mnemonic, a node or
// variable description): XML 1.0 has no way to hold a control character, so
// a file written with one is refused by every other XML reader, and tab and
// line ends do not survive an attribute either. The windows refuse such a
// character where the user types or pastes it.
namespace text_rules {

// The first character a file cannot keep: below U+0020, U+FFFE, U+FFFF, or
// half of a surrogate pair without its other half.
std::optional<QChar> First_Unwritable_Character(const QString& text);

// The same for the text of an element (ParGen.xml keeps its values so), which
// keeps tabs and line ends.
std::optional<QChar> First_Unwritable_Element_Character(const QString& text);

// "U+0001", as the refusals name it.
QString Character_Name(QChar c);

// "The description holds the control character U+0001, which the file cannot
// keep: remove it." field names the place ("The description"); a lone
// surrogate is named "the unpaired surrogate U+D800".
QString Refusal_Text(const QString& field, QChar c);

// A text the user pasted or a file held, as a message quotes it: its first
// `most` characters, "..." when there were more, and each character a file
// cannot keep by its name ("a<U+0001>b"), so that a box never shows
// thousands of characters or a line break the text did not show.
QString Shown_In_Message(const QString& text, int most = 40);

}  // namespace text_rules
