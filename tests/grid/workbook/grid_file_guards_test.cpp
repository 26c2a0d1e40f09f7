// The grid's files as other programs and an ordinary user leave them: two
// programs appending to one file, or saving settings to one INI file, at
// once lose nothing, a file made read-only is not replaced, an unreadable
// file is not called missing, and a file name of 250 bytes is saved and read
// back.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/grid_html_export.h"
#include "grid/html/html_picture.h"
#include "grid/settings/ini_file.h"
#include "grid/workbook/office_convert.h"
#include "grid/workbook/zip_package.h"
#include "support/fifo_swapper.h"
#include "support/late_fifo_writer.h"
#include "support/other_user.h"

namespace {

// A grid of plain cells, no fixed ones, `tag` in the first.
void Fill(TZadIrururOziz& grid, const QString& tag) {
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetCellEx(0, 0, tag);
  grid.SetCellEx(1, 0, "b");
  grid.SetCellEx(0, 1, "c");
  grid.SetCellEx(1, 1, "d");
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void Make_Read_Only(const QString& path) {
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

using Grid_Call = std::function<void(TZadIrururOziz&, const QString&)>;

// Starts two helper programs on `path` at once, one writing the tags A_0..,
// the other B_0.., `each` times; empty when both ended well, else what failed.
QString Two_Helpers_Each_Write(const QString& kind, const QString& path, int each) {
  QProcess a, b;
  for (QProcess* p : {&a, &b}) p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  a.start(GRID_APPEND_HELPER, {kind, path, "A_", QString::number(each)});
  b.start(GRID_APPEND_HELPER, {kind, path, "B_", QString::number(each)});
  QString failed;
  for (QProcess* p : {&a, &b}) {
    if (!p->waitForFinished(120000))
      failed += kind + " helper did not end; ";
    else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
      failed += kind + " helper ended with " + QString::number(p->exitCode()) + "; ";
  }
  return failed;
}

// The saves of the grid, each with the save that makes its first file.
struct Save {
  const char* name;
  const char* file;
  Grid_Call first, save;
};

void Ini_Columns(TZadIrururOziz& g, const QString& path) {
  g.ColumnSize().SetLocation(clIniFile);
  g.ColumnSize().SetKey(path);
  g.ColumnSize().SetSection("Cols");
}

TIntList Widths() {
  TIntList widths(0, 0);
  widths.Add(20);
  widths.Add(20);
  return widths;
}

std::vector<Save> All_Saves() {
  return {
      {"SaveToCSV", "a.csv", [](auto& g, auto& f) { g.SaveToCSV(f, false); },
       [](auto& g, auto& f) { g.SaveToCSV(f, false); }},
      {"AppendToCSV", "b.csv", [](auto& g, auto& f) { g.SaveToCSV(f, false); },
       [](auto& g, auto& f) { g.AppendToCSV(f, false); }},
      {"SaveToFixed", "q.txt",
       [](auto& g, auto& f) {
         TIntList widths = Widths();
         g.SaveToFixed(f, widths);
       },
       [](auto& g, auto& f) {
         TIntList widths = Widths();
         g.SaveToFixed(f, widths);
       }},
      {"SaveToFile", "c.txt", [](auto& g, auto& f) { g.SaveToFile(f); }, [](auto& g, auto& f) { g.SaveToFile(f); }},
      {"SaveToXML", "d.xml", [](auto& g, auto& f) { g.SaveToXML(f, "List", "Row", nullptr, false); },
       [](auto& g, auto& f) { g.SaveToXML(f, "List", "Row", nullptr, false); }},
      {"SaveToBinFile", "e.bin", [](auto& g, auto& f) { g.SaveToBinFile(f); },
       [](auto& g, auto& f) { g.SaveToBinFile(f); }},
      {"SaveToXLS", "f.xlsx", [](auto& g, auto& f) { g.SaveToXLS(f, true); },
       [](auto& g, auto& f) { g.SaveToXLS(f, true); }},
      {"SaveToXLSSheet", "g.xlsx", [](auto& g, auto& f) { g.SaveToXLS(f, true); },
       [](auto& g, auto& f) { g.SaveToXLSSheet(f, "More"); }},
      {"SaveToDOC", "h.docx", [](auto& g, auto& f) { g.SaveToDOC(f, true); },
       [](auto& g, auto& f) { g.SaveToDOC(f, true); }},
      {"AppendToDoc", "i.docx", [](auto& g, auto& f) { g.SaveToDOC(f, true); },
       [](auto& g, auto& f) { g.AppendToDoc(f, ""); }},
      {"SaveToASCII", "j.txt", [](auto& g, auto& f) { g.SaveToASCII(f, false); },
       [](auto& g, auto& f) { g.SaveToASCII(f, false); }},
      {"AppendToASCII", "k.txt", [](auto& g, auto& f) { g.SaveToASCII(f, false); },
       [](auto& g, auto& f) { g.AppendToASCII(f, false); }},
      {"SaveToHTML", "l.html", [](auto& g, auto& f) { SaveToHTML(g, f); }, [](auto& g, auto& f) { SaveToHTML(g, f); }},
      {"AppendToHTML", "m.html", [](auto& g, auto& f) { SaveToHTML(g, f); },
       [](auto& g, auto& f) { AppendToHTML(g, f); }},
      {"SaveVisualProps", "n.props", [](auto& g, auto& f) { g.SaveVisualProps(f); },
       [](auto& g, auto& f) { g.SaveVisualProps(f); }},
      {"SaveColSizes", "o.ini",
       [](auto& g, auto& f) {
         Ini_Columns(g, f);
         g.SaveColSizes();
       },
       [](auto& g, auto& f) {
         Ini_Columns(g, f);
         g.SetColWidths(0, 77);
         g.SaveColSizes();
       }},
      {"SavePrintSettings", "p.ini", [](auto& g, auto& f) { g.SavePrintSettings(f, "Print"); },
       [](auto& g, auto& f) {
         g.PrintSettings().SetTitleText("changed");
         g.SavePrintSettings(f, "Print");
       }},
  };
}

}  // namespace

class GridFileGuardsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Two programs append 20 blocks each to one file at once. Each append read
  // the old file, wrote a temporary one and renamed it: the later rename
  // dropped what the other had added meanwhile (21 of 40 kept), every call
  // reporting success. The appends now hold the file from the read to the
  // rename, so the second reads the first one's result.
  void two_programs_append_and_nothing_is_lost_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("AppendToCSV") << "csv"
                                 << "list.csv";
    QTest::newRow("AppendToASCII") << "ascii"
                                   << "list.txt";
    QTest::newRow("AppendToHTML") << "html"
                                  << "list.html";
    QTest::newRow("SaveToXLSSheet") << "sheet"
                                    << "book.xlsx";
    QTest::newRow("AppendToDoc") << "doc"
                                 << "report.docx";
  }
  void two_programs_append_and_nothing_is_lost() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    {
      // The file the appends start from; a document must exist already.
      TZadIrururOziz first;
      Fill(first, "start");
      if (kind == "csv")
        first.SaveToCSV(path, false);
      else if (kind == "doc")
        first.SaveToDOC(path, true);
    }
    constexpr int Each = 20;
    // Tags that no cell reference holds ("A1" is one).
    const QString failed = Two_Helpers_Each_Write(kind, path, Each);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Every append's own text, in the file once.
    QByteArray text;
    if (kind == "sheet" || kind == "doc") {
      for (const auto& [entry, bytes] : grid_workbook::Read_Package(Bytes(path)))
        if (entry.endsWith(".xml")) text += bytes;
    } else {
      text = Bytes(path);
    }
    const QString all = QString::fromUtf8(text);
    QStringList lost;
    for (const QString tag : {"A_", "B_"})
      for (int i = 0; i < Each; ++i) {
        // A sheet's name is in the workbook's list and its cell in the sheet.
        const int expected = kind == "sheet" ? 2 : 1;
        const QRegularExpression word("\\b" + tag + QString::number(i) + "\\b");
        if (all.count(word) != expected) lost << tag + QString::number(i);
      }
    QVERIFY2(lost.isEmpty(), qPrintable(kind + " lost " + lost.join(' ')));
    if (kind == "sheet") {
      TZadIrururOziz reader;
      QCOMPARE(reader.GetXLSSheets(path).size(), 2 * Each);
    }
    QCOMPARE(Entries(dir.path()), QStringList{name});
  }

  // Two programs save settings to one INI file at once, 20 times each, every
  // save in a section of its own (a value of its own in a per-user key).
  // Each save read the file, changed its section and renamed a new file over
  // it: a save that read before the other's rename dropped that one's
  // section. The saves now hold the file from the read to the rename.
  void two_programs_save_settings_and_nothing_is_lost_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("SaveColSizes") << "colsizes"
                                  << "Col0";
    QTest::newRow("SavePrintSettings") << "print"
                                       << "ColumnSpacing";
    // The key file that SaveColSizes writes for the registry location.
    QTest::newRow("registry key") << "registry" << QString();
  }
  void two_programs_save_settings_and_nothing_is_lost() {
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QTemporaryDir dir;
    const QString path = dir.filePath("Grid.ini");
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    constexpr int Each = 20;
    const QString failed = Two_Helpers_Each_Write(kind, path, Each);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const Ini_File ini = Ini_File::Open(path);
    QStringList lost;
    for (const QString tag : {"A_", "B_"})
      for (int i = 0; i < Each; ++i)
        if (kind == "registry" ? !ini.Value_Exists(QString(), tag + QString::number(i))
                               : !ini.Value_Exists(tag + QString::number(i), key))
          lost << tag + QString::number(i);
    QVERIFY2(lost.isEmpty(), qPrintable(kind + " lost " + lost.join(' ')));
    QCOMPARE(Entries(dir.path()), QStringList{"Grid.ini"});
  }

  // A file the user made read-only (0444), in a folder the user may write:
  // a rename needs only the folder's permission, so every save replaced it
  // and reported success. Each save now refuses with the system's reason and
  // leaves the file and the folder as they were. As root every file may be
  // written: the saves then run as the user "nobody".
  void saves_leave_read_only_files_alone() {
    QTemporaryDir dir;
    QVERIFY(Open_Folder_To_Others(dir.path()));
    const std::vector<Save> saves = All_Saves();
    QMap<QString, QByteArray> before;
    for (const auto& save : saves) {
      TZadIrururOziz grid;
      Fill(grid, "kept");
      const QString path = dir.filePath(save.file);
      save.first(grid, path);
      before[save.file] = Bytes(path);
      QVERIFY2(!before[save.file].isEmpty(), save.name);
      Make_Read_Only(path);
    }
    const QStringList entries = Entries(dir.path());
    std::string why_not;
    const std::optional<std::string> said = Run_As_Ordinary_User(
        [&] {
          std::string out;
          for (const auto& save : saves) {
            TZadIrururOziz grid;
            Fill(grid, "new");
            try {
              save.save(grid, dir.filePath(save.file));
              out += std::string(save.name) + ": replaced the file\n";
            } catch (const std::exception& e) {
              if (!QString(e.what()).contains("Permission denied"))
                out += std::string(save.name) + ": " + e.what() + "\n";
            }
          }
          return out;
        },
        why_not);
    if (!said) QSKIP(why_not.c_str());
    QCOMPARE(QString::fromStdString(*said), QString());
    for (const auto& save : saves) QVERIFY2(Bytes(dir.filePath(save.file)) == before[save.file], save.name);
    QCOMPARE(Entries(dir.path()), entries);
  }

  // Saves that make other things before their file: the HTML saves write the
  // cells' pictures into "images" beside it, the .xls and .doc saves have
  // LibreOffice convert the new file (17 s and more). Given a FIFO or a file
  // made read-only, each was refused only at the end, leaving the pictures
  // behind or having run the conversion for nothing. Each now refuses the
  // target first: nothing is left beside it and the office program (a
  // stand-in here that notes each start) never starts.
  void refused_saves_make_nothing_first() {
    QTemporaryDir dir;
    QVERIFY(Open_Folder_To_Others(dir.path()));
    const QString office = dir.filePath("office");
    QVERIFY(QDir().mkdir(office) && Open_Folder_To_Others(office));
    const QString started = office + "/started";
    {
      QFile program(office + "/soffice");
      QVERIFY(program.open(QIODevice::WriteOnly));
      program.write("#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(started) + "'\nexit 1\n");
    }
    QVERIFY(QFile::setPermissions(office + "/soffice", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                           QFile::ReadOther | QFile::ExeOther));
    enum Target { Fifo, Read_Only };
    const struct {
      const char* name;
      const char* file;
      Target target;
      Grid_Call save;
    } rows[] = {
        {"SaveToHTML", "a.html", Fifo, [](auto& g, auto& f) { SaveToHTML(g, f); }},
        {"SaveToHTML", "b.html", Read_Only, [](auto& g, auto& f) { SaveToHTML(g, f); }},
        {"AppendToHTML", "c.html", Fifo, [](auto& g, auto& f) { AppendToHTML(g, f); }},
        {"AppendToHTML", "d.html", Read_Only, [](auto& g, auto& f) { AppendToHTML(g, f); }},
        {"SaveToXLS", "e.xls", Fifo, [](auto& g, auto& f) { g.SaveToXLS(f, true); }},
        {"SaveToXLS", "f.xls", Read_Only, [](auto& g, auto& f) { g.SaveToXLS(f, true); }},
        {"SaveToXLSSheet", "g.xls", Fifo, [](auto& g, auto& f) { g.SaveToXLSSheet(f, "More"); }},
        {"SaveToDOC", "h.doc", Fifo, [](auto& g, auto& f) { g.SaveToDOC(f, true); }},
        {"SaveToDOC", "i.doc", Read_Only, [](auto& g, auto& f) { g.SaveToDOC(f, true); }},
        {"AppendToDoc", "j.doc", Fifo, [](auto& g, auto& f) { g.AppendToDoc(f, ""); }},
    };
    // Each in a folder of its own, so what a save leaves beside its file shows.
    const auto path_of = [&](const auto& row) {
      return dir.filePath(QString(row.file).replace('.', '_')) + "/" + row.file;
    };
    for (const auto& row : rows) {
      const QString path = path_of(row);
      QVERIFY(QDir().mkdir(QFileInfo(path).path()) && Open_Folder_To_Others(QFileInfo(path).path()));
      if (row.target == Fifo) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0666), 0);
      } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        Make_Read_Only(path);
      }
    }
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(office) + ":" + old_path);
    grid_workbook::Set_Office_Profile(dir.filePath("profile"));
    std::string why_not;
    const std::optional<std::string> said = Run_As_Ordinary_User(
        [&] {
          std::string out;
          for (const auto& row : rows) {
            TZadIrururOziz grid;
            Fill(grid, "new");
            QImage* bitmap = grid.CreateBitmap(0, 0, false, haLeft, vaTop);
            *bitmap = QImage(6, 3, QImage::Format_RGB32);
            bitmap->fill(Qt::red);
            const QString path = path_of(row);
            QString what = "saved";
            try {
              row.save(grid, path);
            } catch (const std::exception& e) {
              what = e.what();
            }
            const bool right = row.target == Fifo ? what == QString("File %1 is a FIFO, not a regular file").arg(path)
                                                  : what.contains(path) && what.contains("Permission denied");
            if (!right) out += std::string(row.name) + " on " + row.file + ": " + what.toStdString() + "\n";
          }
          return out;
        },
        why_not);
    qputenv("PATH", old_path);
    grid_workbook::Set_Office_Profile(QString());
    if (!said) QSKIP(why_not.c_str());
    QStringList wrong;
    if (!said->empty()) wrong << QString::fromStdString(*said);
    for (const auto& row : rows) {
      const QString path = path_of(row);
      const QString where = QString(row.name) + " on " + row.file + ": ";
      const QStringList left =
          QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
      if (left != QStringList{row.file}) wrong << where + "left " + left.join(' ');
      struct stat status {};
      if (row.target == Fifo && (lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISFIFO(status.st_mode)))
        wrong << where + "the FIFO is gone";
      if (row.target == Read_Only && Bytes(path) != "kept") wrong << where + "the file changed";
    }
    if (QFile::exists(started)) wrong << "LibreOffice started: " + QString::fromUtf8(Bytes(started));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }

  // A file that is there but cannot be read was reported as missing ("File
  // <name> not found", "Cannot open file <name>"), then as "File <name> not
  // found: Permission denied": a file that is there is not called missing,
  // and the system's reason follows the words.
  void unreadable_files_give_the_reason() {
    QTemporaryDir dir;
    QVERIFY(Open_Folder_To_Others(dir.path()));
    const struct {
      const char* name;
      const char* file;
      Grid_Call first, read;
      QString words;  // before ": Permission denied"
    } reads[] = {
        {"LoadFromCSV", "a.csv", [](auto& g, auto& f) { g.SaveToCSV(f, false); },
         [](auto& g, auto& f) { g.LoadFromCSV(f, -1); }, "Cannot read file %1"},
        {"AppendToCSV", "b.csv", [](auto& g, auto& f) { g.SaveToCSV(f, false); },
         [](auto& g, auto& f) { g.AppendToCSV(f, false); }, "Cannot open file %1"},
        {"LoadFromFile", "c.txt", [](auto& g, auto& f) { g.SaveToFile(f); },
         [](auto& g, auto& f) { g.LoadFromFile(f); }, "Cannot read file %1"},
        {"LoadFromXML", "d.xml", [](auto& g, auto& f) { g.SaveToXML(f, "List", "Row", nullptr, false); },
         [](auto& g, auto& f) { g.LoadFromXML(f, false, false); }, "Cannot read file %1"},
        {"LoadFromBinFile", "e.bin", [](auto& g, auto& f) { g.SaveToBinFile(f); },
         [](auto& g, auto& f) { g.LoadFromBinFile(f); }, "Cannot open file %1"},
        {"LoadFromXLS", "f.xlsx", [](auto& g, auto& f) { g.SaveToXLS(f, true); },
         [](auto& g, auto& f) { g.LoadFromXLS(f); }, "Cannot read file %1"},
        {"LoadVisualProps", "g.props", [](auto& g, auto& f) { g.SaveVisualProps(f); },
         [](auto& g, auto& f) { g.LoadVisualProps(f); }, "Cannot open file %1"},
        // The append started a new file in the unreadable one's place and
        // reported success: only a missing file is started afresh now.
        {"AppendToHTML", "h.html", [](auto& g, auto& f) { SaveToHTML(g, f); },
         [](auto& g, auto& f) { AppendToHTML(g, f); }, "Cannot read file %1"},
    };
    for (const auto& read : reads) {
      TZadIrururOziz grid;
      Fill(grid, "kept");
      const QString path = dir.filePath(read.file);
      read.first(grid, path);
      QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    std::string why_not;
    const std::optional<std::string> said = Run_As_Ordinary_User(
        [&] {
          std::string out;
          for (const auto& read : reads) {
            TZadIrururOziz grid;
            Fill(grid, "old");
            const QString expected = read.words.arg(dir.filePath(read.file)) + ": Permission denied";
            try {
              read.read(grid, dir.filePath(read.file));
              out += std::string(read.name) + ": read it\n";
            } catch (const std::exception& e) {
              if (QString(e.what()) != expected) out += std::string(read.name) + ": " + e.what() + "\n";
            }
          }
          return out;
        },
        why_not);
    if (!said) QSKIP(why_not.c_str());
    QCOMPARE(QString::fromStdString(*said), QString());
    // Refused, so kept (the mode is the one it was given: write-only).
    QVERIFY(QFile::setPermissions(dir.filePath("h.html"), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(Bytes(dir.filePath("h.html")).contains("kept"));
  }

  // A FIFO where a file to append to should be is refused with its kind, and
  // a missing one is started afresh.
  void append_to_html_refuses_a_fifo_and_starts_a_missing_file() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.html");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Late_Fifo_Writer writer(fifo);
    TZadIrururOziz grid;
    Fill(grid, "new");
    QString said;
    try {
      AppendToHTML(grid, fifo);
    } catch (const std::exception& e) {
      said = e.what();
    }
    QCOMPARE(said, QString("File %1 is a FIFO, not a regular file").arg(fifo));
    AppendToHTML(grid, dir.filePath("new.html"));
    QVERIFY(Bytes(dir.filePath("new.html")).contains("new"));
  }

  // Every save given a FIFO, and a link to a device node the test made, in
  // its file's place. The saves that write a new file and rename it over the
  // old one put a plain file where the FIFO or the link's node was and
  // reported success; through a link to a system device, run as root, that
  // replaced the device. Each save now refuses in the readers' words ("File
  // <name> is a FIFO, not a regular file"; a link names its target too) at
  // once, and the FIFO, the link and the node stay as they were.
  // A folder in the file's place is said in the same words by every save.
  void saves_leave_special_files_alone() {
    QTemporaryDir dir;
    const QString node = dir.filePath("node");
    // The null device's numbers; a node of the test's own, in its own folder.
    const bool devices = mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    QStringList wrong;
    for (const Save& save : All_Saves())
      for (const QString kind : {"a FIFO", "a device", "a folder"}) {
        if (kind == "a device" && !devices) continue;
        const QString path = dir.filePath(kind.mid(2) + "_" + QString(save.file));
        if (kind == "a FIFO")
          QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "a folder")
          QVERIFY(QDir().mkdir(path));
        else
          QVERIFY(QFile::link(node, path));
        const QStringList entries = Entries(dir.path());
        // A save that opened the FIFO ends when this writer comes, five seconds on.
        std::optional<Late_Fifo_Writer> late;
        if (kind == "a FIFO") late.emplace(path);
        TZadIrururOziz grid;
        Fill(grid, "new");
        QElapsedTimer clock;
        clock.start();
        QString said = "saved";
        try {
          save.save(grid, path);
        } catch (const std::exception& e) {
          said = e.what();
        }
        const QString row = QString(save.name) + " on " + kind + ": ";
        // A save names a link with what it leads to; the appends and the settings writers open
        // the file in place and say what they found there.
        const bool in_place =
            QStringList{"AppendToCSV", "AppendToASCII", "AppendToHTML", "SaveColSizes", "SavePrintSettings"}.contains(
                save.name);
        const QString refusal =
            kind == "a device" && !in_place
                ? QString("%1 is a link to \"%2\", which is a device, not a regular file").arg(path, node)
                : QString("%1 is %2, not a regular file").arg(path, kind);
        if (!said.contains(refusal)) wrong << row + said;
        if (clock.elapsed() > 4000) wrong << row + "waited on it";
        struct stat status {};
        const QByteArray native = QFile::encodeName(path);
        if (kind == "a FIFO" && (lstat(native.constData(), &status) != 0 || !S_ISFIFO(status.st_mode)))
          wrong << row + "the FIFO is gone";
        if (kind == "a folder" && !QFileInfo(path).isDir()) wrong << row + "the folder is gone";
        if (kind == "a device" &&
            (QFile::symLinkTarget(path) != node || stat(native.constData(), &status) != 0 || !S_ISCHR(status.st_mode)))
          wrong << row + "the link or the node is gone";
        if (Entries(dir.path()) != entries) wrong << row + "left " + Entries(dir.path()).join(' ');
      }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    if (!devices) QSKIP("no device node could be made (not root): the FIFO cases ran");
  }

  // A save given an empty name failed with the C++ library's own text
  // ("basic_string::substr: __pos ..."), or a read-first one called the file
  // missing ("Cannot open file "); every save now names the fault.
  void an_empty_file_name_is_named() {
    QStringList wrong;
    for (const Save& save : All_Saves()) {
      // An empty key there names the location the settings take by default.
      if (QString(save.name) == "SaveColSizes") continue;
      TZadIrururOziz grid;
      Fill(grid, "new");
      QString said = "saved";
      try {
        save.save(grid, QString());
      } catch (const std::exception& e) {
        said = e.what();
      }
      if (!said.contains("no file name was given", Qt::CaseInsensitive)) wrong << QString(save.name) + ": " + said;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }

  // Another process swaps the file for a FIFO and back while a reader reads
  // it over and over. The readers checked the name's kind and then opened it
  // waiting: meeting the FIFO in between, the open waited for a writer for
  // good (here the swapping process lets it go five seconds after it ends,
  // and the read comes back slow and empty). Each reader now opens without
  // waiting and checks the opened file: every read gives the file or refuses
  // the FIFO in its words, at once.
  void readers_never_wait_on_a_fifo_swapped_in_data() {
    QTest::addColumn<QString>("reader");
    for (const char* reader : {"LoadFromXLS", "AppendToCSV", "LoadFromBinFile", "LoadFromCSV", "HTML picture"})
      QTest::newRow(reader) << reader;
  }
  void readers_never_wait_on_a_fifo_swapped_in() {
    QFETCH(QString, reader);
    QTemporaryDir dir;
    const QString path = dir.filePath(reader == "LoadFromXLS"       ? "book.xlsx"
                                      : reader == "LoadFromBinFile" ? "grid.bin"
                                      : reader == "HTML picture"    ? "picture.png"
                                                                    : "list.csv");
    {
      TZadIrururOziz first;
      Fill(first, "kept");
      if (reader == "LoadFromXLS")
        first.SaveToXLS(path, true);
      else if (reader == "LoadFromBinFile")
        first.SaveToBinFile(path);
      else if (reader == "HTML picture")
        QVERIFY(QImage(3, 2, QImage::Format_RGB32).save(path, "PNG"));
      else
        first.SaveToCSV(path, false);
    }
    const QByteArray bytes = Bytes(path);
    constexpr int Swap_Ms = 1500;
    const Fifo_Swapper swapper(path, bytes, Swap_Ms);
    QVERIFY(swapper.Started());
    QElapsedTimer clock;
    clock.start();
    QStringList wrong;
    int reads = 0, refused = 0;
    for (; clock.elapsed() < Swap_Ms && reads < 20000; ++reads) {
      QElapsedTimer one;
      one.start();
      QString said;
      bool right = true;
      try {
        TZadIrururOziz grid;
        Fill(grid, "old");
        if (reader == "LoadFromXLS") {
          grid.LoadFromXLS(path);
          right = grid.GetGridCell(0, 0) == "kept";
        } else if (reader == "AppendToCSV") {
          grid.AppendToCSV(path, false);
        } else if (reader == "LoadFromBinFile") {
          grid.LoadFromBinFile(path);
          right = grid.GetGridCell(0, 0) == "kept";
        } else if (reader == "LoadFromCSV") {
          grid.LoadFromCSV(path, -1);
          right = grid.GetGridCell(0, 0) == "kept";
        } else {
          // The picture says nothing of a FIFO: it is empty then.
          THTMLPicture picture;
          picture.LoadFromFile(path);
          right = picture.Empty() || picture.Width() == 3;
        }
      } catch (const std::exception& e) {
        said = e.what();
      }
      if (!said.isEmpty() && said.contains(path + " is a FIFO, not a regular file")) {
        ++refused;
        said.clear();
      }
      if (!said.isEmpty() || !right || one.elapsed() > 4000)
        wrong << QString("read %1 (%2 ms): %3")
                     .arg(reads)
                     .arg(one.elapsed())
                     .arg(!said.isEmpty() ? said
                          : right         ? "slow"
                                          : "wrong cells");
      if (wrong.size() > 5) break;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    qInfo("%d reads, %d of them refused the FIFO", reads, refused);
  }

  // A valid file name of 250 bytes: the temporary file's name took it past
  // the 255 bytes a name may have, and no save could make the file. Each
  // format is saved under such a name, saved over and read back.
  void names_of_250_bytes_are_saved_and_read_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("CSV") << ".csv";
    QTest::newRow("text file") << ".txt";
    QTest::newRow("XML") << ".xml";
    QTest::newRow("binary") << ".bin";
    QTest::newRow("workbook") << ".xlsx";
  }
  void names_of_250_bytes_are_saved_and_read() {
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString name = QString(250 - suffix.size(), 'n') + suffix;
    QCOMPARE(QFile::encodeName(name).size(), 250);
    const QString path = dir.filePath(name);
    TZadIrururOziz grid, back;
    Fill(grid, "long");
    Fill(back, "");
    back.SetCellEx(1, 1, "");
    try {
      for (int i = 0; i < 2; ++i) {
        if (suffix == ".csv")
          grid.SaveToCSV(path, false);
        else if (suffix == ".txt")
          grid.SaveToFile(path);
        else if (suffix == ".xml")
          grid.SaveToXML(path, "List", "Row", nullptr, false);
        else if (suffix == ".bin")
          grid.SaveToBinFile(path);
        else
          grid.SaveToXLS(path, true);
      }
      if (suffix == ".csv")
        back.LoadFromCSV(path, -1);
      else if (suffix == ".txt")
        back.LoadFromFile(path);
      else if (suffix == ".xml")
        back.LoadFromXML(path, false, false);
      else if (suffix == ".bin")
        back.LoadFromBinFile(path);
      else
        back.LoadFromXLS(path);
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
    QCOMPARE(back.GetGridCell(0, 0), QString("long"));
    QCOMPARE(back.GetGridCell(1, 1), QString("d"));
    QCOMPARE(Entries(dir.path()), QStringList{name});
  }
};

QTEST_MAIN(GridFileGuardsTest)
#include "grid_file_guards_test.moc"
