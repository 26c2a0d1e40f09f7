// The four IP address fields are read alike by Scan & Decode and Update Device,
// and their refusal quotes a pasted text cut and with its control characters named.
#include <gtest/gtest.h>

#include "platform/xml_document.h"
#include "shell/core/gateway_address_elements.h"
#include "shell/logic/ip_address.h"
#include "shell/rules/text_rules.h"

namespace {

TEST(IP_Address_Parts, EveryWindowReadsTheFieldsAlike) {
  const struct {
    std::array<QString, 4> parts;
    const char* address;  // nullptr: none
  } rows[] = {
      {{"10", "0", "0", "7"}, "10.0.0.7"},        {{" 10 ", "0", " 0", "7 "}, "10.0.0.7"},
      {{"0x0A", "$0", "0", "255"}, "10.0.0.255"}, {{"300", "0", "0", "7"}, nullptr},
      {{"10", "0", "0", "256"}, nullptr},         {{"10", "", "0", "7"}, nullptr},
      {{"10", "-1", "0", "7"}, nullptr},          {{"1 0", "0", "0", "7"}, nullptr},
      {{"10.0", "0", "0", "7"}, nullptr},
  };
  for (const auto& row : rows) {
    const std::optional<QString> read = IP_Address_Of_Parts(row.parts);
    EXPECT_EQ(read.value_or("none"), row.address ? QString(row.address) : QString("none"))
        << row.parts[0].toStdString();
    EXPECT_EQ(IP_Address_Refusal(row.parts).isEmpty(), row.address != nullptr);
  }
}

TEST(IP_Address_Parts, TheRefusalQuotesThePartCutAndEscaped) {
  const QString pasted = QString(5000, QLatin1Char('9'));
  EXPECT_EQ(IP_Address_Refusal({"10", pasted, "0", "1"}), "The IP address is not an address: its part 2, \"" +
                                                              QString(40, QLatin1Char('9')) +
                                                              "...\", is not a number from 0 to 255.");
  EXPECT_EQ(IP_Address_Refusal({"10", "0", "0", "a\x01\nb"}),
            "The IP address is not an address: its part 4, \"a<U+0001><U+000A>b\", is not a number from 0 to 255.");
  // A character beyond U+FFFF stays whole at the cut.
  EXPECT_EQ(text_rules::Shown_In_Message(QString::fromUtf8("ab\xF0\x9F\x98\x80"
                                                           "cd"),
                                         3),
            QString::fromUtf8("ab\xF0\x9F\x98\x80..."));
}

// Type 3 keeps its address in Eth_IP1..4 (the settings window) or IP_1..4
// (older files): one kind is read whole, never two mixed.
TEST(Gateway_Address_Nodes, OneKindOfElementsIsReadWhole) {
  const struct {
    const char* name;
    const char* file;
    const char* parts;  // the four texts read, "-" for none
  } rows[] = {
      {"settings window's", "<Eth_IP1>10</Eth_IP1><Eth_IP2>1</Eth_IP2><Eth_IP3>2</Eth_IP3><Eth_IP4>3</Eth_IP4>",
       "10 1 2 3"},
      {"older file's", "<IP_1>172</IP_1><IP_2>16</IP_2><IP_3>0</IP_3><IP_4>9</IP_4>", "172 16 0 9"},
      {"both whole: the settings window's",
       "<IP_1>172</IP_1><IP_2>16</IP_2><IP_3>0</IP_3><IP_4>9</IP_4><Eth_IP1>10</Eth_IP1><Eth_IP2>1</Eth_IP2>"
       "<Eth_IP3>2</Eth_IP3><Eth_IP4>3</Eth_IP4>",
       "10 1 2 3"},
      {"half of one, all of the other",
       "<Eth_IP1>10</Eth_IP1><Eth_IP2>1</Eth_IP2><IP_1>172</IP_1><IP_2>16</IP_2><IP_3>0</IP_3><IP_4>9</IP_4>",
       "172 16 0 9"},
      {"half of each", "<Eth_IP1>10</Eth_IP1><Eth_IP2>1</Eth_IP2><IP_3>0</IP_3><IP_4>9</IP_4>", "10 1 - -"},
  };
  for (const auto& row : rows) {
    Xml_Document doc;
    doc.Load_Text(QByteArray("<Par_Gen>") + row.file + "</Par_Gen>");
    QStringList read;
    for (const Xml_Node& node : Gateway_Address_Nodes(doc.Root(), 3))
      read << (node.Is_Null() ? QStringLiteral("-") : node.Text());
    EXPECT_EQ(read.join(' '), QString(row.parts)) << row.name;
  }
}

}  // namespace
