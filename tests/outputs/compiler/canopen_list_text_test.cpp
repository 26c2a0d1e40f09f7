// Text between the rows of a CANopen list is no row: the table window names
// it at opening as left out, and the compile and the EDS writer, which read
// the same lists, refuse the file naming the same text, rather than count it
// as a row with no values or pass over it. A comment there is no row either,
// and every reader passes over it alike.
#include <gtest/gtest.h>

#include <functional>

#include "editors/files/canopen_table_file.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/compiler_fixture.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/eds_writer.h"

namespace {

enum class Where { Before_First_Row, After_Row_1, After_Last_Row };

// `file` with `inserted` put into its list `list`.
QByteArray Inserted(QByteArray file, const QByteArray& list, Where where, const QByteArray& inserted) {
  const QByteArray open = "<" + list + ">", close = "</" + list + ">";
  qsizetype at = file.indexOf(open) + open.size();
  if (where == Where::After_Row_1) at = file.indexOf("/>", at) + 2;
  if (where == Where::After_Last_Row) at = file.indexOf(close);
  return file.insert(at, inserted);
}

struct File {
  const char* name;
  CANopen_Table_Kind kind;
  const char* compiled_list;  // the list the compile reads
};

const File kFiles[] = {
    {"SDO_Server_CANopen.xml", CANopen_Table_Kind::SDO_Server, "SDO_Read"},
    {"SDO_Client_CANopen.xml", CANopen_Table_Kind::SDO_Client, "SDO_Write"},
    {"PDO_CANopen.xml", CANopen_Table_Kind::PDO, "Transmit_PDO"},
};

std::string Refusal_Of(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(CANopenListText, TextBetweenRowsIsNamedByEveryReader) {
  const struct {
    const char* name;
    Where where;
    QByteArray inserted;
    const char* named;  // the text as the messages quote it; empty: no row, passed over
    const char* place;
  } rows[] = {
      {"a word before the first row", Where::Before_First_Row, "hello", "hello", "before its first row"},
      {"a word between rows", Where::After_Row_1, "\n  hello world\n", "hello world", "after row 1"},
      {"a CDATA section after the last row", Where::After_Last_Row, "<![CDATA[x]]>", "x", "after row "},
      {"a comment between rows", Where::After_Row_1, "<!-- checked 2024 -->", "", ""},
      {"line breaks between rows", Where::After_Row_1, "\r\n\t", "", ""},
  };
  for (const File& file : kFiles) {
    const CANopen_File_Layout& layout = CANopen_Layout(file.kind);
    for (int l = 0; l < 2; ++l) {
      const QByteArray list = layout.lists[l].name.toLatin1();
      const bool compiled = list == file.compiled_list;
      for (const auto& row : rows) {
        SCOPED_TRACE(std::string(file.name) + ", " + list.toStdString() + ", " + row.name);
        const QString named = QString::fromLatin1(row.named);
        const QString text = QStringLiteral("the list \"%1\" holds the text \"%2\" %3")
                                 .arg(QString::fromLatin1(list), named, QString::fromLatin1(row.place));
        Config_Folder folder(QStringLiteral("sdo_pdo"));
        const QByteArray original = folder.Read(QString::fromLatin1(file.name));
        Compile_And_Save_Bank_Files(6, folder.Path());
        const QByteArray bank1 = folder.Bank1();
        const CANopen_Tables_Load before = Read_CANopen_Tables(folder.Path() + "/" + file.name, file.kind);
        folder.Write(QString::fromLatin1(file.name), Inserted(original, list, row.where, row.inserted));
        const QString path = folder.Path() + "/" + file.name;

        // The window: every row read as before, the text named at opening.
        const CANopen_Tables_Load load = Read_CANopen_Tables(path, file.kind);
        EXPECT_TRUE(load.Complete()) << load.error.toStdString();
        EXPECT_EQ(load.tables, before.tables);
        if (named.isEmpty()) {
          EXPECT_TRUE(load.shortfall.isEmpty()) << load.shortfall.toStdString();
        } else {
          EXPECT_TRUE(
              load.shortfall.contains(QStringLiteral("\"%1\" holds the text \"%2\" %3")
                                          .arg(QString::fromLatin1(list), named, QString::fromLatin1(row.place))))
              << load.shortfall.toStdString();
          EXPECT_TRUE(load.shortfall.contains(QStringLiteral("which is no row; it is left out")))
              << load.shortfall.toStdString();
        }

        // The compile, of the list it reads: refused, or the same image.
        const std::string compile = Refusal_Of([&] { Compile_And_Save_Bank_Files(6, folder.Path()); });
        if (compiled && !named.isEmpty()) {
          EXPECT_NE(compile.find((QString::fromLatin1(file.name) + ": " + text).toStdString()), std::string::npos)
              << compile;
          EXPECT_EQ(folder.Bank1(), bank1) << "images kept";
        } else {
          EXPECT_EQ(compile, "");
          EXPECT_EQ(folder.Bank1(), bank1);
        }

        // The EDS writer reads both lists of the server and PDO files.
        if (file.kind == CANopen_Table_Kind::SDO_Client) continue;
        const std::string eds = Refusal_Of([&] {
          if (file.kind == CANopen_Table_Kind::PDO)
            Read_EDS_PDO(path);
          else
            Read_EDS_SDO(path);
        });
        if (named.isEmpty())
          EXPECT_EQ(eds, "");
        else
          EXPECT_NE(eds.find(text.toStdString()), std::string::npos) << eds;
      }
    }
  }
}

}  // namespace
