/*
 * Turns the meters a scan found into an XML report, built whole in memory and then handed to the
 * atomic file writer. The wired and the wireless text builder follow the same path: count the
 * records to size the buffer, write one node per meter, and pass its records to Write_Records, so
 * that Variable elements have one form in both reports. The lists are read without a lock here, so
 * they must not change while a text is being built.
 */
#include "scan/engine/scan_report.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/xml_text_writer.h"

namespace {

// The writer's first guess of a report's size: a record of the wired corpus
// takes 370 bytes on average, a meter's node 150. A report that outgrows it
// costs one copy.
qsizetype Expected_Size(size_t meters, size_t records) {
  // Two meters with ten records in all give 64 + 384 + 4000 = 4448 bytes.
  return static_cast<qsizetype>(64 + 192 * meters + 400 * records);
}

// The last `digits` hexadecimal digits of a value, upper case, at `text`.
std::string_view Hex(char* text, uint32_t value, int digits) {
  // Fills from the right, four bits a step, so short values get leading zeros and higher digits
  // are dropped: 0x2F with 4 digits gives "002F". The view points into the caller's buffer, which
  // needs room for `digits` characters, gets no terminator and must outlive the view.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 15];
  return std::string_view(text, static_cast<size_t>(digits));
}

void Write_Records(Xml_Text_Writer& xml, const TList_Var& records) {
  for (const auto& record : records) {
    const TVariable_MBus& v = *record;
    xml.Start_Element("Variable");
    xml.Attribute("Value", v.ValueStr());
    xml.Attribute("Type", v.Desc_Type_Data());
    // Built in pieces inside the open start tag, so it has to be closed before the first child
    // element: unit 0, storage 1, tariff 2 give "(U0S1T2)".
    xml.Start_Attribute("UST");
    xml.Text_Ascii("(U");
    xml.Number(v.device);
    xml.Text_Ascii("S");
    xml.Number(v.storage_number);
    xml.Text_Ascii("T");
    xml.Number(v.tarif);
    xml.Text_Ascii(")");
    xml.End_Attribute();
    xml.Text_Element("Storage_Number", v.storage_number);
    xml.Text_Element("Tariff", v.tarif);
    xml.Text_Element("Unit", v.device);
    xml.Text_Element("Data_Field", v.DataFieldStr());
    const QString function = v.FunctionFieldStr();
    xml.Text_Element("Function_Field", function);
    xml.Text_Element("Type", v.Desc_Type_Data());
    xml.Text_Element("Value", v.ValueStr());
    xml.Text_Element("DIF", v.DIF());
    // Hex fills the two places after the dollar sign, so 0x13 becomes "$13"; all three characters
    // are used, hence the explicit length below.
    char vif[3] = {'$'};
    Hex(vif + 1, v.VIF, 2);
    xml.Text_Element_Ascii("VIF", std::string_view(vif, 3));
    xml.Text_Element("DIFE", v.DIFE());
    xml.Text_Element("VIFE", v.VIFE());
    xml.Start_Element("DATA");
    xml.Text_Ascii("$");
    // totdati() from the bytes, without making it as a QString first. Only a
    // record read from a telegram shows its bytes, and only such a record has
    // a function text.
    if (!function.isEmpty() && v.nbyte > 0) {
      // Two characters per byte. The cap on count keeps a larger nbyte from running past this
      // buffer; bytes beyond the cap are not listed. Without data the element holds just the "$".
      char data[2 * TVariable_MBus::Max_Data_Bytes];
      const int count = std::min(v.nbyte, TVariable_MBus::Max_Data_Bytes);
      for (int i = 0; i < count; ++i) Hex(data + 2 * i, v.Data_Bytes()[i], 2);
      xml.Text_Ascii(std::string_view(data, static_cast<size_t>(2 * count)));
    }
    xml.End_Element("DATA");
    xml.End_Element("Variable");
  }
}

// Takes either list type, as both keep their records in List_Var; the sum serves only the size
// estimate.
size_t Record_Count(const auto& meters) {
  size_t records = 0;
  for (const auto& meter : meters) records += meter->List_Var.size();
  return records;
}

}  // namespace

QByteArray Scan_Report_Text(const TList_Slave_MBus& list, const std::vector<QString>& shared_numbers,
                            const std::vector<int32_t>& shared_addresses) {
  Xml_Text_Writer xml(Expected_Size(list.size(), Record_Count(list)));
  xml.Start_Element("SCAN_M-Bus_Wired");
  for (const auto& meter : list) {
    xml.Start_Element("Node");
    xml.Attribute("Primary_Address", meter->Primary_Addresss);
    xml.Attribute("Secondary_Address", meter->Secondary_Addresss);
    xml.Start_Attribute("Manufacturer");
    xml.Text(meter->descManufacture);
    xml.Text_Ascii(" (");
    xml.Number(meter->Manufacture);
    xml.Text_Ascii(")");
    xml.End_Attribute();
    xml.Attribute("Version", meter->Version);
    xml.Attribute("Type", meter->Medium);
    Write_Records(xml, meter->List_Var);
    xml.End_Element("Node");
  }
  // After the nodes: a reader that walks the Node elements meets nothing new among them.
  for (const QString& number : shared_numbers) {
    xml.Start_Element("Not_Read");
    xml.Attribute("Secondary_Address", number);
    xml.Attribute_Ascii("Reason", "Several meters answered");
    xml.End_Element("Not_Read");
  }
  for (const int32_t address : shared_addresses) {
    xml.Start_Element("Not_Read");
    xml.Attribute("Primary_Address", address);
    xml.Attribute_Ascii("Reason", "Several meters answered");
    xml.End_Element("Not_Read");
  }
  xml.End_Element("SCAN_M-Bus_Wired");
  return xml.Take();
}

QByteArray Wireless_Scan_Report_Text(const TList_Slave_wMBus& list) {
  Xml_Text_Writer xml(Expected_Size(list.size(), Record_Count(list)));
  xml.Start_Element("SCAN_M-Bus_Wireless");
  for (const auto& meter : list) {
    xml.Start_Element("Node");
    xml.Attribute("Manufacturer", meter->ALA_Manu_str);
    // Exactly eight digits without a terminator; address 0x1234 is written as "00001234".
    char address[8];
    xml.Attribute_Ascii("Address", Hex(address, static_cast<uint32_t>(meter->ALA_Address), 8));
    xml.Attribute("Version", meter->ALA_Version);
    xml.Attribute("Device_Type", meter->ALA_DeviceType);
    xml.Attribute_Ascii("Cripted", meter->Cripted ? "True" : "False");
    Write_Records(xml, meter->List_Var);
    xml.End_Element("Node");
  }
  xml.End_Element("SCAN_M-Bus_Wireless");
  return xml.Take();
}

void Save_XML_File_DLL(const TList_Slave_MBus& list, const QString& path, const std::vector<QString>& shared_numbers,
                       const std::vector<int32_t>& shared_addresses) {
  // The text is complete before the write begins, so an exception while building it leaves the
  // file at `path` untouched.
  atomic_file::Write(path, Scan_Report_Text(list, shared_numbers, shared_addresses));
}

void Save_Wireless_XML_File_DLL(const TList_Slave_wMBus& list, const QString& path) {
  atomic_file::Write(path, Wireless_Scan_Report_Text(list));
}
