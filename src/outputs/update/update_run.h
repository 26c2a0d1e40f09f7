#pragma once
#include <QString>

#include "outputs/update/device_ping.h"
#include "outputs/update/updater_start.h"

// What the Update button does, apart from the window: the ping, the stored
// choices, the parameter file or command line, and the updater's run.
enum class Update_Run_Result {
  Ping_No_Answer,    // the device did not answer with data: warning, text 636
  Ping_Error,        // the ping itself failed (an address that is none): error, text 637
  Nothing_To_Start,  // a device type without a serial updater
  Start_Failed,      // the updater could not be started (also: the images in bin/ are not
                     // of one save, or the firmware file is missing): `error` says why
  Updater_Failed,    // the updater ended with an exit code other than 0: `exit_code`
  Done,              // the updater ran and ended with 0, or was left running at the limit
  Ready_To_Start     // prepared: `program` with `command_line` is to be started now
};

struct Update_Run_Outcome {
  Update_Run_Result result = Update_Run_Result::Done;
  int ping_res = 0;
  QString program;
  QString command_line;
  QString error;
  int exit_code = 0;
};

// What the window says when the updater ended with `exit_code`.
QString Updater_Failed_Text(const QString& program, int exit_code);

// The device address the window offers: that of the user's last update, as
// long as it is one (Split_IP_Address accepts it); otherwise the gateway's
// address held by the active configuration's ParGen.xml (`par_gen_path`) for
// `device_type`, when it holds a whole one; otherwise kDefault_IP_Address.
QString Offered_Device_Address(const QString& last_ip_address, const QString& par_gen_path, int device_type);

// Both first check that the images in the active configuration's bin/
// belong together (Bank_Files_Mismatch) and, when the option writes the
// firmware, that its file lies in Dir_Master; when not, nothing is sent or
// started and `error` says why. All went well when the result is
// Ready_To_Start: the updater is to be started, and Finish_Update gives the
// outcome once its run is known.
//
// Over Ethernet: pings `ip_address`; only when that succeeds stores the
// address, option and read-back state in the globals and writes
// Ethernet_Update.xml beside the program (throws File_Write_Error when it
// cannot); the updater is Ethernet_Update.exe.
Update_Run_Outcome Prepare_Ethernet_Update(Echo_Client& echo, const Ping_Clock& clock, const QString& ip_address,
                                           int option, bool read_back);

// Through the serial port or USB: stores the option and read-back state; the
// updater is the device type's serial one on the port `port_name` ("COM3"),
// which the command line names by its device path.
Update_Run_Outcome Prepare_Serial_Update(const QString& port_name, int option, bool read_back);

// The outcome of a prepared update once its updater's run is known.
void Finish_Update(Update_Run_Outcome& outcome, const Updater_Start_Result& run);

// Prepare, then start the updater and wait for it to end.
Update_Run_Outcome Run_Ethernet_Update(Echo_Client& echo, const Ping_Clock& clock, const QString& ip_address,
                                       int option, bool read_back);
Update_Run_Outcome Run_Serial_Update(const QString& port_name, int option, bool read_back);
