#pragma once
#include <QByteArray>
#include <QString>

// Whether bytes are an XML 1.0 document that every strict reader takes
// (libxml2, Python's expat, .NET): pugixml, which the configuration readers
// use, takes much that they refuse (a raw "&" or "<" in a value, an attribute
// twice, bytes that are no UTF-8, a control character in a comment, a second
// root, an entity never declared). Empty when they are well-formed; else
// "line 3, column 21: " and the reason.
//
// Also refused: a document type declaration (its entities and default
// attributes would read one way here and another there) and an encoding
// other than UTF-8, UTF-16 and ISO-8859-1, the ones pugixml reads as declared.
QString Xml_Well_Formed_Error(const QByteArray& bytes);
