/*
 * Picks the compiler for a device type, holds its images in memory and then writes them to the bin
 * folder. Compile_Bank_Files fills the buffers, and Save_Bank_Files writes those that Bank_Files
 * pairs with a file name for the same type. Both must therefore be given the same device type. A
 * type outside 1 to 6 yields untouched buffers and an empty file list, so nothing is saved.
 */
#include "outputs/compiler/image_compiler.h"

#include <QFileInfo>

#include "outputs/compiler/canopen_compiler.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/gateway_compiler.h"
#include "outputs/compiler/network_checks.h"
#include "platform/atomic_file.h"
#include "platform/file_resolver.h"
#include "platform/file_set.h"
#include "platform/whole_file.h"

Bank_Buffers Compile_Bank_Files(int device_type, const QString& conf_dir) {
  // A configuration folder that became a file would read as a configuration
  // without files and fail only at the save.
  if (const QString refusal = whole_file::Not_A_Folder_Refusal(conf_dir); !refusal.isEmpty())
    throw Compile_Error(refusal);
  Bank_Buffers buffers;
  // Runs before either compiler, so duplicate IDs or an exceeded byte budget throw before a buffer
  // is filled.
  if (device_type >= 1 && device_type <= 6) Check_M_Bus_Network(device_type, conf_dir);
  switch (device_type) {
    case 6: {
      CANopen_Compiler compiler;
      compiler.Compile_CANopen(conf_dir, buffers);
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
      Gateway_Compiler compiler;
      compiler.Compile(device_type, conf_dir, buffers);
      break;
    }
    default:
      break;
  }
  return buffers;
}

// Holds member pointers rather than data, so the list can be asked for without a compile; for type
// 4, bank2.bin later reads buffers.*file.buffer, which is Bank_Buffer_A.
std::vector<Bank_File> Bank_Files(int device_type) {
  const QString bank = QStringLiteral("bank.bin"), bank1 = QStringLiteral("bank1.bin"),
                bank2 = QStringLiteral("bank2.bin");
  switch (device_type) {
    case 1:
      return {{bank, &Bank_Buffers::Bank_Buffer_A}};
    case 2:
    case 3:
      return {{bank, &Bank_Buffers::Bank_Buffer_A},
              {bank1, &Bank_Buffers::Bank_Buffer_B},
              {bank2, &Bank_Buffers::Bank_Buffer_C}};
    case 4:
    case 5:
    case 6:
      return {{bank1, &Bank_Buffers::Bank_Buffer_C}, {bank2, &Bank_Buffers::Bank_Buffer_A}};
    default:
      return {};
  }
}

void Save_Bank_Files(int device_type, const QString& conf_dir, const Bank_Buffers& buffers,
                     const std::function<void()>& between_renames) {
  const std::vector<Bank_File> files = Bank_Files(device_type);
  // Returns ahead of the folder check, so a type without files raises no error when bin is
  // missing.
  if (files.empty()) return;
  const QString bin_dir = file_resolver::Resolve(conf_dir, QStringLiteral("bin"));
  if (!QFileInfo(bin_dir).isDir())
    throw File_Write_Error(file_resolver::Resolve(bin_dir, files.front().name),
                           QStringLiteral("the folder does not exist"));
  std::vector<file_set::Member> members;
  for (const Bank_File& file : files) {
    // An existing file keeps its name whatever its case.
    const QString path = file_resolver::Resolve(bin_dir, file.name);
    // The set takes names relative to bin: with bin_dir "/c/bin" (6 characters), mid(7) of
    // "/c/bin/BANK.BIN" leaves "BANK.BIN".
    members.push_back({path.mid(bin_dir.size() + 1), (buffers.*file.buffer).Bytes()});
  }
  // One file alone is replaced whole by its rename: there is no set to tear.
  if (members.size() == 1) {
    atomic_file::Write(bin_dir + QLatin1Char('/') + members.front().name, members.front().bytes);
    return;
  }
  file_set::Write(bin_dir, kBank_Stamp_File, members, between_renames);
}

QString Bank_Files_Mismatch(const QString& conf_dir) {
  return file_set::Mismatch(file_resolver::Resolve(conf_dir, QStringLiteral("bin")), kBank_Stamp_File);
}

void Compile_And_Save_Bank_Files(int device_type, const QString& conf_dir) {
  const Bank_Buffers buffers = Compile_Bank_Files(device_type, conf_dir);
  Save_Bank_Files(device_type, conf_dir, buffers);
}
