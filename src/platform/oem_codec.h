#pragma once
#include <QByteArray>
#include <QString>
#include <stdexcept>

// The "OEM code page" of text for DOS-era tools: IBM code page 437 (United
// States) or 850 (Western Europe). The tables come from the C library's
// iconv, built once per code page on first use.
namespace oem {

enum class Code_Page { Cp437, Cp850 };

// The code page the program's OEM conversions use: 850, the one Windows
// pairs with Windows-1252 in Western Europe, unless set otherwise.
Code_Page Current();
void Set_Current(Code_Page code_page);

// The C library cannot convert the code page (its iconv modules are missing).
class Unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

QString Decode(const QByteArray& bytes, Code_Page code_page = Current());
// A character the code page lacks becomes one '?', as the Windows converter
// writes it; a pair of surrogates is one character.
QByteArray Encode(const QString& text, Code_Page code_page = Current());

}  // namespace oem

// The program's text and its OEM form in the current code page.
QByteArray StringToOem(const QString& text);
QString OemToString(const QByteArray& bytes);
