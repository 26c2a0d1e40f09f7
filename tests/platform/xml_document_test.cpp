/*
 * Builds, parses and saves small documents through Xml_Document and reads them back through the
 * Xml_Node handles it gives out. Many of the tests are round trips: values set on nodes go through
 * Save_Text and Load_Text into a second document, which must return them unchanged. The others
 * feed literal texts to pin down which node is the root, what counts as an element's text and how
 * errors are reported. A load that fails throws Xml_Error and leaves a null root.
 */
#include "platform/xml_document.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace {

TEST(XmlDocument, RootIsTheFirstTopLevelElement) {
  // A declaration, comment, processing instruction or DOCTYPE may stand before the root element,
  // and a comment after it; none of them may be taken for the root.
  const char* const texts[] = {
      "<Par_Gen><A>1</A></Par_Gen><!--SW_VERSION = 2.003-->",
      "<?xml version=\"1.0\"?><Par_Gen><A>1</A></Par_Gen>",
      "<!--x--><Par_Gen><A>1</A></Par_Gen>",
      "<?xml version=\"1.0\"?>\n<!-- note -->\n<?style x?>\n<!DOCTYPE Par_Gen>\n<Par_Gen><A>1</A></Par_Gen>",
  };
  for (const char* text : texts) {
    Xml_Document doc;
    doc.Load_Text(text);
    EXPECT_TRUE(doc.Root().Is_Element()) << text;
    EXPECT_EQ(doc.Root().Name(), "Par_Gen") << text;
    EXPECT_EQ(doc.Root().Child("A").Single_Text(), QString("1")) << text;
  }

  Xml_Document only_comment;
  EXPECT_THROW(only_comment.Load_Text("<!--x-->"), Xml_Error) << "a document needs an element";
  EXPECT_TRUE(only_comment.Root().Is_Null());
}

TEST(XmlDocument, SingleTextRules) {
  Xml_Document doc;
  doc.Load_Text("<R><Empty/><Text>ab</Text><Nested><X>1</X></Nested><a>lower</a></R>");
  const Xml_Node root = doc.Root();
  // Three outcomes are kept apart: an empty element has a text of length zero, while an element
  // with child elements and a missing element have no text at all. Child gives a null node for a
  // missing name, so the calls can be chained without a check between them.
  EXPECT_EQ(root.Child("Empty").Single_Text(), QString(""));
  EXPECT_EQ(root.Child("Text").Single_Text(), QString("ab"));
  EXPECT_FALSE(root.Child("Nested").Single_Text());
  EXPECT_FALSE(root.Child("A").Single_Text()) << "names are case-sensitive";
  EXPECT_FALSE(root.Child("Missing").Single_Text());
  EXPECT_EQ(root.Child_Count(), 4);
  EXPECT_EQ(root.Child_At(1).Name(), "Text");
  // An index past the last child gives a null node, not an error.
  EXPECT_TRUE(root.Child_At(9).Is_Null());
}

TEST(XmlDocument, MissingAttributeFails) {
  Xml_Document doc;
  doc.Load_Text("<R><Nodo ID=\"5\"/></R>");
  const Xml_Node node = doc.Root().Child("Nodo");
  EXPECT_EQ(node.Attribute("ID"), "5");
  // Attribute is for values that must be there and throws; Find_Attribute reports the same absence
  // as an empty result.
  EXPECT_THROW(node.Attribute("Descrizione"), Xml_Error);
  EXPECT_FALSE(node.Find_Attribute("Descrizione"));
}

TEST(XmlDocument, SavesWithoutDeclarationOrIndentation) {
  Xml_Document doc;
  Xml_Node root = doc.Add_Root("M-Bus_Network");
  Xml_Node nodo = root.Add_Child("Nodo");
  nodo.Set_Attribute("ID", "1");
  // On saving, & and < are escaped but > stays bare, which XML allows in an attribute value.
  nodo.Set_Attribute("Descrizione", "caf\xC3\xA9 & <co>");
  // Added to the document and not to the root, so it lands after the closing root tag.
  doc.Add_Comment("SW_VERSION = 2.003");
  EXPECT_EQ(doc.Save_Text().toStdString(),
            QByteArray("<M-Bus_Network><Nodo ID=\"1\" Descrizione=\"caf\xC3\xA9 &amp; &lt;co>\"/></M-Bus_Network>"
                       "<!--SW_VERSION = 2.003-->")
                .toStdString());

  Temp_Dir dir;
  doc.Save(dir.File("M_Bus.xml"));
  Xml_Document back;
  back.Load_File(dir.File("M_Bus.xml"));
  EXPECT_EQ(back.Root().Child("Nodo").Attribute("Descrizione"), QString::fromUtf8("caf\xC3\xA9 & <co>"));
}

// Line ends in texts and attributes come back as they were written (a CR
// written bare would be read as LF); a comment's line ends become LF.
TEST(XmlDocument, LineEndsInTextsComeBack) {
  Xml_Document doc;
  Xml_Node root = doc.Add_Root("Par");
  // An XML reader turns a bare CR into LF, so a CR survives only if it is saved as a character
  // reference.
  root.Add_Child("Meter_Req_Delay").Set_Text("\r");
  root.Add_Child("Note").Set_Text("a\r\nb\nc\rd");
  root.Set_Attribute("Info", "x\ry");
  // A comment cannot hold character references, so a CR in it has no form that would come back.
  root.Add_Comment("one\r\ntwo\rthree");
  Xml_Document back;
  back.Load_Text(doc.Save_Text());
  EXPECT_EQ(back.Root().Child("Meter_Req_Delay").Text(), QString("\r"));
  EXPECT_EQ(back.Root().Child("Note").Text(), QString("a\r\nb\nc\rd"));
  EXPECT_EQ(back.Root().Attribute("Info"), QString("x\ry"));
  EXPECT_TRUE(doc.Save_Text().contains("<!--one\ntwo\nthree-->"));
}

// A value of blanks alone is a value: a project named " ", a TAB as a
// separator. It comes back as written, in an element and in an attribute;
// the blanks that indent a file between its elements are still no text.
TEST(XmlDocument, BlankValuesComeBack) {
  const QString blanks[] = {" ", "  ", "\t", "\n", " \r\n ", "\r", "\t\n"};
  for (const QString& blank : blanks) {
    Xml_Document doc;
    Xml_Node root = doc.Add_Root("Conf_Settings");
    root.Add_Child("Last_Conf").Set_Text(blank);
    root.Add_Child("Empty").Set_Text("");
    // Attributes are the stricter case: an XML reader turns a bare TAB or LF in them into a blank,
    // so these too must be saved as references.
    root.Set_Attribute("Name", blank);
    Xml_Document back;
    back.Load_Text(doc.Save_Text());
    // Makes the control characters visible in a failure message.
    const QString shown = QString(blank).replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t");
    EXPECT_EQ(back.Root().Child("Last_Conf").Text(), blank) << shown.toStdString();
    EXPECT_EQ(back.Root().Child("Last_Conf").Single_Text(), std::optional<QString>(blank)) << shown.toStdString();
    EXPECT_EQ(back.Root().Child("Empty").Single_Text(), std::optional<QString>(QString()));
    EXPECT_EQ(back.Root().Attribute("Name"), blank) << shown.toStdString();
  }
  Xml_Document indented;
  // The blank in B is its whole content and counts as text. The line breaks and blanks around A, B
  // and C stand beside elements, so they add neither a child nor text to R.
  indented.Load_Text("<R>\n  <A>1</A>\n  <B> </B>\n  <C>\n    <D/>\n  </C>\n</R>\n");
  EXPECT_EQ(indented.Root().Child_Count(), 3);
  EXPECT_EQ(indented.Root().Child("A").Single_Text(), std::optional<QString>("1"));
  EXPECT_EQ(indented.Root().Child("B").Single_Text(), std::optional<QString>(" "));
  EXPECT_EQ(indented.Root().Child("C").Child_Count(), 1);
  EXPECT_EQ(indented.Root().Text(), QString());
}

// A byte that is no UTF-8 reads as U+FFFD wherever it stands: one that only
// starts a sequence at the end of a value is not dropped ("0\xE0" is no "0").
TEST(XmlDocument, BytesThatAreNoUtf8ReadAsReplacementCharacters) {
  Xml_Document doc;
  // The literal is split after \xE0 because the escape would otherwise take the following 1 as
  // another hex digit.
  doc.Load_Text(
      "<R><Nodo A=\"0\xE0\" B=\"\xE0"
      "1\" C=\"x\xC3\">t\xC3</Nodo></R>");
  const Xml_Node node = doc.Root().Child("Nodo");
  const QString replacement(QChar(0xFFFD));
  EXPECT_EQ(node.Find_Attribute("A"), "0" + replacement);
  // Only the bad byte is replaced: the 1 after it is no continuation byte and must survive.
  EXPECT_EQ(node.Find_Attribute("B"), replacement + "1");
  EXPECT_EQ(node.Find_Attribute("C"), "x" + replacement);
  EXPECT_EQ(node.Single_Text(), "t" + replacement);
}

TEST(XmlDocument, MalformedInputGivesAClearError) {
  Xml_Document doc;
  const char* bad[] = {"<R><A></R>", "", "<R", "\x01\x02\x03"};
  for (const char* text : bad) {
    EXPECT_THROW(doc.Load_Text(text), Xml_Error) << text;
    EXPECT_TRUE(doc.Root().Is_Null());
  }
  Temp_Dir dir;
  try {
    // Both elements are left open. The message must name the file, which the XML text alone does
    // not tell.
    doc.Load_File(dir.Write("ParGen.xml", "<Par_Gen><A>"));
    FAIL();
  } catch (const Xml_Error& e) {
    EXPECT_NE(std::string(e.what()).find("ParGen.xml"), std::string::npos);
  }
  EXPECT_THROW(doc.Load_File(dir.File("missing.xml")), Xml_Error);
  EXPECT_THROW(doc.Save(dir.File("no/folder/x.xml")), File_Write_Error);
}

}  // namespace
