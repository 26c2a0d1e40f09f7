#include "platform/xml_well_formed.h"

#include <QXmlStreamReader>

namespace {

QString At(const QXmlStreamReader& reader, const QString& reason) {
  return QStringLiteral("line %1, column %2: %3").arg(reader.lineNumber()).arg(reader.columnNumber()).arg(reason);
}

bool Readable_Encoding(const QString& declared) {
  const QString name = declared.toUpper();
  return name.isEmpty() || name == QLatin1String("UTF-8") || name == QLatin1String("UTF-16") ||
         name == QLatin1String("ISO-8859-1") || name == QLatin1String("LATIN1");
}

}  // namespace

Xml_Form Check_Xml_Form(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  Xml_Form document_type;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument:
        // The bytes after it are in an encoding this reader may not know: it cannot tell more.
        if (!Readable_Encoding(reader.documentEncoding().toString())) {
          const QString encoding = reader.documentEncoding().toString();
          return {Xml_Form::Kind::Unread_Encoding,
                  At(reader, QStringLiteral("the encoding \"%1\" is not one this program reads (UTF-8, UTF-16, "
                                            "ISO-8859-1)")
                                 .arg(encoding)),
                  encoding};
        }
        break;
      case QXmlStreamReader::DTD:
        // Named once the rest is known to be well-formed: a fault after it is told first.
        if (document_type.kind == Xml_Form::Kind::Taken)
          document_type = {Xml_Form::Kind::Document_Type,
                           At(reader, QStringLiteral("a document type declaration, which a configuration file never "
                                                     "holds")),
                           {}};
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) return {Xml_Form::Kind::Not_Well_Formed, At(reader, reader.errorString()), {}};
  return document_type;
}

QString Xml_Well_Formed_Error(const QByteArray& bytes) { return Check_Xml_Form(bytes).text; }
