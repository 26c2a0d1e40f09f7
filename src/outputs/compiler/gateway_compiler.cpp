/*
 * Turns the two configuration files into filled bank buffers, along a path chosen by device type.
 * Both files are loaded and the settings checked before a buffer is touched, and an absent file is
 * passed on as a null pointer. The records and the key table are members that outlive a compile
 * and are handed to the image builders. Types 2 and 3 build twice into the same buffer, with the
 * first result copied away in between.
 */
#include "outputs/compiler/gateway_compiler.h"

#include "outputs/compiler/config_reader.h"
#include "outputs/compiler/par_gen_checks.h"

namespace {

const QString kM_Bus_File = QStringLiteral("M_Bus.xml");
const QString kPar_Gen_File = QStringLiteral("ParGen.xml");

}  // namespace

void Copy_Bank_To_Bank2(Bank_Buffers& buffers) {
  // Append adds at the end, so old content has to go first.
  buffers.Bank_Buffer_C.Clear();
  buffers.Bank_Buffer_C.Append(buffers.Bank_Buffer_A.Bytes());
}

void Gateway_Compiler::Compile(int device_type, const QString& conf_dir, Bank_Buffers& buffers) {
  Xml_Document m_bus, par_gen;
  const bool has_m_bus = config_reader::Load(conf_dir, kM_Bus_File, m_bus);
  const bool has_par_gen = config_reader::Load(conf_dir, kPar_Gen_File, par_gen);
  // The pointers below refer to these locals and are valid only until this call returns.
  const Xml_Node m_bus_root = m_bus.Root(), par_gen_root = par_gen.Root();
  const Xml_Node* m_bus_ptr = has_m_bus ? &m_bus_root : nullptr;
  const Xml_Node* par_gen_ptr = has_par_gen ? &par_gen_root : nullptr;
  // Placed before the switch, so that if it throws, the buffers are still as the caller passed
  // them.
  if (par_gen_ptr) Check_Par_Gen(*par_gen_ptr, device_type);
  switch (device_type) {
    case 1:
      Compile_DeviceNet(m_bus_ptr, par_gen_ptr, buffers);
      break;
    case 2:
      Compile_EtherNetIP(m_bus_ptr, par_gen_ptr, buffers);
      break;
    case 3:
      Compile_Profibus(m_bus_ptr, par_gen_ptr, buffers);
      break;
    case 4:
    case 5:
      Compile_wMBus(device_type, m_bus_ptr, par_gen_ptr, buffers);
      break;
    // An unknown type leaves the buffers unchanged.
    default:
      break;
  }
}

void Gateway_Compiler::Compile_DeviceNet(const Xml_Node* m_bus, const Xml_Node* par_gen, Bank_Buffers& buffers) {
  // One pass is enough here: this type keeps no first-pass copy in Bank_Buffer_C.
  mbus_image_.Build_MBus_Image(1, false, m_bus, par_gen, gateway_, ethernet_, buffers);
}

// The first pass must be copied before the second overwrites Bank_Buffer_A.
void Gateway_Compiler::Compile_EtherNetIP(const Xml_Node* m_bus, const Xml_Node* par_gen, Bank_Buffers& buffers) {
  Build_Gateway_Images(2, m_bus, par_gen, buffers);
  mbus_image_.Build_MBus_Image(2, false, m_bus, par_gen, gateway_, ethernet_, buffers);
}

void Gateway_Compiler::Compile_Profibus(const Xml_Node* m_bus, const Xml_Node* par_gen, Bank_Buffers& buffers) {
  // Has to come first: it leaves its copy in Bank_Buffer_C before the next call works on
  // Bank_Buffer_A.
  Build_Gateway_Images(3, m_bus, par_gen, buffers);
  mbus_image_.Build_Profibus_Image(m_bus, par_gen, buffers.Bank_Buffer_A);
}

void Gateway_Compiler::Build_Gateway_Images(int device_type, const Xml_Node* m_bus, const Xml_Node* par_gen,
                                            Bank_Buffers& buffers) {
  mbus_image_.Build_MBus_Image(device_type, true, m_bus, par_gen, gateway_, ethernet_, buffers);
  Copy_Bank_To_Bank2(buffers);
}

// The record must be complete before its block sum is computed.
void Gateway_Compiler::Compile_wMBus(int device_type, const Xml_Node* m_bus, const Xml_Node* par_gen,
                                     Bank_Buffers& buffers) {
  // Record and key table are reset before the build, or values of an earlier compile could remain
  // in fields this one does not set.
  gateway_.Init_Gateway_Parameters();
  keys_.Clear_wMBus_Key_Table();
  gateway_.Set_U32(Gateway_Param_Record::kTable_Load_Address, Gateway_Param_Record::kTable_Load_Address_Value);
  buffers.Bank_Buffer_A.Clear();
  wmbus_image_.Build_wMBus_Image(device_type, m_bus, par_gen, gateway_, keys_, buffers.Bank_Buffer_A);
  buffers.Bank_Buffer_C.Clear();
  // The block takes bytes 0 to 2047, so the key table starts at 2048; swapping the two calls would
  // move both.
  gateway_.Write_Gateway_Parameters(buffers.Bank_Buffer_C);
  keys_.Write_wMBus_Key_Table(buffers.Bank_Buffer_C);
}
