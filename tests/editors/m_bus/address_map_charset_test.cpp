// The address map is Windows-1252 text: a character of a description that it
// has no place for is written as "?", and the export names each such one.
#include <gtest/gtest.h>

#include "editors/m_bus/address_map.h"
#include "support/temp_dir.h"

namespace {

TNodo Meter(const QString& description, const QString& variable) {
  TNodo node;
  node.Enable = true;
  node.Node_ID_Primary = 3;
  node.Description = description;
  TVariabile v;
  v.Enable = true;
  v.Description = variable;
  v.Dimension = 1;
  node.Var_List.push_back(v);
  return node;
}

TEST(AddressMapCharset, CharactersWindows1252LacksAreNamed) {
  const struct {
    const char* name;
    QString node;
    QString variable;
    QByteArray line;  // the variable's line as written
    QString named;    // the characters named, "" for no warning
  } rows[] = {
      {"Windows-1252 only", QString::fromUtf8("Caf\u00e9 \u20ac"), "Flow", "3; Caf\xe9 \x80; Flow; 0; 2;\r\n", ""},
      {"outside it", QString::fromUtf8("\u0100bc"), QString::fromUtf8("\u0100 \U0001F600 \u0100"),
       "3; ?bc; ? ?? ?; 0; 2;\r\n", QString::fromUtf8("\"\u0100\" (U+0100), \"\U0001F600\" (U+1F600)")},
  };
  for (const auto& row : rows) {
    Temp_Dir dir;
    const Address_Map_Result result =
        Export_Address_Map(dir.File("map"), {Meter(row.node, row.variable)}, Byte_Budget{}, 6);
    ASSERT_TRUE(result.Ok()) << row.name;
    EXPECT_TRUE(dir.Read("map.csv").endsWith(row.line)) << row.name << ": " << dir.Read("map.csv").toStdString();
    if (row.named.isEmpty()) {
      EXPECT_TRUE(result.warning.isEmpty()) << row.name;
    } else {
      EXPECT_TRUE(result.warning.contains(result.file)) << result.warning.toStdString();
      EXPECT_TRUE(result.warning.endsWith("\"?\".\n" + row.named)) << result.warning.toStdString();
    }
  }
}

}  // namespace
