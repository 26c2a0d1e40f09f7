#include "shell/logic/settings_file.h"

#include <gtest/gtest.h>

#include "platform/xml_document.h"
#include "shell/core/globals.h"
#include "shell/shell_fixture.h"

namespace {

const QByteArray kDemo_Settings =
    "<Conf_Settings><lastproj><projectname>Demo</projectname></lastproj><lastipadd><ipaddress>192.168.2.205"
    "</ipaddress><from_update>0</from_update></lastipadd><lastlang><language>English</language></"
    "lastlang><lastinternet><enable_internet>0"
    "</enable_internet><enable_update>0</enable_update><enable_jump_field_tables>0</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

class SettingsFile : public ::testing::Test {
 protected:
  Shell_Globals_Scope scope;
  Xml_Document document;

  void Write_File(const QByteArray& text) { scope.Temp().Write("Orvanto.xml", text); }
  void Scramble_Globals() {
    Active_Conf_Name = "stale";
    Active_Conf_Dir = "/stale";
    Last_IP_Address = "10.0.0.1";
    Cur_Language = "Italiano";
    Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Enable_Double_Click_Auto_Size = true;
  }
};

// A first run, no update run yet, writes the default address and says it
// came from no update.
TEST_F(SettingsFile, WritesExactlyTheEightValues) {
  Active_Conf_Name = "Demo";
  settings_file::Write(document);
  EXPECT_EQ(scope.Temp().Read("Orvanto.xml"), kDemo_Settings);
}

// The address of an update reads back whatever it is, the default included.
TEST_F(SettingsFile, WrittenValuesReadBack) {
  for (const char* address : {"10.1.2.3", "192.168.2.205"}) {
    SCOPED_TRACE(address);
    Active_Conf_Name = "Zählerwerk";
    Last_IP_Address = address;
    Cur_Language = "Deutsch";
    Enable_Internet = true;
    Enable_Update = Enable_Jump_Field_Tables = false;
    Enable_Double_Click_Auto_Size = true;
    settings_file::Write(document);
    Scramble_Globals();
    Enable_Internet = Enable_Double_Click_Auto_Size = false;
    settings_file::Read(document);
    EXPECT_EQ(Active_Conf_Name, "Zählerwerk");
    EXPECT_EQ(Last_IP_Address, address);
    EXPECT_EQ(Cur_Language, "Deutsch");
    EXPECT_TRUE(Enable_Internet);
    EXPECT_FALSE(Enable_Update);
    EXPECT_FALSE(Enable_Jump_Field_Tables);
    EXPECT_TRUE(Enable_Double_Click_Auto_Size);
  }
}

// A value of blanks alone is the user's value, not a missing one.
TEST_F(SettingsFile, BlankValuesReadBack) {
  for (const QString blank : {" ", "\t", "\n", "  \r\n"}) {
    SCOPED_TRACE(QString(blank).toUtf8().toHex().toStdString());
    Active_Conf_Name = blank;
    Last_IP_Address = blank;
    Cur_Language = blank;
    settings_file::Write(document);
    Scramble_Globals();
    settings_file::Read(document);
    EXPECT_EQ(Active_Conf_Name, blank);
    EXPECT_EQ(Last_IP_Address, blank);
    EXPECT_EQ(Cur_Language, blank);
  }
}

// The address is the user's last update's, whatever it is, when the file
// says it came from one. While none has run the default stands in the file and
// reads back as none: the update window then offers the configured gateway's.
// Files of older versions hold no `from_update`: there the default stood for
// "no update run yet" and any other address was one a ping answered.
TEST_F(SettingsFile, AddressOfAnUpdateIsToldFromTheDefault) {
  const struct {
    const char* read;       // `ipaddress` in the file
    const char* from;       // `from_update` in the file; nullptr: none (older versions)
    const char* address;    // Last_IP_Address once read
    const char* rewritten;  // `lastipadd` written back
  } rows[] = {
      {"192.168.2.205", nullptr, "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
      {"", nullptr, "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
      {"10.1.2.3", nullptr, "10.1.2.3", "<ipaddress>10.1.2.3</ipaddress><from_update>1</from_update>"},
      {"192.168.2.206", nullptr, "192.168.2.206", "<ipaddress>192.168.2.206</ipaddress><from_update>1</from_update>"},
      {" 192.168.2.205", nullptr, " 192.168.2.205",
       "<ipaddress> 192.168.2.205</ipaddress><from_update>1</from_update>"},
      {"192.168.2.205", "1", "192.168.2.205", "<ipaddress>192.168.2.205</ipaddress><from_update>1</from_update>"},
      {"10.1.2.3", "1", "10.1.2.3", "<ipaddress>10.1.2.3</ipaddress><from_update>1</from_update>"},
      {"192.168.2.205", "0", "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
      {"10.1.2.3", "0", "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
      {"192.168.2.205", "true", "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
      {"192.168.2.205", "", "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
      {"", "1", "", "<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.read) + " / " + (row.from ? row.from : "(none)"));
    QByteArray file = kDemo_Settings;
    file.replace("<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>",
                 QByteArray("<ipaddress>") + row.read + "</ipaddress>" +
                     (row.from ? QByteArray("<from_update>") + row.from + "</from_update>" : QByteArray()));
    Write_File(file);
    Scramble_Globals();
    settings_file::Read(document);
    EXPECT_EQ(Last_IP_Address, row.address);
    settings_file::Write(document);
    const QByteArray written = scope.Temp().Read("Orvanto.xml");
    EXPECT_TRUE(written.contains(QByteArray("<lastipadd>") + row.rewritten + "</lastipadd>")) << written.constData();
  }
}

TEST_F(SettingsFile, MissingOrBrokenFileGivesEveryDefault) {
  for (const char* content : {static_cast<const char*>(nullptr), "<Conf_Settings><lastproj>", "", "not xml"}) {
    if (content) Write_File(content);
    Scramble_Globals();
    settings_file::Read(document);
    EXPECT_TRUE(Active_Conf_Name.isEmpty());
    EXPECT_TRUE(Active_Conf_Dir.isEmpty());
    EXPECT_EQ(Last_IP_Address, "");  // no update run yet
    EXPECT_EQ(Cur_Language, "English");
    EXPECT_FALSE(Enable_Internet || Enable_Update || Enable_Jump_Field_Tables || Enable_Double_Click_Auto_Size);
  }
}

TEST_F(SettingsFile, EachValueFallsBackAlone) {
  // Another root name, a declaration, no lastinternet, a "true" that is not "1",
  // an empty address that stays empty and an element holding elements.
  Write_File(
      "<?xml version=\"1.0\"?><Other><lastlang><language><b>x</b></language></lastlang>"
      "<lastipadd><ipaddress/></lastipadd><lastproj><projectname>P1</projectname></lastproj></Other>");
  Scramble_Globals();
  settings_file::Read(document);
  EXPECT_EQ(Active_Conf_Name, "P1");
  EXPECT_EQ(Last_IP_Address, "");
  EXPECT_EQ(Cur_Language, "English");
  EXPECT_FALSE(Enable_Internet || Enable_Update || Enable_Jump_Field_Tables || Enable_Double_Click_Auto_Size);

  Write_File(
      "<Conf_Settings><lastinternet><enable_internet>true</enable_internet><enable_update>1</enable_update>"
      "<Double_Click_Auto_Size>1 </Double_Click_Auto_Size><enable_jump_field_tables>1</enable_jump_field_tables>"
      "</lastinternet></Conf_Settings>");
  Scramble_Globals();
  settings_file::Read(document);
  EXPECT_TRUE(Active_Conf_Name.isEmpty());
  EXPECT_EQ(Last_IP_Address, "");
  EXPECT_FALSE(Enable_Internet);
  EXPECT_TRUE(Enable_Update);
  EXPECT_TRUE(Enable_Jump_Field_Tables);
  EXPECT_FALSE(Enable_Double_Click_Auto_Size);
}

}  // namespace
