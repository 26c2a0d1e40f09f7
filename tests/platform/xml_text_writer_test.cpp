// The one-pass writer against Xml_Document: the same elements must give the
// same bytes, whatever the texts hold and however the writer's buffer grows.
#include "platform/xml_text_writer.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/xml_document.h"

namespace {

// The units as they are: QString::fromUtf16 would take a leading U+FEFF or
// U+FFFE for a byte-order mark.
QString Units(std::u16string_view units) {
  return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

// One element with an attribute, a text child, an empty child and a number,
// written by each writer.
QByteArray Written_By_Document(const QString& text) {
  Xml_Document doc;
  Xml_Node root = doc.Add_Root("Root");
  root.Set_Attribute("Name", text);
  root.Add_Child("Text").Set_Text(text);
  root.Add_Child("Empty").Set_Attribute("Of", text);
  root.Add_Child("Number").Set_Text(QString::number(-1234567890123LL));
  root.Add_Child("Last");
  return doc.Save_Text();
}

QByteArray Written_By_Writer(const QString& text, qsizetype expected_size) {
  Xml_Text_Writer xml(expected_size);
  xml.Start_Element("Root");
  xml.Attribute("Name", text);
  xml.Text_Element("Text", text);
  xml.Start_Element("Empty");
  xml.Attribute("Of", text);
  xml.End_Element("Empty");
  xml.Text_Element("Number", int64_t{-1234567890123});
  xml.Text_Element("Last", QString());
  xml.End_Element("Root");
  return xml.Take();
}

TEST(Xml_Text_Writer, Same_Bytes_As_The_Document) {
  // Runs of eight and more units take the writer's fast path: escapes and
  // non-ASCII characters sit at its first and last units and just past it.
  const QString cases[] = {
      QString(),
      "1",
      "Volume m3",
      "Istantaneous value",
      "&ABCDEFG",
      "ABCDEFG&",
      "ABCDEFGH<",
      "ABCDEFGHIJKLMNO>",
      "\"quoted\" and 'quoted'",
      "a<b>c&d\"e'f",
      "tab\there",
      "line\nend",
      "cr\rend and crlf\r\n",
      "\r\n\r\n\t\t\n",
      "           ",
      Units(u"\u00E9t\u00E9 \u00B0C m\u00B3"),
      Units(u"ABCDEFG\u00E9ABCDEFG\u20ACABCDEFG"),
      Units(u"\u20AC\u0800\u07FF\u0080\uFFFD\uFFFD"),
      Units(u"emoji \U0001F600 and \U0010FFFF at the end"),
      Units(u"\uFEFFstarts with a byte-order mark"),
      QString(300, QLatin1Char('x')) + "<&>" + QString(300, QChar(0x4E2D)),
  };
  for (const QString& text : cases) {
    const QByteArray expected = Written_By_Document(text);
    // The buffer grows from almost nothing and from its usual start alike.
    EXPECT_EQ(Written_By_Writer(text, 1), expected) << text.toStdString();
    EXPECT_EQ(Written_By_Writer(text, 4096), expected) << text.toStdString();
  }
}

// What XML cannot hold goes as '?': the document would write a control
// character as a reference no reader accepts, and cut a text at NUL.
TEST(Xml_Text_Writer, Characters_Xml_Cannot_Hold_Become_Question_Marks) {
  struct Case {
    std::u16string_view text;
    QString as_written;
  };
  const Case cases[] = {
      {u"a\1b\37c\177", Units(u"a?b?c\177")},
      {std::u16string_view(u"nul\0here", 8), "nul?here"},
      {u"\uFFFE\uFFFF\uFFFD", Units(u"??\uFFFD")},
      {u"\xD800x\xDC00y\xD800\xD800\xDC00z\xDBFF", Units(u"?x?y?\U00010000z?")},
      {u"\xDC00\xDC00\xDFFF\xD800", "????"},
      {u"0123456\00189ABCDEF\002", "0123456?89ABCDEF?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written_By_Writer(Units(c.text), 16), Written_By_Document(c.as_written)) << c.as_written.toStdString();
  }
}

TEST(Xml_Text_Writer, Values_In_Parts_And_Nesting) {
  Xml_Text_Writer xml(8);
  xml.Start_Element("A");
  xml.Start_Attribute("Maker");
  xml.Text(QStringLiteral("A&B"));
  xml.Text_Ascii(" (");
  xml.Number(-7);
  xml.Text_Ascii(")");
  xml.End_Attribute();
  xml.Start_Element("B");
  xml.Start_Element("C");
  xml.End_Element("C");
  xml.Text_Ascii("$");
  xml.Text(QStringLiteral("<x>"));
  xml.End_Element("B");
  xml.Start_Element("D");
  xml.Text(QString());
  xml.Text_Ascii("");
  xml.End_Element("D");
  xml.End_Element("A");
  EXPECT_EQ(xml.Take(), QByteArray("<A Maker=\"A&amp;B (-7)\"><B><C/>$&lt;x&gt;</B><D/></A>"));
  // Taken, the writer starts again.
  xml.Text_Element_Ascii("E", "1");
  EXPECT_EQ(xml.Take(), QByteArray("<E>1</E>"));
}

}  // namespace
