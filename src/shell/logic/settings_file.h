#pragma once
#include <QString>

class Xml_Document;

// The program's own settings, "Orvanto.xml" in the program folder:
//   <Conf_Settings>
//     <lastproj><projectname>last configuration</projectname></lastproj>
//     <lastipadd><ipaddress>192.168.2.205</ipaddress><from_update>0</from_update></lastipadd>
//     <lastlang><language>English</language></lastlang>
//     <lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>
//       <enable_jump_field_tables>0</enable_jump_field_tables>
//       <Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet>
//   </Conf_Settings>
// written on one line, without declaration or comment. Flags are "1" or "0";
// on reading only "1" is on. Each value falls back to its default alone when
// it is missing; a missing or unparsable file gives every default. A language
// name holding a path separator reads as the default ("English").
// The address is that of the user's last update, whatever it is, when
// `from_update` is "1"; while none has run kDefault_IP_Address is written with
// "0", and it reads back as none (empty), as a missing or empty one does. A
// file without `from_update` (older versions) holds the default for none.
namespace settings_file {

QString Path();  // Dir_Program + "/Orvanto.xml"

// Sets Active_Conf_Name, Last_IP_Address, Cur_Language and the four option
// flags from the file; Active_Conf_Dir is cleared when the file is missing.
void Read(Xml_Document& document);

// Writes the file from those globals; throws File_Write_Error.
void Write(Xml_Document& document);

}  // namespace settings_file
