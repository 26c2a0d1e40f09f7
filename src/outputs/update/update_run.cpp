/*
 * Takes an update from the chosen port or address to the end of the external updater. A prepare
 * function checks the images and firmware files, fills an Update_Run_Outcome and marks it
 * Ready_To_Start; other results end the run there. Run then starts the program, and Finish_Update
 * turns the way it ended into the final result. Folders and device type come from program globals,
 * and preparing also stores the user's choices in globals. A separate path picks the address to
 * offer for the device.
 */
#include "outputs/update/update_run.h"

#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "outputs/compiler/image_compiler.h"
#include "outputs/update/update_parameters.h"
#include "outputs/update/updater_start.h"
#include "platform/file_resolver.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/core/gateway_address_elements.h"
#include "shell/core/globals.h"
#include "shell/logic/com_ports.h"
#include "shell/logic/ip_address.h"

namespace {

// Reads the globals at the moment of the call, so the folders and the device type must already be
// set.
Update_Request Request(const QString& ip_address, int option, bool read_back) {
  Update_Request request;
  request.device_type = Device_Type();
  request.ip_address = ip_address;
  request.option = option;
  request.read_back = read_back;
  request.dir_master = Dir_Master;
  request.active_conf_dir = Active_Conf_Dir;
  return request;
}

// Starts the prepared updater and waits for it.
Update_Run_Outcome Run(Update_Run_Outcome outcome) {
  // A preparation that stopped early passes through unchanged, keeping its own result and error
  // for display.
  if (outcome.result == Update_Run_Result::Ready_To_Start)
    Finish_Update(outcome, Start_Updater(outcome.program, outcome.command_line, 0));
  return outcome;
}

// Images of two different saves must never reach the device together.
bool Images_Belong_Together(Update_Run_Outcome& outcome) {
  outcome.error = Bank_Files_Mismatch(Active_Conf_Dir);
  if (outcome.error.isEmpty()) return true;
  outcome.result = Update_Run_Result::Start_Failed;
  return false;
}

// The updater would stop on a firmware file that is not there and the
// program would hear nothing of it: said here, before anything is sent.
bool Firmware_Present(Update_Run_Outcome& outcome, const QStringList& files) {
  for (const QString& file : files) {
    // isFile is also false for a folder of that name. The first missing file ends the check, so
    // the message names just one.
    if (QFileInfo(file).isFile()) continue;
    outcome.error = QStringLiteral(
                        "The firmware file \"%1\" does not exist in the folder \"%2\": the update was "
                        "not started.")
                        .arg(QFileInfo(file).fileName(), QFileInfo(file).path());
    outcome.result = Update_Run_Result::Start_Failed;
    return false;
  }
  return true;
}

// Has to agree with the options for which Operations and Update_Options write firmware.
bool Writes_Firmware(int option) { return option == 0 || option == 1; }

// "COM3" -> the device behind COM 3; empty when the text names no port.
QString Port_Device_Path(const QString& port_name) {
  // The digits after the prefix are converted: "COM3" gives 3, while "COM" alone or "COMx" fails
  // the conversion and gives an empty path.
  if (!port_name.startsWith(QLatin1String("COM"))) return {};
  bool ok = false;
  const int number = port_name.mid(3).toInt(&ok);
  return ok ? com_ports::Device_Path(number) : QString();
}

bool Is_IP_Address(const QString& text) {
  QString parts[4];
  return !text.isEmpty() && Split_IP_Address(text, parts[0], parts[1], parts[2], parts[3]);
}

// The gateway's own address in the configuration's ParGen.xml, when it holds a
// whole one; empty otherwise.
QString Configured_Device_Address(const QString& par_gen_path, int device_type) {
  const int code = Get_XML_Code_Dev(device_type);
  const QString file = file_resolver::Resolve_Path(par_gen_path);
  // A device code without address elements, an empty path or a missing file ends here, before
  // anything is parsed.
  if (Gateway_Address_Elements(code, 1).isEmpty() || par_gen_path.isEmpty() || !QFileInfo::exists(file)) return {};
  try {
    Xml_Document xml;
    xml.Load_File(file);
    const std::array<Xml_Node, 4> elements = Gateway_Address_Nodes(xml.Root(), code);
    std::array<QString, 4> texts;
    for (size_t i = 0; i < 4; ++i) {
      // An address is used whole or not at all: one missing element out of four discards the rest.
      if (elements[i].Is_Null()) return {};
      texts[i] = elements[i].Text();
    }
    // Read as the address fields are read when the update starts.
    return IP_Address_Of_Parts(texts).value_or(QString());
  } catch (const std::exception&) {
    return {};  // an unreadable file offers nothing
  }
}

}  // namespace

// The exit code counts only when the updater is known to have ended; one that started without a
// reported end gives Done.
void Finish_Update(Update_Run_Outcome& outcome, const Updater_Start_Result& run) {
  if (!run.started) {
    outcome.result = Update_Run_Result::Start_Failed;
    outcome.error = run.error;
    return;
  }
  // An updater that failed must not pass for a device that was updated.
  if (run.ended && run.exit_code != 0) {
    outcome.result = Update_Run_Result::Updater_Failed;
    outcome.exit_code = run.exit_code;
    return;
  }
  outcome.result = Update_Run_Result::Done;
}

QString Updater_Failed_Text(const QString& program, int exit_code) {
  return QStringLiteral(
             "The update program \"%1\" ended with exit code %2: the device may not have been updated. "
             "See what the update program said, then update again.")
      .arg(QFileInfo(program).fileName())
      .arg(exit_code);
}

// The last address used wins if it still splits into four parts, then the one in the
// configuration, then the default, so the window has an address to offer even on first use.
QString Offered_Device_Address(const QString& last_ip_address, const QString& par_gen_path, int device_type) {
  if (Is_IP_Address(last_ip_address)) return last_ip_address;
  const QString configured = Configured_Device_Address(par_gen_path, device_type);
  return configured.isEmpty() ? kDefault_IP_Address : configured;
}

// The local checks come before the ping, so a bad image set or a missing firmware file is reported
// without contacting the device. The globals change only after a successful ping, which keeps an
// address that did not answer from being offered next time.
Update_Run_Outcome Prepare_Ethernet_Update(Echo_Client& echo, const Ping_Clock& clock, const QString& ip_address,
                                           int option, bool read_back) {
  Update_Run_Outcome outcome;
  if (!Images_Belong_Together(outcome)) return outcome;
  if (!Firmware_Present(outcome, Ethernet_Firmware_Files(Request(ip_address, option, read_back)))) return outcome;
  const Ping_Outcome ping = Send_Ping(echo, ip_address, clock);
  outcome.ping_res = ping.ping_res;
  if (!ping.success) {
    // A ping_res of 2 means the last echo brought no data. With 0 or 1 an echo itself failed, for
    // example on the second try after a first good reply.
    outcome.result = ping.ping_res == 2 ? Update_Run_Result::Ping_No_Answer : Update_Run_Result::Ping_Error;
    return outcome;
  }
  Last_IP_Address = ip_address;
  Update_Option_Index = option;
  Update_Read_Back = read_back;
  // Must precede Ready_To_Start, because the Ethernet updater gets its settings from this file and
  // not from the command line, which stays empty. A write error leaves as an exception, after the
  // choices above were stored.
  Compile_XML_Parameter(Dir_Program, Request(ip_address, option, read_back));
  outcome.program = Dir_Program + QStringLiteral("/Ethernet_Update.exe");
  outcome.result = Update_Run_Result::Ready_To_Start;
  return outcome;
}

// Sends no ping, and stores the choices before the command is built, so they are kept even when
// the device type has nothing to start.
Update_Run_Outcome Prepare_Serial_Update(const QString& port_name, int option, bool read_back) {
  Update_Run_Outcome outcome;
  if (!Images_Belong_Together(outcome)) return outcome;
  Update_Option_Index = option;
  Update_Read_Back = read_back;
  // Only type 3 has two kinds of hardware to tell apart, so the configuration file is not read for
  // other types.
  const int hardware_type = Device_Type() == 3 ? Select_Hard_Type_232(file_resolver::Resolve_Path(Path_ParGen_XML)) : 0;
  const std::optional<Serial_Update_Command> command = Build_Serial_Update_Command_For_Device(
      Request(QString(), option, read_back), Dir_Program, Port_Device_Path(port_name), hardware_type);
  if (!command) {
    outcome.result = Update_Run_Result::Nothing_To_Start;
    return outcome;
  }
  // The command names a firmware file for each option, but its absence matters only when firmware
  // is to be written.
  if (Writes_Firmware(option) && !Firmware_Present(outcome, {command->firmware})) return outcome;
  outcome.program = command->program;
  outcome.command_line = command->command_line;
  outcome.result = Update_Run_Result::Ready_To_Start;
  return outcome;
}

Update_Run_Outcome Run_Ethernet_Update(Echo_Client& echo, const Ping_Clock& clock, const QString& ip_address,
                                       int option, bool read_back) {
  return Run(Prepare_Ethernet_Update(echo, clock, ip_address, option, read_back));
}

Update_Run_Outcome Run_Serial_Update(const QString& port_name, int option, bool read_back) {
  return Run(Prepare_Serial_Update(port_name, option, read_back));
}
