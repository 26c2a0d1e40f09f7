// The values a node's page neither shows nor uses (a wireless meter's wired
// fields, a wired node's wireless flags): written back as the file held them
// while the node keeps its kind and the field its value.
#include <gtest/gtest.h>

#include "editors/files/m_bus_network_file.h"
#include "platform/xml_document.h"

namespace {

const QByteArray kWireless =
    R"(<M-Bus_Network><Nodo ID_Primary="99999999999" Descrizione="r" Send_SND_NKE="300" Reset_App="-1" )"
    R"(Node_ID_Type="256" Cut_After="300" MBus_Type="0" wMBus_En_Key="0"/></M-Bus_Network>)";
const QByteArray kWired = R"(<M-Bus_Network><Nodo Descrizione="w" MBus_Type="1" wMBus_En_Key="300" )"
                          R"(wMBus_RSSI="257"/></M-Bus_Network>)";

TNodo Read_One(const QByteArray& text, int type) {
  Xml_Document doc;
  doc.Load_Text(text);
  M_Bus_Network_Load load = Read_M_Bus_Network(doc, type);
  EXPECT_TRUE(load.Complete());
  return load.nodes.at(0);
}

QString Written(const TNodo& node, int type, const char* attribute) {
  Xml_Document doc;
  doc.Load_Text(M_Bus_Network_Text({node}, type));
  return doc.Root().First_Child().Find_Attribute(QLatin1String(attribute)).value_or("<none>");
}

}  // namespace

TEST(MBusUnshownValues, WrittenBackAsTheFileHeldThem) {
  const struct {
    const QByteArray& file;
    int type;
    const char* attribute;
    const char* text;
  } rows[] = {{kWireless, 4, "ID_Primary", "99999999999"},
              {kWireless, 5, "Send_SND_NKE", "300"},
              {kWireless, 4, "Reset_App", "-1"},
              {kWireless, 4, "Node_ID_Type", "256"},
              {kWireless, 4, "Cut_After", "300"},
              {kWired, 4, "wMBus_En_Key", "300"},
              {kWired, 5, "wMBus_RSSI", "257"}};
  for (const auto& row : rows) {
    const TNodo node = Read_One(row.file, row.type);
    EXPECT_TRUE(node.Refused.empty()) << row.attribute;
    EXPECT_EQ(Written(node, row.type, row.attribute), QString(row.text)) << row.attribute;
  }
}

TEST(MBusUnshownValues, KeptUntilTheFieldOrTheKindChanges) {
  const TNodo read = Read_One(kWireless, 4);
  TNodo untouched = read;
  untouched.RSSI = 1;
  Keep_Refused_Values(read, read.Refused, untouched, 4);
  EXPECT_EQ(Written(untouched, 4, "Cut_After"), "300");
  EXPECT_EQ(Written(untouched, 4, "Send_SND_NKE"), "300");

  TNodo changed = read;
  changed.Cut_After = 3;
  Keep_Refused_Values(read, read.Refused, changed, 4);
  EXPECT_EQ(Written(changed, 4, "Cut_After"), "3");
  EXPECT_EQ(Written(changed, 4, "Send_SND_NKE"), "300");

  // Made wired, the page shows them: they hold what it showed.
  TNodo wired = read;
  wired.MBus_Type = 1;
  Keep_Refused_Values(read, read.Refused, wired, 4);
  EXPECT_EQ(Written(wired, 4, "Cut_After"), "44");
  EXPECT_EQ(Written(wired, 4, "Send_SND_NKE"), "44");
}

// A legacy ID gives the ID its node is addressed by, the other ID is its own
// attribute's: a wireless meter's file written back says what was read, and
// reads the same.
TEST(MBusUnshownValues, ALegacyIdLeavesNoOtherIdBehind) {
  const struct {
    const char* node;
    const char* primary;
    const char* secondary;
  } rows[] = {{R"(<Nodo ID="5" ID_Secondary="0" Descrizione="" MBus_Type="0"/>)", "5", "0"},
              {R"(<Nodo ID_Primary="0" Descrizione="" MBus_Type="0" ID="1"/>)", "1", "1"},
              {R"(<Nodo ID="3" ID_Secondary="0" Node_ID_Type="1" Descrizione="" MBus_Type="5"/>)", "1", "3"}};
  for (const auto& row : rows) {
    const QByteArray file = QByteArray("<M-Bus_Network>") + row.node + "</M-Bus_Network>";
    for (int type : {4, 5}) {
      const TNodo node = Read_One(file, type);
      EXPECT_EQ(Written(node, type, "ID_Primary"), row.primary) << row.node;
      EXPECT_EQ(Written(node, type, "ID_Secondary"), row.secondary) << row.node;
      EXPECT_EQ(Read_One(M_Bus_Network_Text({node}, type), type), node) << row.node;
    }
  }
}
