/*
 * Pins down the table of the six device models and the functions that read it. Types run from 1 to
 * 6, and the arrays of expected values are indexed by type - 1. Functions called without a type
 * use the current one, which Override_Device_Type changes for the whole process until it is called
 * with 0. The codes are checked twice, once as formed from the model number and once against
 * written-out texts, so a wrong model number with matching codes is caught as well.
 */
#include "shell/core/device_profile.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceProfile, ScanCodeAndWirelessFlagPerType) {
  // Types 1 and 2 share scan code 10, so the code alone does not identify the type.
  const int codes[] = {10, 10, 3, 16, 17, 19};
  for (int type = 1; type <= 6; ++type) {
    EXPECT_EQ(Get_XML_Code_Dev(type), codes[type - 1]) << type;
    EXPECT_EQ(Is_Wireless_Device(type), type == 4 || type == 5) << type;
  }
}

TEST(DeviceProfile, CodesAreFormedFromTheModelNumber) {
  for (int type = 1; type <= 6; ++type) {
    const Device_Model& m = Device_Model_Table(type);
    const QString model = QString::number(m.model);
    EXPECT_EQ(QString::fromLatin1(m.sw_code), "SW" + model);
    EXPECT_EQ(QString::fromLatin1(m.doc_code), "MN" + model);
    EXPECT_EQ(QString::fromLatin1(m.hw_code), "HD" + model);
    EXPECT_TRUE(QString::fromLatin1(m.title).contains(m.sw_code));
    // The title ends in a blank, which an editor or a tidy-up could easily remove from the table.
    EXPECT_TRUE(QString::fromLatin1(m.title).endsWith(' '));
  }
}

TEST(DeviceProfile, OverrideSwitchesTheCurrentType) {
  Override_Device_Type(4);
  EXPECT_EQ(Device_Type(), 4);
  // Called without an argument, the function answers for the overridden type 4, which is one of
  // the two wireless types.
  EXPECT_TRUE(Is_Wireless_Device());
  EXPECT_EQ(SW_Version_Comment(), "SW_VERSION = 1.001");
  Override_Device_Type(0);
  // Zero is not a type of its own: it brings back the type set at build time.
  EXPECT_EQ(Device_Type(), KELVRA_DEVICE_TYPE);
  // An explicit type is answered from the table, whatever the current type is.
  EXPECT_EQ(SW_Version_Comment(6), "SW_VERSION = 2.003");
}

}  // namespace

namespace {

// Every code and text of every model, written out as the product sheets give them,
// so that a slip in the table is caught here and not by a customer.
TEST(DeviceProfile, EachModelHoldsItsCodesAndTexts) {
  struct Row {
    int type, model;
    const char *sw, *description, *version, *doc, *hw, *title;
  };
  const Row rows[] = {
      {1, 58243, "SW58243", "M-Bus / DeviceNet Slave - Converter", "2.000", "MN58243", "HD58243",
       "Kelvra - Configurator SW58243 - M-Bus / DeviceNet Slave "},
      {2, 58254, "SW58254", "M-Bus / EtherNet/IP - Converter", "2.002", "MN58254", "HD58254",
       "Kelvra - Configurator SW58254 - M-Bus / EtherNet/IP "},
      {3, 58232, "SW58232", "M-Bus / PROFIBUS Slave - Converter", "3.007", "MN58232", "HD58232",
       "Kelvra - Configurator SW58232 - M-Bus / PROFIBUS Slave "},
      {4, 58287, "SW58287", "wM-Bus / M-Bus / EtherNet/IP - Converter", "1.001", "MN58287", "HD58287",
       "Kelvra - Configurator SW58287 - wM-Bus / M-Bus / EtherNet/IP "},
      {5, 58276, "SW58276", "wM-Bus / M-Bus / PROFINET - Converter", "1.002", "MN58276", "HD58276",
       "Kelvra - Configurator SW58276 - wM-Bus / M-Bus / PROFINET "},
      {6, 58221, "SW58221", "M-Bus / CANopen - Converter", "2.003", "MN58221", "HD58221",
       "Kelvra - Configurator SW58221 - M-Bus / CANopen "},
  };
  for (const Row& row : rows) {
    // The checks in the loop carry no message of their own, so the trace tells which type a
    // failure belongs to.
    SCOPED_TRACE(row.type);
    const Device_Model& m = Device_Model_Table(row.type);
    EXPECT_EQ(m.model, row.model);
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(m.sw_code, row.sw);
    EXPECT_STREQ(m.description, row.description);
    EXPECT_STREQ(m.version, row.version);
    EXPECT_STREQ(m.doc_code, row.doc);
    EXPECT_STREQ(m.hw_code, row.hw);
    EXPECT_STREQ(m.title, row.title);
    EXPECT_EQ(SW_Version_Comment(row.type), QStringLiteral("SW_VERSION = ") + QLatin1String(row.version));
  }
  // Any other value falls back to the first model.
  EXPECT_STREQ(Device_Model_Table(0).version, "2.000");
  // 0 and 7 lie just outside the valid range at either end, and both must give the row of type 1.
  EXPECT_STREQ(Device_Model_Table(7).sw_code, "SW58243");
}

}  // namespace
