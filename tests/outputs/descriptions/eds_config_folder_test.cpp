// The EDS reads its tables from the configuration folder: a folder replaced
// by a file, or a table that is a FIFO, is named as the editors name it and no
// EDS is written (it would describe the fixed objects alone).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/eds_writer.h"
#include "support/temp_dir.h"

namespace {

TEST(EdsConfigFolder, AFolderThatIsAFileIsNamedAndNothingIsWritten) {
  Temp_Dir dir;
  const QString folder_as_file = dir.Write("Plant", "not a folder");
  const QString fifo = dir.File("PDO_CANopen.xml");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    const char* name;
    QString pdo;
    QString sdo;
    QString said;
  } rows[] = {
      {"folder replaced by a file", folder_as_file + "/PDO_CANopen.xml", folder_as_file + "/SDO_Server_CANopen.xml",
       "Folder " + folder_as_file + " is a regular file, not a folder"},
      {"PDO table that is a FIFO", fifo, dir.File("SDO_Server_CANopen.xml"),
       "File " + fifo + " is a FIFO, not a regular file"},
  };
  for (const auto& row : rows) {
    const QString eds = dir.File("out.eds");
    try {
      Write_EDS_File(eds, row.pdo, row.sdo, QDateTime::currentDateTime());
      ADD_FAILURE() << row.name << ": written";
    } catch (const Description_File_Error& e) {
      EXPECT_EQ(QString::fromStdString(e.what()), row.said) << row.name;
    }
    EXPECT_FALSE(QFileInfo::exists(eds)) << row.name;
  }
}

}  // namespace
