#pragma once
#include <QString>

#include "platform/xml_document.h"

// The last guard before a configuration file is written: an attribute (or an
// element's text) holding a character XML 1.0 cannot hold (a control character the windows refuse,
// but a file read with one still carries) would make a file that no other XML
// reader takes. Throws File_Write_Error naming the element, its position, the
// attribute and the character; nothing is written then.
void Check_Writable_Text(const Xml_Document& doc, const QString& path);

// The same for the text of one element before it goes into the document: a
// lone surrogate half has no UTF-8 form, so the document would hold "?" in
// its place and the check above could no longer see it.
void Check_Writable_Element_Text(const QString& element, const QString& text, const QString& path);
