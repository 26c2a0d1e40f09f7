// The Scan & Decode window's results: the wired tree, the wireless meter's
// tree and key entry, and saving the meters as the configuration's network file.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <exception>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/par_gen/byte_budget.h"
#include "grid/columns/zad_column_grid.h"
#include "grid/core/zad_irurur_oziz.h"
#include "platform/dialogs.h"
#include "platform/file_resolver.h"
#include "scan/decode/slave_lists.h"
#include "scan/engine/network_duplicates.h"
#include "scan/engine/save_conf_xml.h"
#include "scan/window/scan_decode_window.h"
#include "scan/window/scan_dialogs.h"
#include "scan/window/scan_save.h"
#include "scan/window/scan_tree_model.h"
#include "scan/window/scan_tree_texts.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/modal_result.h"

namespace {

// No numbered text says these; they are the program's own.
const char* const kNothing_To_Save = "Nothing to save: the scan found no meter.";
// The names from Meter_Names are appended directly to these three texts, so each must end in a
// line break.
const char* const kAll_Already_In_File = "Nothing was added: every meter of this scan is already in M_Bus.xml.\n\n";
const char* const kSome_Already_In_File = "Not added again, already in M_Bus.xml:\n";
const char* const kPerhaps_In_File =
    "Added, though M_Bus.xml may already hold them: a node there without an identification number polls their "
    "primary address, and which meter it polls cannot be told:\n";

}  // namespace

void TFScanDecode::Create_Trees() {
  wired_tree_ = new Scan_Tree_Model(this);
  VST->setModel(wired_tree_);
  wireless_tree_ = new Scan_Tree_Model(this);
  VST_Wireless->setModel(wireless_tree_);
  // The meter index is ignored because this tree holds one meter at a time; Apply_Wireless_Check
  // finds it through shown_wireless_meter_.
  wireless_tree_->On_Check = [this](int, int record, bool checked) { Apply_Wireless_Check(record, checked); };
  ZSG_Wireless->OnClickCell = [this](TZadIrururOziz*, int ARow, int ACol) { ZSG_WirelessClickCell(ARow, ACol); };
  ZSG_Wireless->OnDblClickCell = [this](TZadIrururOziz*, int ARow, int ACol) { ZSG_WirelessDblClickCell(ARow, ACol); };
}

// Dialogs handed in here are used in place of the ones the three accessors below would create; a
// null pointer leaves the creation to the accessor.
void TFScanDecode::Set_Dialogs(TFInsertKeyWireless* key, TFScanModbusStart* start, TFModbusStartAdd_SD* per_node) {
  key_dialog_ = key;
  start_dialog_ = start;
  per_node_dialog_ = per_node;
}

TFInsertKeyWireless& TFScanDecode::Key_Dialog() {
  // Created on first use with this window as parent, which deletes it. Later calls return the same
  // dialog, so what was typed or ticked in it is still there.
  if (key_dialog_ == nullptr) key_dialog_ = new TFInsertKeyWireless(this);
  return *key_dialog_;
}

TFScanModbusStart& TFScanDecode::Start_Dialog() {
  if (start_dialog_ == nullptr) start_dialog_ = new TFScanModbusStart(this);
  return *start_dialog_;
}

TFModbusStartAdd_SD& TFScanDecode::Per_Node_Dialog() {
  if (per_node_dialog_ == nullptr) per_node_dialog_ = new TFModbusStartAdd_SD(this);
  return *per_node_dialog_;
}

// --- wired tree ---

// Called once the scan has ended: the list no longer changes.
void TFScanDecode::Show_Slave_in_Tree() {
  L_Num_Slave->setText(QString::number(List_Slave_MBus.size()));
  std::vector<Scan_Tree_Model::Meter> meters;
  for (const auto& meter : List_Slave_MBus) {
    Scan_Tree_Model::Meter entry;
    // The text functions keep plain pointers into List_Slave_MBus, so the meters and records must
    // live as long as the tree can still ask for their texts.
    const TSlave_MBus* m = meter.get();
    entry.text = [m] { return scan_tree::Meter_Text(*m); };
    for (const auto& record : meter->List_Var) {
      const TVariable_MBus* v = record.get();
      entry.records.push_back({[v] { return scan_tree::Record_Text(*v); },
                               [v](int line) { return scan_tree::Detail_Text(*v, line); }, true});
    }
    meters.push_back(std::move(entry));
  }
  wired_tree_->Set_Meters(std::move(meters));
  // A second pass is needed because the nodes exist only once Set_Meters has built the tree. Each
  // meter and record keeps its node, and SaveXML hands the writer a callback that looks up the
  // tick by node.
  for (size_t m = 0; m < List_Slave_MBus.size(); ++m) {
    TSlave_MBus& meter = *List_Slave_MBus[m];
    meter.Node = wired_tree_->Meter_Node(int(m));
    for (size_t r = 0; r < meter.List_Var.size(); ++r)
      meter.List_Var[r]->Node = wired_tree_->Record_Node(int(m), int(r));
  }
}

// --- wireless tree and keys ---

// The tree is built from texts copied under the list lock, so the receive
// thread may refresh the meter meanwhile; it shows what a save would write.
void TFScanDecode::Show_Slave_in_Tree_Wireless(int32_t n) {
  Scan_Tree_Model::Meter entry;
  {
    std::lock_guard lock(engine_->List_Lock());
    if (n < 0 || size_t(n) >= List_Slave_wMBus.size()) return;
    const TSlave_wMBus& meter = *List_Slave_wMBus[size_t(n)];
    // The finished text is captured by value, here and for the records, so nothing in the tree
    // points into the list after the lock is released.
    entry.text = [text = scan_tree::Meter_Text(meter)] { return text; };
    entry.checked = meter.Enable;
    for (const auto& record : meter.List_Var) {
      QStringList details;
      for (int line = 0; line < scan_tree::kDetail_Lines; ++line) details << scan_tree::Detail_Text(*record, line);
      // QStringList::value returns an empty string for a line number outside the list, so an
      // unexpected line shows blank.
      entry.records.push_back({[text = scan_tree::Wireless_Record_Text(*record)] { return text; },
                               [details](int line) { return details.value(line); }, record->Enable});
    }
  }
  // The same meter heard again keeps the lines the user opened.
  const bool same = n == shown_wireless_meter_ && wireless_tree_->rowCount() == 1;
  // The open lines must be noted before Set_Meters replaces the rows. They are remembered by row
  // number: with records 0 and 3 open, rows 0 and 3 are opened again, whatever they now hold.
  const QModelIndex old_meter = wireless_tree_->index(0, 0);
  const bool meter_open = same && VST_Wireless->isExpanded(old_meter);
  std::vector<int> open_records;
  if (same)
    for (int r = 0; r < wireless_tree_->rowCount(old_meter); ++r)
      if (VST_Wireless->isExpanded(wireless_tree_->index(r, 0, old_meter))) open_records.push_back(r);
  shown_wireless_meter_ = n;
  std::vector<Scan_Tree_Model::Meter> meters;
  meters.push_back(std::move(entry));
  wireless_tree_->Set_Meters(std::move(meters));
  // The index is fetched anew, since one taken before the refill must not be used after it.
  const QModelIndex meter = wireless_tree_->index(0, 0);
  if (meter_open) VST_Wireless->expand(meter);
  // The meter may come back with fewer records than before, so rows past the new end are passed
  // over.
  for (int r : open_records)
    if (r < wireless_tree_->rowCount(meter)) VST_Wireless->expand(wireless_tree_->index(r, 0, meter));
}

// Writes a tick straight into the list's Enable flags, under the lock that the receive thread
// shares. A negative record stands for the meter itself. SaveXMLWireless depends on this, as it
// passes no tick callback to the writer.
void TFScanDecode::Apply_Wireless_Check(int record, bool checked) {
  std::lock_guard lock(engine_->List_Lock());
  const int n = shown_wireless_meter_;
  if (n < 0 || size_t(n) >= List_Slave_wMBus.size()) return;
  TSlave_wMBus& meter = *List_Slave_wMBus[size_t(n)];
  if (record < 0)
    meter.Enable = checked;
  else if (size_t(record) < meter.List_Var.size())
    meter.List_Var[size_t(record)]->Enable = checked;
}

void TFScanDecode::ZSG_WirelessClickCell(int ARow, int) {
  // The count is read in a scope of its own because Show_Slave_in_Tree_Wireless takes the list
  // lock itself.
  size_t meters = 0;
  {
    std::lock_guard lock(engine_->List_Lock());
    meters = List_Slave_wMBus.size();
  }
  // Row 0 is the heading, so row 1 is meter 0; a click on the heading or below the last meter does
  // nothing.
  if (ARow < 1 || size_t(ARow - 1) >= meters) return;
  Show_Slave_in_Tree_Wireless(ARow - 1);
}

void TFScanDecode::ZSG_WirelessDblClickCell(int ARow, int) {
  // Only the flag is copied out under the lock, which must not be held while the dialog is open,
  // or the reception would wait for the user.
  bool encrypted = false;
  {
    std::lock_guard lock(engine_->List_Lock());
    if (ARow < 1 || size_t(ARow - 1) >= List_Slave_wMBus.size()) return;
    encrypted = List_Slave_wMBus[size_t(ARow - 1)]->Cripted;
  }
  if (!encrypted) return;
  TFInsertKeyWireless& dialog = Key_Dialog();
  // At the mouse pointer, moved back inside this window's client area.
  const QRect client(mapToGlobal(QPoint(0, 0)), size());
  QPoint at = QCursor::pos();
  // QRect::right() is the last pixel inside, hence the + 1. With the client area from 100 to 899
  // and a dialog 300 wide, the largest x is 899 + 1 - 300 = 600, so a pointer at 850 gives 600.
  // The outer max makes the left edge win when the dialog is wider than the window.
  at.setX(std::max(client.left(), std::min(at.x(), client.right() + 1 - dialog.width())));
  at.setY(std::max(client.top(), std::min(at.y(), client.bottom() + 1 - dialog.height())));
  dialog.move(at);
  if (dialog.exec() != mrOk) return;
  if (!engine_->Insert_Wireless_Key(ARow - 1, scan_save::Key_Bytes(dialog.E_Key->text()))) {
    dialogs::Warning(this, QStringLiteral("The key was not registered: the reception is not running, or the radio "
                                          "module holds no more keys."));
    return;
  }
  // The tree follows the meter whose key was given, so that it shows the meter
  // read in clear as soon as the meter is heard again.
  Show_Slave_in_Tree_Wireless(ARow - 1);
}

// --- saving ---

void TFScanDecode::Carica_Dati_Modbus_Start_Add() {
  // Fills the grid with one row per meter, in list order, so that a row's position ties its start
  // address to the meter. The wired list is read without the lock, which guards the wireless list.
  TZadColumnGrid& grid = *Per_Node_Dialog().sga;
  std::vector<QString> names;
  if (Wireless_Method()) {
    std::lock_guard lock(engine_->List_Lock());
    for (const auto& meter : List_Slave_wMBus) names.push_back(QString::number(uint32_t(meter->ALA_Address)));
  } else {
    for (const auto& meter : List_Slave_MBus)
      names.push_back(QString::number(meter->Primary_Addresss) + QStringLiteral(" - ") +
                      scan_tree::Secondary_Address(*meter));
  }
  // One row more than there are meters, for the heading; the data begins at row 1.
  grid.SetRowCount(int(names.size()) + 1);
  for (size_t i = 0; i < names.size(); ++i) {
    grid.SetCellEx(0, int(i) + 1, names[i]);
    // Every start goes back to 1 on each call, so addresses typed for an earlier save are not
    // carried over.
    grid.SetCellEx(1, int(i) + 1, QStringLiteral("1"));
  }
}

// Runs a whole save: checks that there are meters, asks whether to append, looks for meters
// already in the file, asks for start addresses, writes, then reports. Every question comes before
// the write, so cancelling any of them leaves the file as it was. A kind of 1 adds the question
// for each meter's start address.
void TFScanDecode::Select_SaveXML(int kind) {
  if (Meters_Found() == 0) {
    dialogs::Warning(this, QString::fromLatin1(kNothing_To_Save));
    return;
  }
  // This start stands unless the user appends on a device that asks for start addresses.
  int32_t start = 1;
  bool append = false;
  if (QFileInfo::exists(file_resolver::Resolve_Path(FileName_MBus))) {
    const int answer =
        dialogs::Message(this, dialogs::Kind::Confirmation, Lang(737), dialogs::Yes | dialogs::No | dialogs::Cancel);
    // Only Yes and No go on; closing the box counts as Cancel. No leaves append false, which also
    // skips the search for duplicates.
    if (answer != dialogs::Yes && answer != dialogs::No) return;
    append = answer == dialogs::Yes;
  }
  // Meters the file already holds are not added a second time.
  std::vector<size_t> already, perhaps;
  if (append) {
    // Looking for duplicates means reading the present file, which can throw; the save then ends
    // before anything is written.
    try {
      network_duplicates::Meters_In_File in_file = Meters_In_File();
      already = std::move(in_file.held);
      perhaps = std::move(in_file.uncertain);
    } catch (const std::exception& error) {
      return Save_Failed(error);
    }
    // Stops only when no meter is left to add: with 3 found and 3 held nothing is written, with 3
    // found and 2 held the save goes on and skips those 2.
    if (already.size() >= Meters_Found()) {
      dialogs::Warning(this, QString::fromLatin1(kAll_Already_In_File) + Meter_Names(already));
      return;
    }
  }
  if (scan_save::Asks_Start_Addresses(XML_Code_Dev)) {
    if (append) {
      if (Start_Dialog().exec() != mrOk) return;
      start = Start_Dialog().StartModAdd;
    }
    if (kind == 1) {
      Carica_Dati_Modbus_Start_Add();
      if (Per_Node_Dialog().exec() != mrOk) return;
    }
  }
  bool saved = false;
  std::vector<m_bus_file_rules::Left_Out> left_out;
  try {
    // Only the meters certainly in the file are passed as the ones to skip. The uncertain ones are
    // written like the rest and named in the closing message, so that the user can judge.
    saved = Wireless_Method() ? SaveXMLWireless(append, start, kind, already, left_out)
                              : SaveXML(append, start, kind, already, left_out);
  } catch (const std::exception& error) {
    return Save_Failed(error);
  }
  if (!saved) return;
  QString text = Lang(730);
  if (!already.empty())
    text += QStringLiteral("\n\n") + QString::fromLatin1(kSome_Already_In_File) + Meter_Names(already);
  if (!perhaps.empty()) text += QStringLiteral("\n\n") + QString::fromLatin1(kPerhaps_In_File) + Meter_Names(perhaps);
  // Saved is not yet usable: what M-Bus Access and the compile will refuse is said now.
  const QString refusals = Saved_Network_Refusals(left_out);
  if (refusals.isEmpty())
    dialogs::Information(this, text);
  else
    dialogs::Warning(this, text + QStringLiteral("\n\n") + refusals);
}

// Works from the file just saved, not from the meter list, so after an append the nodes that were
// there before are checked together with the new ones. An empty result means there is nothing to
// warn of, and Select_SaveXML then shows a plain information box.
QString TFScanDecode::Saved_Network_Refusals(const std::vector<m_bus_file_rules::Left_Out>& left_out) const {
  const int type = Device_Type();
  const M_Bus_Network_Load load = Read_M_Bus_Network(file_resolver::Resolve_Path(FileName_MBus), type);
  // A file that cannot be read back is for M-Bus Access to report when it opens.
  if (!load.Complete()) return {};
  return m_bus_checks::Network_Refusals(load.nodes, Read_Byte_Budget(Path_ParGen_XML, type), type, left_out);
}

void TFScanDecode::Save_Failed(const std::exception& error) {
  const QString reason = QString::fromUtf8(error.what());
  // The file name is put in front only when the reason does not already contain it, so it does not
  // appear twice.
  dialogs::Error(this, reason.contains(FileName_MBus) ? reason : FileName_MBus + QStringLiteral(": ") + reason);
}

size_t TFScanDecode::Meters_Found() {
  if (!Wireless_Method()) return List_Slave_MBus.size();
  std::lock_guard lock(engine_->List_Lock());
  return List_Slave_wMBus.size();
}

network_duplicates::Meters_In_File TFScanDecode::Meters_In_File() {
  const QString file = file_resolver::Resolve_Path(FileName_MBus);
  if (!Wireless_Method()) return network_duplicates::Wired_Meters_In_File(List_Slave_MBus, file);
  // The lock is held for the whole comparison, because the result consists of positions in the
  // list.
  std::lock_guard lock(engine_->List_Lock());
  return network_duplicates::Wireless_Meters_In_File(List_Slave_wMBus, file);
}

// Takes positions in the current method's list, as Meters_In_File returns them, and gives one line
// per meter. Positions past the end are left out, and an empty input gives an empty string.
QString TFScanDecode::Meter_Names(const std::vector<size_t>& meters) {
  QStringList names;
  if (Wireless_Method()) {
    std::lock_guard lock(engine_->List_Lock());
    for (size_t m : meters)
      if (m < List_Slave_wMBus.size())
        names << QStringLiteral("%1 %2")
                     .arg(List_Slave_wMBus[m]->ALA_Manu_str)
                     .arg(uint32_t(List_Slave_wMBus[m]->ALA_Address), 8, 16, QLatin1Char('0'))
                     .toUpper();
  } else {
    for (size_t m : meters)
      if (m < List_Slave_MBus.size())
        names << QStringLiteral("Primary Address = %1 - Secondary Address = %2")
                     .arg(List_Slave_MBus[m]->Primary_Addresss)
                     .arg(scan_tree::Secondary_Address(*List_Slave_MBus[m]));
  }
  return names.join(QLatin1Char('\n'));
}

namespace {

scan_save::Choices Common_Choices(TFScanDecode& w, bool append, int32_t start, int kind) {
  scan_save::Choices choices;
  choices.append = append;
  choices.xml_code_dev = w.XML_Code_Dev;
  choices.start_register = start;
  choices.scan_by = w.CB_ScanBy->currentIndex();
  choices.kind = kind;
  // The accessor creates the dialog if it was never opened, so its starts and check boxes can be
  // read for any kind of save. Unless kind is 1, they are whatever the dialog last held.
  TFModbusStartAdd_SD& per_node = w.Per_Node_Dialog();
  choices.per_node_starts = per_node.Starts();
  choices.en_node_state = per_node.CB_En_NodeState->isChecked();
  choices.en_ide_num = per_node.CB_En_IndNum->isChecked();
  choices.file_name = w.FileName_MBus;
  return choices;
}

}  // namespace

bool TFScanDecode::SaveXML(bool append, int32_t start, int kind, const std::vector<size_t>& skip,
                           std::vector<m_bus_file_rules::Left_Out>& left_out) {
  // Adds the wired-only settings, such as baud rate and parity, to the shared choices. They must
  // all be set before Save_Record turns the choices into the record; the meters to skip are set on
  // the record itself.
  scan_save::Choices choices = Common_Choices(*this, append, start, kind);
  choices.baud_index = CB_MBus_Baud->currentIndex();
  choices.parity_index = CB_MBus_Parity->currentIndex();
  choices.snd_nke = CB_Opt_SND_NKE->isChecked();
  choices.app_reset = CB_Opt_App_Reset->isChecked();
  choices.cut_after = E_Opt_Cut_After->text();
  Scan_Tree_Model* tree = wired_tree_;
  TSaveConfXML record = scan_save::Save_Record(choices);
  record.Skip_Meters = skip;
  return Save_XML_Conf_Wired(
      List_Slave_MBus, record, CB_Opt_Check_BCD_to_Int->isChecked(),
      [tree](void* node) { return tree->Is_Checked(node); }, &left_out);
}

bool TFScanDecode::SaveXMLWireless(bool append, int32_t start, int kind, const std::vector<size_t>& skip,
                                   std::vector<m_bus_file_rules::Left_Out>& left_out) {
  scan_save::Choices choices = Common_Choices(*this, append, start, kind);
  choices.wireless = true;
  TSaveConfXML record = scan_save::Save_Record(choices);
  record.Skip_Meters = skip;
  // Taken once the choices have been read from the window and held until the file is written, so
  // the receive thread cannot change a meter halfway through. The ticks are already in the Enable
  // flags, so the tree is not consulted.
  std::lock_guard lock(engine_->List_Lock());
  return Save_XML_Conf_Wireless(List_Slave_wMBus, record, CB_Opt_Check_BCD_to_Int->isChecked(), &left_out);
}
