#pragma once
#include <QByteArray>
#include <QString>

// Whether bytes are an XML 1.0 document that every strict reader takes
// (libxml2, Python's expat, .NET): pugixml, which the configuration readers
// use, takes much that they refuse (a raw "&" or "<" in a value, an attribute
// twice, bytes that are no UTF-8, a control character in a comment, a second
// root, an entity never declared).
//
// Also refused, though other readers may take them: a document type
// declaration (its entities and default attributes would read one way here
// and another there), an encoding other than UTF-8, UTF-16 and ISO-8859-1,
// the ones pugixml reads as declared, and a version other than 1.0 (1.1 takes
// characters and line ends that 1.0 readers refuse), told for what it is.
struct Xml_Form {
  enum class Kind {
    Taken,
    Not_Well_Formed,
    Unread_Encoding,  // declared; the bytes after the declaration are not looked at
    Unread_Version,   // a declared version other than 1.0; nothing after it is looked at
    Document_Type,    // in a document well-formed as a whole
  };
  Kind kind = Kind::Taken;
  // "line 3, column 21: " and the reason; empty when taken.
  QString text;
  // The declared encoding for Unread_Encoding, the declared version for Unread_Version.
  QString encoding;
};
Xml_Form Check_Xml_Form(const QByteArray& bytes);

// Check_Xml_Form's text: empty when the bytes are taken.
QString Xml_Well_Formed_Error(const QByteArray& bytes);
