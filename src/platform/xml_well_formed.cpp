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

QString Xml_Well_Formed_Error(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartDocument:
        if (!Readable_Encoding(reader.documentEncoding().toString()))
          return At(reader, QStringLiteral("the encoding \"%1\" is not one this program reads (UTF-8, UTF-16, "
                                           "ISO-8859-1)")
                                .arg(reader.documentEncoding().toString()));
        break;
      case QXmlStreamReader::DTD:
        return At(reader, QStringLiteral("a document type declaration, which a configuration file never holds"));
      default:
        break;
    }
  }
  if (reader.hasError()) return At(reader, reader.errorString());
  return {};
}
