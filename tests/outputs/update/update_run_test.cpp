#include "outputs/update/update_run.h"

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>

#include "editors/files/par_gen_settings.h"
#include "outputs/update/update_fixture.h"
#include "outputs/update/updater_start.h"
#include "support/temp_dir.h"

namespace {

// Each reading moves the clock on by 100 and the pause does nothing, so a time limit is reached
// after a number of readings instead of real waiting: the third reading gives 300. The lambda
// holds a reference to `now`, which must therefore outlive the run.
Ping_Clock Fast_Clock(int64_t& now) {
  return {[&now] { return now += 100; }, [] {}};
}

// Each row breaks one condition for starting a program, and the error must quote the full path as
// well as the reason. The folder row relies on MASTER being there once the scope is made.
TEST(StartUpdater, ReportsWhyAnUpdaterCannotRun) {
  Update_Scope scope(6);
  const QString folder = scope.Temp().File("MASTER");
  // Write leaves the execute permission off, which is just what this row needs; a script meant to
  // run has to be given it afterwards.
  const QString not_executable = scope.Temp().Write("Plain.exe", "#!/bin/sh\n");
  const struct {
    QString program;
    const char* reason;
  } rows[] = {{scope.Temp().File("Ethernet_Update.exe"), "the file does not exist"},
              {not_executable, "the file is not executable"},
              {folder, "it is a folder"}};
  for (const auto& row : rows) {
    const Updater_Start_Result result = Start_Updater(row.program, QString(), 0);
    EXPECT_FALSE(result.started) << row.reason;
    EXPECT_TRUE(result.error.contains("\"" + row.program + "\"")) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(row.reason)) << result.error.toStdString();
  }
}

// The second argument of Stand_In is how many seconds the program runs, so a call that returned
// right after the start would fail the time check.
TEST(StartUpdater, WaitsForTheUpdaterToEnd) {
  Update_Scope scope(6);
  const QString program = scope.Stand_In("Ethernet_Update.exe", 1);
  const auto start = std::chrono::steady_clock::now();
  const Updater_Start_Result result = Start_Updater(program, "A \"B C\"", 0);
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.ended);
  EXPECT_TRUE(result.error.isEmpty());
  // The bound lies a little under the full second, to leave room for timer rounding.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  // The quotes group words and are then dropped: A "B C" arrives as two arguments, not three.
  EXPECT_EQ(scope.Arguments(), QStringList({"A", "B C"}));
}

// The updater's exit status comes back: its code, or 128 plus the signal that
// ended it; any code but 0 makes the run a failure that names it.
TEST(StartUpdater, GivesTheExitCode) {
  // The last row ends the shell with signal 9, so the expected code is 128 + 9 = 137.
  const struct {
    const char* body;
    int exit_code;
  } rows[] = {{"exit 0\n", 0}, {"exit 2\n", 2}, {"exit 255\n", 255}, {"kill -9 $$\n", 137}};
  for (const auto& row : rows) {
    Update_Scope scope(6);
    const QString program = scope.Temp().Write("Ethernet_Update.exe", QByteArray("#!/bin/sh\n") + row.body);
    // Without the execute permission Start_Updater would refuse the script and there would be no
    // exit code to compare.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const Updater_Start_Result result = Start_Updater(program, QString(), 0);
    EXPECT_TRUE(result.ended) << row.body;
    EXPECT_EQ(result.exit_code, row.exit_code) << row.body;

    // The same script now runs a second time, through the whole Ethernet run, which has to carry
    // the updater's code into its own outcome.
    Scripted_Echo echo;
    echo.otherwise = Echo_Outcome::Reply_With_Data;
    int64_t now = 0;
    const Update_Run_Outcome outcome = Run_Ethernet_Update(echo, Fast_Clock(now), "10.1.1.1", 2, true);
    EXPECT_EQ(outcome.result, row.exit_code == 0 ? Update_Run_Result::Done : Update_Run_Result::Updater_Failed)
        << row.body;
    EXPECT_EQ(outcome.exit_code, row.exit_code) << row.body;
  }
}

// Without a last address the window offers the one the settings window wrote
// for the device type; an older type-3 file's IP_1..IP_4 serve, as a whole,
// where Eth_IP1..4 are not all there. A part missing from both, or a type whose
// file holds no address (1), offers the default.
TEST(EthernetUpdateRun, OffersTheAddressTheSettingsWindowWroteForEveryType) {
  // Types 2, 3, 4 and 6 take Eth_IP, type 5 takes PROFINET_IP, and type 1 gets the default even
  // though both addresses are set in the same settings.
  Temp_Dir dir;
  Par_Gen_Settings settings;
  settings.Eth_IP = {"10", "1", "2", "3"};
  settings.PROFINET_IP = {"172", "16", "0", "9"};
  const std::pair<int, const char*> rows[] = {{1, "192.168.2.205"}, {2, "10.1.2.3"},   {3, "10.1.2.3"},
                                              {4, "10.1.2.3"}, {5, "172.16.0.9"}, {6, "10.1.2.3"}};
  for (const auto& [type, expected] : rows) {
    const QString path = dir.File(QStringLiteral("ParGen-%1.xml").arg(type));
    Write_Par_Gen(path, settings, type);
    EXPECT_EQ(Offered_Device_Address(QString(), path, type), QString::fromLatin1(expected)) << type;
    // A last address wins over whatever the file holds, for type 1 as well.
    EXPECT_EQ(Offered_Device_Address(QStringLiteral("10.9.9.9"), path, type), QStringLiteral("10.9.9.9")) << type;
  }
  const QString old = dir.Write("old.xml",
                                "<Par_Gen><IP_1>10</IP_1><IP_2>0</IP_2><IP_3>0</IP_3><IP_4>7</IP_4>"
                                "<Eth_IP4>9</Eth_IP4></Par_Gen>");
  EXPECT_EQ(Offered_Device_Address(QString(), old, 3), QStringLiteral("10.0.0.7"));
  // The other types do not fall back on IP_1..IP_4, and a lone Eth_IP4 does not make an address.
  for (int type : {1, 2, 4, 5, 6})
    EXPECT_EQ(Offered_Device_Address(QString(), old, type), QStringLiteral("192.168.2.205")) << type;
}

TEST(EthernetUpdateRun, FailedPingWritesNothingAndKeepsTheChoices) {
  // The echo gives out `answers` first and `otherwise` from then on. In ping_res, 1 means the last
  // request was answered and 2 that it was not; an error leaves the value alone, so a failure on
  // the very first request leaves 0.
  const struct {
    std::deque<Echo_Outcome> answers;
    Echo_Outcome otherwise;
    Update_Run_Result expected;
    int ping_res;
  } rows[] = {
      {{}, Echo_Outcome::Reply_Without_Data, Update_Run_Result::Ping_No_Answer, 2},
      {{}, Echo_Outcome::Failed, Update_Run_Result::Ping_Error, 0},
      // One reply, then silence: the last request decides.
      {{Echo_Outcome::Reply_With_Data}, Echo_Outcome::Reply_Without_Data, Update_Run_Result::Ping_No_Answer, 2},
      // Replies, then an error: ping_res stays as it stood.
      {{Echo_Outcome::Reply_With_Data}, Echo_Outcome::Failed, Update_Run_Result::Ping_Error, 1},
  };
  for (const auto& row : rows) {
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 0);
    Last_IP_Address = "10.0.0.1";
    Update_Option_Index = 0;
    Scripted_Echo echo;
    echo.answers = row.answers;
    echo.otherwise = row.otherwise;
    int64_t now = 0;
    const Update_Run_Outcome outcome = Run_Ethernet_Update(echo, Fast_Clock(now), "192.168.2.9", 2, false);
    EXPECT_EQ(outcome.result, row.expected);
    EXPECT_EQ(outcome.ping_res, row.ping_res);
    EXPECT_EQ(Last_IP_Address, "10.0.0.1");
    EXPECT_EQ(Update_Option_Index, 0);
    EXPECT_FALSE(QFile::exists(scope.Temp().File("Ethernet_Update.xml")));
    EXPECT_FALSE(scope.Started());
  }
}

TEST(EthernetUpdateRun, SuccessfulPingWritesTheFileAndRunsTheUpdater) {
  Update_Scope scope(4);
  scope.Stand_In("Ethernet_Update.exe", 0);
  Scripted_Echo echo;
  echo.otherwise = Echo_Outcome::Reply_With_Data;
  int64_t now = 0;
  const Update_Run_Outcome outcome = Run_Ethernet_Update(echo, Fast_Clock(now), "10.1.2.3", 1, false);
  EXPECT_EQ(outcome.result, Update_Run_Result::Done);
  // One reply does not end the ping: under this clock two requests go out before the run moves on.
  EXPECT_EQ(echo.hosts, QStringList({"10.1.2.3", "10.1.2.3"}));
  EXPECT_EQ(Last_IP_Address, "10.1.2.3");
  EXPECT_EQ(Update_Option_Index, 1);
  EXPECT_FALSE(Update_Read_Back);
  const QString file = QString::fromUtf8(scope.Temp().Read("Ethernet_Update.xml"));
  EXPECT_TRUE(
      file.startsWith("<Ethernet_Update><Version>1000</Version><Title>Kelvra - SW58287 Ethernet Update</Title>"
                      "<IP_Address_Dev>10.1.2.3</IP_Address_Dev>"));
  EXPECT_TRUE(file.contains("<Protection>0x1A2</Protection><Protection>0x1A3</Protection>"));
  EXPECT_TRUE(file.contains("<Ope_FileName>" + Dir_Master + "/Sim58287.sim</Ope_FileName>"));
  // Option 1 writes the firmware alone, hence a single operation.
  EXPECT_EQ(file.count("<Operation>"), 1);
  EXPECT_TRUE(scope.Started());
  // This updater is started without arguments; what it has to do is in the parameter file.
  EXPECT_TRUE(scope.Arguments().isEmpty());
}

TEST(EthernetUpdateRun, MissingUpdaterIsAFailureAfterTheFileIsWritten) {
  Update_Scope scope(6);
  Scripted_Echo echo;
  echo.otherwise = Echo_Outcome::Reply_With_Data;
  int64_t now = 0;
  const Update_Run_Outcome outcome = Run_Ethernet_Update(echo, Fast_Clock(now), "10.1.2.3", 0, true);
  EXPECT_EQ(outcome.result, Update_Run_Result::Start_Failed);
  EXPECT_TRUE(outcome.error.contains(scope.Temp().File("Ethernet_Update.exe")));
  EXPECT_TRUE(QFile::exists(scope.Temp().File("Ethernet_Update.xml")));
}

// A failed write comes as an exception and not as an outcome, so a caller of Run_Ethernet_Update
// has to catch it.
TEST(EthernetUpdateRun, UnwritableParameterFileThrowsAndStartsNothing) {
  Update_Scope scope(6);
  scope.Stand_In("Ethernet_Update.exe", 0);
  QDir().mkpath(scope.Temp().File("Ethernet_Update.xml/blocked"));  // a folder where the file goes
  Scripted_Echo echo;
  echo.otherwise = Echo_Outcome::Reply_With_Data;
  int64_t now = 0;
  EXPECT_THROW(Run_Ethernet_Update(echo, Fast_Clock(now), "10.1.2.3", 0, true), std::exception);
  EXPECT_FALSE(scope.Started());
}

// The updater would stop on a firmware file that is not there: the run says
// so before it pings, writes or starts anything; an update of the
// configuration alone does not need the file.
TEST(UpdateRun, MissingFirmwareFileIsSaidBeforeAnythingStarts) {
  // Options 0 and 1 include the firmware and are refused; option 2 goes ahead without it. The case
  // of the names counts, as Sim and sim are different files on a case-sensitive file system.
  const struct {
    int type;
    const char* firmware;
    bool serial;
    int option;
    bool refused;
  } rows[] = {
      {6, "Sim58221.sim", false, 0, true},  {6, "Sim58221.sim", false, 1, true},
      {6, "Sim58221.sim", false, 2, false}, {2, "Sim58254_B209.sim", false, 0, true},
      {4, "Sim58287.sim", false, 1, true},  {1, "sim58243.sim", true, 0, true},
      {1, "sim58243.sim", true, 2, false},  {3, "sim58232.sim", true, 1, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.firmware) + " option " + std::to_string(row.option));
    Update_Scope scope(row.type);
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    scope.Temp().Write("dev/ttyS0", "");
    // The updater is in place for every row, so a Start_Failed here can only come from the
    // firmware file.
    scope.Stand_In(
        row.serial ? (row.type == 1 ? "Ser_58243_Update.exe" : "Ser_58232_Update.exe") : "Ethernet_Update.exe", 0);
    // The removal must succeed: it proves that the scope had put a file of exactly this name
    // there, and that the row tests its absence.
    ASSERT_TRUE(QFile::remove(Dir_Master + "/" + row.firmware));
    Scripted_Echo echo;
    echo.otherwise = Echo_Outcome::Reply_With_Data;
    int64_t now = 0;
    const Update_Run_Outcome outcome = row.serial
                                           ? Run_Serial_Update("COM1", row.option, true)
                                           : Run_Ethernet_Update(echo, Fast_Clock(now), "10.1.2.3", row.option, true);
    if (!row.refused) {
      EXPECT_EQ(outcome.result, Update_Run_Result::Done) << outcome.error.toStdString();
      EXPECT_TRUE(scope.Started());
      continue;
    }
    EXPECT_EQ(outcome.result, Update_Run_Result::Start_Failed);
    EXPECT_TRUE(outcome.error.contains(QString("\"") + row.firmware + "\"")) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(Dir_Master)) << outcome.error.toStdString();
    // This check has force for the Ethernet rows; a serial run is never handed the echo.
    EXPECT_TRUE(echo.hosts.isEmpty()) << "nothing is sent to the device";
    EXPECT_FALSE(QFile::exists(scope.Temp().File("Ethernet_Update.xml")));
    EXPECT_FALSE(scope.Started());
  }
}

TEST(SerialUpdateRun, CommandLinePerTypeNamesThePortByItsDevice) {
  // The words after the port follow the choices: FW and PW for the parts the option writes, FR and
  // PR for reading those parts back, NO for the rest. Option 1 with read back gives FW FR NO NO.
  // For type 3, Hardware_Type picks both the program and the firmware file.
  const struct {
    int type;
    const char* par_gen;  // nullptr: no ParGen.xml
    const char* port;
    int option;
    bool read_back;
    const char* program;
    const char* first_words;
    const char* firmware;
  } rows[] = {
      {1, nullptr, "COM3", 2, false, "Ser_58243_Update.exe", "ttyS2 NO NO PW NO", "sim58243.sim"},
      {1, nullptr, "COM66", 0, true, "Ser_58243_Update.exe", "ttyUSB1 FW FR PW PR", "sim58243.sim"},
      {3, "<Par_Gen><Hardware_Type>1</Hardware_Type></Par_Gen>", "COM3", 1, true, "USB_58232_Update.exe",
       "ttyS2 FW FR NO NO", "sim58232-B2.sim"},
      {3, "<Par_Gen><Hardware_Type>0</Hardware_Type></Par_Gen>", "COM3", 1, false, "Ser_58232_Update.exe",
       "ttyS2 FW NO NO NO", "sim58232.sim"},
  };
  for (const auto& row : rows) {
    Update_Scope scope(row.type);
    // This test writes no port files into the folder, so the device follows from the number alone:
    // COM3 is ttyS2 and COM66 is ttyUSB1.
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    // The odd case of the file name is deliberate input: the run has to find the file all the
    // same, or the Hardware_Type 1 row would not get its USB updater.
    if (row.par_gen) scope.Temp().Write("PROJECTS/Plant/pargen.XML", row.par_gen);
    // Only the expected program exists, so choosing another one would end in Start_Failed.
    scope.Stand_In(row.program, 0);
    const Update_Run_Outcome outcome = Run_Serial_Update(row.port, row.option, row.read_back);
    EXPECT_EQ(outcome.result, Update_Run_Result::Done) << row.program;
    EXPECT_EQ(outcome.program, scope.Temp().File(row.program));
    const QString dev = scope.Temp().File("dev") + "/";
    QStringList words = QString::fromLatin1(row.first_words).split(' ');
    words[0] = dev + words[0];
    // Both paths are quoted in the command line, so a blank in a folder name does not split them;
    // the updater receives them without the quotes.
    EXPECT_EQ(outcome.command_line,
              words.join(' ') + " \"" + Dir_Master + "/" + row.firmware + "\" \"" + Active_Conf_Dir + "/bin/\"");
    EXPECT_EQ(scope.Arguments(), words + QStringList({Dir_Master + "/" + row.firmware, Active_Conf_Dir + "/bin/"}));
    EXPECT_EQ(Update_Option_Index, row.option);
    EXPECT_EQ(Update_Read_Back, row.read_back);
  }
}

// Nothing_To_Start is kept apart from Start_Failed: type 6 has no serial updater, so there is no
// program to report as absent.
TEST(SerialUpdateRun, TypesWithoutASerialUpdaterStartNothing) {
  Update_Scope scope(6);
  EXPECT_EQ(Run_Serial_Update("COM1", 0, true).result, Update_Run_Result::Nothing_To_Start);
}

}  // namespace
