// The old binary formats written through LibreOffice: a grid saved as .xls
// read back through FreeXL cell by cell, a second sheet written into that
// .xls, a grid saved as .doc and a table appended to it, checked in the
// .docx LibreOffice makes of it; and, with a stand-in for LibreOffice that
// fails, the old file kept and LibreOffice started on its own profile.
// One LibreOffice profile serves the whole run: its first start is slow.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <pugixml.hpp>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/workbook/office_convert.h"
#include "grid/workbook/zip_package.h"

using namespace grid_workbook;

namespace {

QByteArray File_Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray Compound_Signature = QByteArray::fromHex("D0CF11E0A1B11AE1");

// A grid of three data rows and columns below and right of its fixed ones.
void Fill(TZadIrururOziz& grid, const QString& tag) {
  grid.SetColCount(4);
  grid.SetRowCount(4);
  grid.SetCellEx(0, 0, "fixed");
  const QString values[3][3] = {{"name", "42", "2.5"},
                                {QString::fromUtf8("é ü ß"), "-7", ""},
                                {"two words", "", tag}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.SetCellEx(c + 1, r + 1, values[r][c]);
}

QString Data_Cells(TZadIrururOziz& grid) {
  QStringList rows;
  for (int r = 1; r < grid.RowCount(); ++r) {
    QStringList row;
    for (int c = 1; c < grid.ColCount(); ++c) row << grid.GetGridCell(c, r);
    rows << row.join('\t');
  }
  return rows.join('\n');
}

QString Text_Of(const pugi::xml_node& node) {
  QString text;
  for (const pugi::xpath_node& t : node.select_nodes(".//w:t")) text += QString::fromUtf8(t.node().text().get());
  return text;
}

// A stand-in for soffice on the search path, while it lives.
class Office_Stand_In {
 public:
  Office_Stand_In(const QString& folder, const QByteArray& script) : path_(qgetenv("PATH")) {
    QFile program(folder + "/soffice");
    if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n" + script) < 0)
      qFatal("cannot write the stand-in for soffice");
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder));
  }
  ~Office_Stand_In() { qputenv("PATH", path_); }

 private:
  QByteArray path_;
};

}  // namespace

class GridOfficeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    if (Find_Office_Program().isEmpty()) QFAIL("LibreOffice (soffice) is not installed: run scripts/install-deps.sh");
  }

  void xls_written_and_read_back() {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xls");
    TZadIrururOziz first, second;
    Fill(first, "first");
    Fill(second, "second");
    second.SetCellEx(1, 1, "other");

    first.SaveToXLS(path);
    QVERIFY(File_Bytes(path).startsWith(Compound_Signature));
    TZadIrururOziz back;
    back.LoadFromXLS(path);
    QCOMPARE(back.ColCount(), 4);
    QCOMPARE(back.RowCount(), 4);
    QCOMPARE(Data_Cells(back), Data_Cells(first));
    QCOMPARE(back.GetGridCell(0, 0), QString("fixed"));  // a grid saves its fixed cells too

    // A second sheet written into the existing .xls; the first one stays.
    second.SaveToXLSSheet(path, "Second");
    QVERIFY(File_Bytes(path).startsWith(Compound_Signature));
    QCOMPARE(back.GetXLSSheets(path), (QStringList{"Sheet1", "Second"}));
    back.LoadFromXLSSheet(path, "Second");
    QCOMPARE(Data_Cells(back), Data_Cells(second));
    back.LoadFromXLSSheet(path, "Sheet1");
    QCOMPARE(Data_Cells(back), Data_Cells(first));
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void doc_written_and_appended_to() {
    QTemporaryDir dir;
    const QString path = dir.filePath("letter.doc");
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetCellEx(0, 0, "head & <a>");
    grid.SetCellEx(1, 0, "right");
    grid.SetCellEx(0, 1, "left");
    grid.SetCellEx(1, 2, "centre");
    grid.OnGetAlignment = [](TZadIrururOziz*, int ARow, int ACol, TAlignment& HA, TVAlignment&) {
      if (ARow == 0 && ACol == 1) HA = taRightJustify;
      if (ARow == 2 && ACol == 1) HA = taCenter;
    };
    grid.SaveToDOC(path);
    QVERIFY(File_Bytes(path).startsWith(Compound_Signature));
    TZadIrururOziz more;
    more.SetColCount(1);
    more.SetRowCount(1);
    more.SetCellEx(0, 0, "appended");
    more.AppendToDoc(path, "");
    QVERIFY(File_Bytes(path).startsWith(Compound_Signature));

    const Package_Entries entries = Read_Package(Office_Convert(File_Bytes(path), Office_Format::Doc, Office_Format::Docx));
    const QByteArray* part = Find_Entry(entries, "word/document.xml");
    QVERIFY(part);
    pugi::xml_document doc;
    QVERIFY(doc.load_buffer(part->constData(), size_t(part->size())));
    const pugi::xpath_node_set tables = doc.select_nodes("//w:tbl");
    QCOMPARE(tables.size(), size_t(2));
    const pugi::xpath_node_set rows = tables[0].node().select_nodes("w:tr");
    QCOMPARE(rows.size(), size_t(3));
    const char* texts[3][2] = {{"head & <a>", "right"}, {"left", ""}, {"", "centre"}};
    const QStringList aligns[3][2] = {{{"", "left", "start"}, {"right", "end"}},
                                      {{"", "left", "start"}, {"", "left", "start"}},
                                      {{"", "left", "start"}, {"center"}}};
    for (size_t r = 0; r < 3; ++r) {
      const pugi::xpath_node_set cells = rows[r].node().select_nodes("w:tc");
      QCOMPARE(cells.size(), size_t(2));
      for (size_t c = 0; c < 2; ++c) {
        QCOMPARE(Text_Of(cells[c].node()), QString(texts[r][c]));
        const QString align = cells[c].node().select_node("w:p/w:pPr/w:jc/@w:val").attribute().value();
        QVERIFY2(aligns[r][c].contains(align), qPrintable(QString("row %1 column %2: %3").arg(r).arg(c).arg(align)));
      }
    }
    QCOMPARE(Text_Of(tables[1].node()), QString("appended"));
  }

  // A conversion that fails leaves the file as it was; LibreOffice runs
  // without a window, on its own profile, never the user's.
  void failed_conversion_keeps_the_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.xls");
    const QByteArray before = Compound_Signature + QByteArray("old workbook");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(before);
    }
    const QString arguments = dir.filePath("arguments");
    const Office_Stand_In stand_in(dir.path(), "printf '%s\\n' \"$@\" > '" + QFile::encodeName(arguments) +
                                                   "'\necho 'Error: source file could not be loaded'\nexit 1\n");
    TZadIrururOziz grid;
    Fill(grid, "new");
    const std::function<void()> calls[] = {[&] { grid.SaveToXLSSheet(path, "S"); }, [&] { grid.SaveToXLS(path); }};
    for (const auto& call : calls) {
      try {
        call();
        QFAIL("no error");
      } catch (const std::runtime_error& e) {
        QVERIFY2(QString(e.what()).startsWith("LibreOffice could not convert the xls") ||
                     QString(e.what()).startsWith("LibreOffice could not convert the xlsx"),
                 e.what());
        QVERIFY2(QString(e.what()).contains("source file could not be loaded"), e.what());
      }
      QCOMPARE(File_Bytes(path), before);
    }
    const QStringList given = QString::fromLocal8Bit(File_Bytes(arguments)).split('\n', Qt::SkipEmptyParts);
    QVERIFY(given.contains("--headless"));
    QVERIFY(given.contains("-env:UserInstallation=" + QUrl::fromLocalFile(Office_Profile()).toString()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // the file, the stand-in, its arguments
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // One profile for the whole run, so that LibreOffice's slow first start
  // in a new profile is paid once.
  QTemporaryDir profile;
  Set_Office_Profile(profile.filePath("profile"));
  GridOfficeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_office_test.moc"
