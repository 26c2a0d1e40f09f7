// Ethernet_Update.xml, the updater's parameter file (no declaration, values as
// element text), in this order under the root Ethernet_Update:
//   Version "1000", Title, IP_Address_Dev, Application_Port "10000",
//   Boot_Port "2008", Boot_Port_Sec "2007", Address_Protection "0x78000",
//   Protections/Protection..., Operations/Operation...
// Each Operation lists its protection, boot/app jumps, ports, the file and its
// start address, bank type, read-back, CSS write, optional internal-data write
// (Ope_Write_Internal_Data .. Ope_WID_Data) and Ope_GoToApp_After.
#include "outputs/update/update_parameters.h"

#include <QFileInfo>
#include <vector>

#include "editors/files/writable_text.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"

namespace {

struct Internal_Data {
  QString write;
  QString data;
};

// One Operation element before it is written out. The firmware flag decides the bank type and CSS
// values and whether the file is listed by Ethernet_Firmware_Files. Without internal_data its four
// elements are left out altogether, whereas an empty data string still writes them.
struct Operation {
  QString protection;
  QString file_name;
  QString start_address;
  bool firmware = false;
  std::optional<Internal_Data> internal_data;
  QString go_to_app_after;
};

// For types outside 3 to 6, Operations names protections from the default list again ("0x69, 0xD9"
// and "0x19C"), so the two places have to change together.
QStringList Protections(int type) {
  switch (type) {
    case 6:
      return {"0x1DF"};
    case 5:
      return {"0x1BC", "0x1BD"};
    case 4:
      return {"0x1A2", "0x1A3"};
    case 3:
      return {"0x1A0"};
    default:
      return {"0x69", "0xD9", "0x19C"};
  }
}

// The names begin with a slash because they are appended directly to dir_master.
QString Firmware_File(int type) {
  switch (type) {
    case 6:
      return "/Sim58221.sim";
    case 3:
      return "/Sim58232K.sim";
    case 4:
      return "/Sim58287.sim";
    case 5:
      return "/Sim58276.sim";
    default:
      return "/Sim58254.sim";
  }
}

// Single source for both the XML and the list of firmware files checked beforehand, so a firmware
// file added here is covered by both. Firmware comes before configuration. An option other than 0,
// 1 or 2 gives an empty list.
std::vector<Operation> Operations(const Update_Request& r) {
  const bool firmware = r.option == 0 || r.option == 1;
  const bool configuration = r.option == 0 || r.option == 2;
  // With option 1 nothing follows the firmware, so its own operation carries the jump to the
  // application. With option 0 the jump waits for the configuration images: type 6 then gives "0"
  // for the firmware, "0" for bank2.bin and "1" for bank1.bin.
  const QString go_after_firmware = r.option == 1 ? "1" : "0";
  const QString bin = r.active_conf_dir + "/bin/";
  const Internal_Data firmware_data{"0", ""};
  std::vector<Operation> ops;
  if (r.device_type >= 3 && r.device_type <= 6) {
    if (firmware)
      ops.push_back(
          {"", r.dir_master + Firmware_File(r.device_type), "0x8000", true, firmware_data, go_after_firmware});
    if (configuration) {
      ops.push_back({"", bin + "bank2.bin", "0x50800", false, std::nullopt, "0"});
      // Types 3 and 6 still get the internal-data elements with the same data, but with the write
      // switched off by "0".
      const QString write = (r.device_type == 4 || r.device_type == 5) ? "1" : "0";
      ops.push_back({"", bin + "bank1.bin", "0x68000", false, Internal_Data{write, "0x00, 0x00, 0x00, 0x01"}, "1"});
    }
    return ops;
  }
  // The remaining types get one firmware file per protection group, and each operation names the
  // group it is meant for.
  if (firmware) {
    ops.push_back({"0x69, 0xD9", r.dir_master + "/Sim58254.sim", "0x8000", true, firmware_data, go_after_firmware});
    ops.push_back({"0x19C", r.dir_master + "/Sim58254_B209.sim", "0x8000", true, firmware_data, go_after_firmware});
  }
  // The jump is set on the last image of each group: bank.bin alone for "0x69, 0xD9", and
  // bank2.bin after bank1.bin for "0x19C". The order of the last two therefore matters, and it is
  // the reverse of the order used for types 3 to 6.
  if (configuration) {
    ops.push_back({"0x69, 0xD9", bin + "bank.bin", "0x50000", false, std::nullopt, "1"});
    ops.push_back({"0x19C", bin + "bank1.bin", "0x68000", false, std::nullopt, "0"});
    ops.push_back({"0x19C", bin + "bank2.bin", "0x50800", false, std::nullopt, "1"});
  }
  return ops;
}

void Add(Xml_Node parent, const char* name, const QString& value) {
  parent.Add_Child(QString::fromLatin1(name)).Set_Text(value);
}

// The range is tested first so that the model table is asked only for types 1 to 6; other types
// get a title without a code.
QString Title(int type) {
  if (type < 1 || type > 6) return "Kelvra - Ethernet Update";
  return "Kelvra - " + QString::fromLatin1(Device_Model_Table(type).sw_code) + " Ethernet Update";
}

}  // namespace

QStringList Ethernet_Firmware_Files(const Update_Request& r) {
  QStringList files;
  for (const Operation& op : Operations(r))
    if (op.firmware) files << op.file_name;
  return files;
}

// Elements are added in the order in which they appear in the file, so moving a call moves its
// element. The root holds the values common to the whole update, and Operations supplies what
// differs from one image to the next.
void Build_Ethernet_Update(Xml_Document& doc, const Update_Request& r) {
  doc.Clear();
  Xml_Node root = doc.Add_Root("Ethernet_Update");
  Add(root, "Version", "1000");
  Add(root, "Title", Title(r.device_type));
  Add(root, "IP_Address_Dev", r.ip_address);
  Add(root, "Application_Port", "10000");
  Add(root, "Boot_Port", "2008");
  Add(root, "Boot_Port_Sec", "2007");
  Add(root, "Address_Protection", "0x78000");
  Xml_Node protections = root.Add_Child("Protections");
  for (const QString& p : Protections(r.device_type)) Add(protections, "Protection", p);
  Xml_Node operations = root.Add_Child("Operations");
  for (const Operation& op : Operations(r)) {
    Xml_Node o = operations.Add_Child("Operation");
    Add(o, "Ope_Protection_Enabled", op.protection);
    Add(o, "Ope_GoToBoot_Before", "0");
    Add(o, "Ope_GoToApp_Before", "0");
    // Left empty in each operation; the address the user typed is written once, as IP_Address_Dev
    // under the root.
    Add(o, "Ope_IP_Address", "");
    Add(o, "Ope_Port", "2008");
    Add(o, "Ope_Port_Sec", "2007");
    Add(o, "Ope_Erase_Memory", "0");
    Add(o, "Ope_FileName", op.file_name);
    Add(o, "Ope_Start_Address", op.start_address);
    Add(o, "Ope_Memory_Type", "0");
    Add(o, "Ope_Bank_Type", op.firmware ? "1" : "2");
    Add(o, "Ope_Read_Back", r.read_back ? "1" : "0");
    Add(o, "Ope_Write_CSS", op.firmware ? "1" : "0");
    // The address is written for configuration images too, although Ope_Write_CSS is "0" for them.
    Add(o, "Ope_Address_CSS", op.firmware ? "0x78100" : "0x50100");
    Add(o, "Ope_Command_CSS", "0x0B");
    if (op.internal_data) {
      Add(o, "Ope_Write_Internal_Data", op.internal_data->write);
      Add(o, "Ope_WID_Address", "0x78200");
      Add(o, "Ope_WID_Command", "0x0B");
      Add(o, "Ope_WID_Data", op.internal_data->data);
    }
    Add(o, "Ope_GoToApp_After", op.go_to_app_after);
  }
}

// The tree is completed and checked in memory before saving, so an exception from either step
// leaves a file from an earlier update untouched.
void Compile_XML_Parameter(const QString& dir_program, const Update_Request& request) {
  Xml_Document doc;
  Build_Ethernet_Update(doc, request);
  const QString path = dir_program + "/Ethernet_Update.xml";
  // The file names carry the folders' names, which may hold a character no XML
  // reader takes: such a file is never written.
  Check_Writable_Text(doc, path);
  doc.Save(path);
}

// Gives four tokens, each followed by a space; Serial_Command relies on the last space to separate
// them from the quoted firmware path. Option 1 with read-back gives "FW FR NO NO ", and option 2
// without it gives "NO NO PW NO ". Values other than 1 and 2 are treated as option 0.
QString Update_Options(int option, bool read_back) {
  const QString fr = read_back ? "FR " : "NO ";
  const QString pr = read_back ? "PR " : "NO ";
  switch (option) {
    case 1:
      return "FW " + fr + "NO " + "NO ";
    case 2:
      // The first operand has to be a QString, since two string literals cannot be joined with +.
      return QString("NO ") + "NO " + "PW " + pr;
    default:
      return "FW " + fr + "PW " + pr;
  }
}

namespace {

// `port` is the command line's first word as the updater reads it.
std::optional<Serial_Update_Command> Serial_Command(const Update_Request& r, const QString& dir_program,
                                                    const QString& port, int hardware_type) {
  // Only type 3 looks at hardware_type, where 1 chooses the USB updater and anything else the
  // serial one.
  QString program, firmware;
  if (r.device_type == 1) {
    program = "/Ser_58243_Update.exe";
    firmware = "/sim58243.sim";
  } else if (r.device_type == 3 && hardware_type == 1) {
    program = "/USB_58232_Update.exe";
    firmware = "/sim58232-B2.sim";
  } else if (r.device_type == 3) {
    program = "/Ser_58232_Update.exe";
    firmware = "/sim58232.sim";
  } else {
    return std::nullopt;
  }
  // The quotes keep a path with spaces in one argument. The firmware path is present even for
  // option 2, where the tokens ask for no firmware, so the positions of the arguments do not
  // shift.
  const QString line = port + " " + Update_Options(r.option, r.read_back) + "\"" + r.dir_master + firmware + "\" \"" +
                       r.active_conf_dir + "/bin/\"";
  return Serial_Update_Command{dir_program + program, line, r.dir_master + firmware};
}

}  // namespace

std::optional<Serial_Update_Command> Build_Serial_Update_Command(const Update_Request& r, const QString& dir_program,
                                                                 const QString& port_name, int hardware_type) {
  return Serial_Command(r, dir_program, "\\\\.\\" + port_name, hardware_type);
}

std::optional<Serial_Update_Command> Build_Serial_Update_Command_For_Device(const Update_Request& r,
                                                                            const QString& dir_program,
                                                                            const QString& device_path,
                                                                            int hardware_type) {
  return Serial_Command(r, dir_program, device_path, hardware_type);
}

// Never throws for a file that is missing or cannot be read: it falls back to 0, which leads type
// 3 to the serial updater.
int Select_Hard_Type_232(const QString& pargen_path) {
  if (!QFileInfo(pargen_path).isFile()) return 0;
  try {
    Xml_Document doc;
    doc.Load_File(pargen_path);
    const std::optional<QString> text = doc.Root().Child("Hardware_Type").Single_Text();
    if (!text) return 0;
    int32_t value = 0;
    if (!Try_Read_Number(*text, value)) return 0;
    // Folds other numbers into 0, so a stored 2 counts as 0.
    return value == 1 ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
