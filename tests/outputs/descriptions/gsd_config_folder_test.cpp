// The GSD and GSDML read the settings (and the GSD the network) from the
// configuration folder: a folder replaced by a file, or a file that is a FIFO,
// is named as the editors name it and nothing is written, rather than "set the
// Set Communication Parameter" or a description of the fallbacks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "support/temp_dir.h"

namespace {

TEST(GsdConfigFolder, AFolderThatIsAFileOrAFifoIsNamedAndNothingIsWritten) {
  Temp_Dir dir;
  const QString folder_as_file = dir.Write("Plant", "not a folder");
  const QString par_gen_in_file = folder_as_file + "/ParGen.xml";
  const QString fifo_dir = dir.File("fifo");
  ASSERT_TRUE(QDir().mkpath(fifo_dir));
  const QString par_gen_fifo = fifo_dir + "/ParGen.xml";
  ASSERT_EQ(mkfifo(QFile::encodeName(par_gen_fifo).constData(), 0600), 0);
  const QString net_dir = dir.File("net");
  ASSERT_TRUE(QDir().mkpath(net_dir));
  const QString per_variable =
      dir.Write("net/ParGen.xml", "<Par_Gen><PROFI_GSD>1</PROFI_GSD><PROFI_NB_IN>4</PROFI_NB_IN></Par_Gen>");
  const QString m_bus_fifo = net_dir + "/M_Bus.xml";
  ASSERT_EQ(mkfifo(QFile::encodeName(m_bus_fifo).constData(), 0600), 0);
  const QString out = dir.File("out.txt");
  const struct {
    const char* name;
    std::function<void()> write;
    QString said;
  } rows[] = {
      {"GSD, folder replaced by a file", [&] { Read_GSD_Modules(par_gen_in_file, folder_as_file); },
       "Folder " + folder_as_file + " is a regular file, not a folder"},
      {"GSD, ParGen.xml a FIFO", [&] { Read_GSD_Modules(par_gen_fifo, fifo_dir); },
       "File " + par_gen_fifo + " is a FIFO, not a regular file"},
      {"GSD, M_Bus.xml a FIFO", [&] { Read_GSD_Modules(per_variable, net_dir); },
       "File " + m_bus_fifo + " is a FIFO, not a regular file"},
      {"GSDML, folder replaced by a file", [&] { Write_GSDML_File(out, par_gen_in_file); },
       "Folder " + folder_as_file + " is a regular file, not a folder"},
      {"GSDML, ParGen.xml a FIFO", [&] { Write_GSDML_File(out, par_gen_fifo); },
       "File " + par_gen_fifo + " is a FIFO, not a regular file"},
  };
  for (const auto& row : rows) {
    try {
      row.write();
      ADD_FAILURE() << row.name << ": read as no file";
    } catch (const Description_File_Error& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), row.said) << row.name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << row.name << ": " << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(out)) << row.name;
  }
}

}  // namespace
