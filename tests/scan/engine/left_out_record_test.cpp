// What Save Conf. leaves out is named as the scan's tree shows it: the meter
// with its eight-digit secondary address, the record by its text, and a record
// the gateway has no type of data for as one it cannot read.
#include <gtest/gtest.h>

#include "editors/m_bus/m_bus_network_checks.h"
#include "scan/engine/save_conf_xml.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

std::unique_ptr<TVariable_MBus> Record(uint16_t type_data, const char* quantity, uint8_t device = 0) {
  auto v = std::make_unique<TVariable_MBus>();
  v->dimension = 2;
  v->type_data = type_data;
  v->device = device;
  v->Set_Texts(QString::fromLatin1(quantity), QString());
  return v;
}

TEST(Save_Conf_Left_Out, EachRecordIsNamedAsTheTreeShowsIt) {
  Load_Default_Texts();
  TList_Slave_MBus list;
  auto meter = std::make_unique<TSlave_MBus>();
  meter->Primary_Addresss = 4;
  meter->Secondary_Addresss = "50002E5";
  meter->descManufacture = "ELS";
  meter->List_Var.push_back(Record(2, "Volume m3"));
  meter->List_Var.push_back(Record(65535, "Manufacturer Specific"));
  meter->List_Var.push_back(Record(2, "Volume m3", 11));
  list.push_back(std::move(meter));
  Temp_Dir dir;
  TSaveConfXML conf;
  conf.XML_Code_Dev = 19;
  conf.Mod_Start = 1;
  conf.Cut_After = 3;
  conf.File_Name = dir.File("M_Bus.xml");
  std::vector<m_bus_file_rules::Left_Out> left_out;
  ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false, {}, &left_out));
  ASSERT_EQ(left_out.size(), 2u);
  const QString said = m_bus_checks::Network_Refusals({}, Byte_Budget{}, 6, left_out);
  const QString meter_name = "Meter \"ELS, primary address 4, secondary address 050002E5\": ";
  const QStringList expected = {
      meter_name +
          "its record 2, \"Manufacturer Specific (U0S0T0)\", was not saved: the gateway cannot read a record "
          "of this type.",
      meter_name +
          "its record 3, \"Volume m3 (U11S0T0)\", was not saved: the value \"Unit\" (\"11\") is outside 0 "
          "to 10.",
  };
  EXPECT_EQ(said.split("\n\n").mid(0, 2), expected) << said.toStdString();
}

}  // namespace
