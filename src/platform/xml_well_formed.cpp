#include "platform/xml_well_formed.h"

#include <QRegularExpression>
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

// The version of a leading XML declaration, in whichever of UTF-8, UTF-16 or
// ISO-8859-1 the bytes are; empty without one. The reader below stops at any
// version but 1.0 with "Unsupported XML version", which says nothing of the rest.
QString Declared_Version(const QByteArray& bytes) {
  const QByteArray start = bytes.left(200);
  const auto byte = [&start](qsizetype i) { return static_cast<char16_t>(static_cast<uchar>(start[i])); };
  const bool little = start.startsWith("\xFF\xFE") || (start.size() > 1 && start[0] != 0 && start[1] == 0);
  const bool big = start.startsWith("\xFE\xFF") || (start.size() > 1 && start[0] == 0 && start[1] != 0);
  QString head;
  if (little || big) {
    const qsizetype skip = start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF") ? 2 : 0;
    for (qsizetype i = skip; i + 1 < start.size(); i += 2)
      head += QChar(little ? char16_t(byte(i) | byte(i + 1) << 8) : char16_t(byte(i) << 8 | byte(i + 1)));
  } else {
    head = QString::fromLatin1(start.startsWith("\xEF\xBB\xBF") ? start.mid(3) : start);
  }
  static const QRegularExpression declaration(QStringLiteral(R"(^<\?xml\s+version\s*=\s*(["'])([^"']*)\1)"));
  const QRegularExpressionMatch match = declaration.match(head);
  return match.hasMatch() ? match.captured(2) : QString();
}

}  // namespace

Xml_Form Check_Xml_Form(const QByteArray& bytes) {
  if (const QString version = Declared_Version(bytes); !version.isEmpty() && version != QLatin1String("1.0")) {
    return {Xml_Form::Kind::Unread_Version,
            QStringLiteral("line 1: the XML version \"%1\" is not one this program reads (1.0)").arg(version), version};
  }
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
