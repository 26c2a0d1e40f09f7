// One reading of a node's Enable_Node (the scan's Node_Enable without it) and
// of the PROFIBUS transmit flag Enable_TX for every output. The images told
// numbers other than 0 and 1 apart (the PROFIBUS image compiled a node "2",
// the others left it out; "00" likewise), so such a value is refused on every
// road in the words the M-Bus window names it with: the compile of every
// device type, the GSD, the GSDML's automatic count, the settings window's
// automatic count and the address map. "0", "1", other spellings of 1 and
// texts that are no number are read alike by all of them.
#include <gtest/gtest.h>

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/address_map.h"
#include "editors/par_gen/auto_byte_count.h"
#include "editors/par_gen/byte_budget.h"
#include "outputs/compiler/compiler_fixture.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "shell/core/lang_table.h"

namespace {

QByteArray Network(const QString& enable) {
  return (QStringLiteral("<M-Bus_Network><Nodo %1 ID_Primary=\"5\" ID_Secondary=\"1\" Descrizione=\"Meter\" "
                         "Node_State=\"1\"><Variabile Enable=\"1\" Desc=\"E\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\" "
                         "Position=\"1\"/></Nodo><Nodo Enable_Node=\"1\" ID_Primary=\"6\" ID_Secondary=\"1\" "
                         "Descrizione=\"Other\"><Variabile Enable=\"1\" Desc=\"V\" Type=\"0\" Fun_Field=\"0\" "
                         "Dim=\"1\" Position=\"1\"/></Nodo></M-Bus_Network>")
              .arg(enable))
      .toUtf8();
}

QByteArray Par_Gen(int type, const char* transmit) {
  QByteArray elements =
      "<Working_mode>0</Working_mode><Meter_Baud>0</Meter_Baud><Meter_Par>0</Meter_Par>"
      "<Meter_Req_Delay>0</Meter_Req_Delay>";
  switch (type) {
    case 1:
      elements += "<DN_ID>1</DN_ID><DN_BAUD>0</DN_BAUD><DN_NB_IN>20</DN_NB_IN>";
      break;
    case 3:
      elements += "<PROFI_ID>3</PROFI_ID><PROFI_NB_IN>20</PROFI_NB_IN><PROFI_GSD>1</PROFI_GSD>";
      elements += QByteArray("<Enable_TX>") + transmit + "</Enable_TX><PROFI_NB_OUT>4</PROFI_NB_OUT>";
      break;
    case 5:
      elements +=
          "<Sel_Dev_MBus_Present>1</Sel_Dev_MBus_Present><PROFINET_AUTO_CALC_BYTE>1</PROFINET_AUTO_CALC_BYTE>"
          "<PROFINET_NB_OUT>10</PROFINET_NB_OUT>";
      break;
    default:
      break;
  }
  return "<Par_Gen>" + elements + "</Par_Gen>";
}

// What one output made of the folder: empty when it went through, else its refusal.
using Output = std::function<QString(int type, const Config_Folder& folder)>;

QString Refusal_Of(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  }
  return {};
}

struct Named_Output {
  const char* name;
  bool (*applies)(int type);
  Output run;
};

const std::vector<Named_Output>& Outputs() {
  static const std::vector<Named_Output> outputs = {
      {"compile", [](int) { return true; },
       [](int type, const Config_Folder& f) {
         return Refusal_Of([&] { Compile_And_Save_Bank_Files(type, f.Path()); });
       }},
      {"GSD", [](int type) { return type == 3; },
       [](int, const Config_Folder& f) {
         return Refusal_Of([&] { Read_GSD_Modules(f.Path() + "/ParGen.xml", f.Path()); });
       }},
      {"GSDML", [](int type) { return type == 5; },
       [](int, const Config_Folder& f) {
         return Refusal_Of([&] { Read_GSDML_Parameters(f.Path() + "/ParGen.xml"); });
       }},
      {"automatic count", [](int type) { return type == 5; },
       [](int, const Config_Folder& f) {
         return Refusal_Of([&] {
           Calcolate_Byte_Used_in_MBus_Configuration(f.Path() + "/M_Bus.xml",
                                                     Read_Byte_Budget(f.Path() + "/ParGen.xml", 5));
         });
       }},
      {"address map", [](int) { return true; },
       [](int type, const Config_Folder& f) {
         const M_Bus_Network_Load load = Read_M_Bus_Network(f.Path() + "/M_Bus.xml", type);
         return Export_Address_Map(f.Path() + "/map.csv", load.nodes, Read_Byte_Budget(f.Path() + "/ParGen.xml", type),
                                   type)
             .error;
       }},
  };
  return outputs;
}

}  // namespace

TEST(EnableValues, EveryOutputReadsOrRefusesANodesEnableAlike) {
  Load_Default_Texts();
  const struct {
    const char* attribute;  // as the file holds it
    std::optional<QString> refusal;
  } rows[] = {
      {"Enable_Node=\"1\"", std::nullopt},
      {"Enable_Node=\"0\"", std::nullopt},
      {"Enable_Node=\"01\"", std::nullopt},
      {"Enable_Node=\"yes\"", std::nullopt},
      {"Node_Enable=\"0\"", std::nullopt},
      {"", std::nullopt},
      {"Enable_Node=\"2\"", "the value \"Enable_Node\" (\"2\") is refused"},
      {"Enable_Node=\"00\"", "the value \"Enable_Node\" (\"00\") is refused"},
      {"Enable_Node=\"257\"", "the value \"Enable_Node\" (\"257\") is refused"},
      {"Enable_Node=\"-1\"", "the value \"Enable_Node\" (\"-1\") is refused"},
      {"Node_Enable=\"2\"", "the value \"Node_Enable\" (\"2\") is refused"},
  };
  for (int type = 1; type <= 6; ++type)
    for (const auto& row : rows) {
      SCOPED_TRACE(QStringLiteral("type %1, %2").arg(type).arg(row.attribute).toStdString());
      Config_Folder folder;
      // The CANopen model reads its settings strictly: it compiles the network without any.
      if (type != 6) folder.Write("ParGen.xml", Par_Gen(type, "0"));
      folder.Write("M_Bus.xml", Network(QString::fromLatin1(row.attribute)));
      // The M-Bus window names the value when it opens the file, in these words.
      const M_Bus_Network_Load load = Read_M_Bus_Network(folder.Path() + "/M_Bus.xml", type);
      ASSERT_TRUE(load.Complete());
      const std::optional<QString> named = Refused_Enable_Text(load.nodes);
      EXPECT_EQ(named.has_value(), row.refusal.has_value());
      if (named && row.refusal) EXPECT_TRUE(named->contains(*row.refusal)) << named->toStdString();
      for (const Named_Output& output : Outputs()) {
        if (!output.applies(type)) continue;
        const QString refused = output.run(type, folder);
        if (row.refusal)
          EXPECT_TRUE(refused.contains(*row.refusal)) << output.name << ": " << refused.toStdString();
        else
          EXPECT_TRUE(refused.isEmpty()) << output.name << ": " << refused.toStdString();
      }
    }
}

// The transmit flag moves every item of the PROFIBUS image 2 bytes on and adds
// the GSD's handshake module: a number but 0 and 1 is refused by both.
TEST(EnableValues, TheTransmitFlagIsReadOrRefusedAlike) {
  Load_Default_Texts();
  const struct {
    const char* transmit;
    bool refused;
  } rows[] = {{"0", false}, {"1", false}, {"2", true}, {"-1", true}, {"257", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.transmit);
    Config_Folder folder;
    folder.Write("ParGen.xml", Par_Gen(3, row.transmit));
    folder.Write("M_Bus.xml", Network(QStringLiteral("Enable_Node=\"1\"")));
    const QString expected = QStringLiteral("the value \"Enable_TX\" (\"%1\") is outside 0 to 1.").arg(row.transmit);
    for (const Named_Output& output : Outputs()) {
      if (!output.applies(3) || QLatin1String(output.name) == QLatin1String("address map")) continue;
      const QString refused = output.run(3, folder);
      if (row.refused)
        EXPECT_TRUE(refused.contains(expected)) << output.name << ": " << refused.toStdString();
      else
        EXPECT_TRUE(refused.isEmpty()) << output.name << ": " << refused.toStdString();
    }
  }
}
