// Workbook and document exchange of TZadIrururOziz. Workbooks and documents
// are read and written as files in the open formats; the old binary ones
// (.xls, .doc) are written through LibreOffice, which converts what the
// grid builds. A read takes the whole workbook into memory and checks it
// before the grid changes, so a damaged file leaves the grid as it was;
// every call shows the wait cursor and restores it on every exit.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/files/grid_file_support.h"
#include "grid/files/wait_cursor.h"
#include "grid/workbook/access_database.h"
#include "grid/workbook/docx_writer.h"
#include "grid/workbook/office_convert.h"
#include "grid/workbook/workbook_address.h"
#include "grid/workbook/workbook_dates.h"
#include "grid/workbook/workbook_source.h"
#include "grid/workbook/xlsx_writer.h"
#include "platform/atomic_file.h"

using namespace grid_workbook;

namespace {

const char* const Incorrect_Xls = "Incorrect XLS file";
const char* const Incorrect_Doc = "Incorrect DOC file";
const char* const No_Excel = "Excel OLE server not found";
const char* const No_Word = "Word OLE server not found";

// The last suffix of the file name, upper case: "DATA.XLS.CSV" -> "CSV".
QString Suffix_Of(const QString& name) { return QFileInfo(name).suffix().toUpper(); }

// A workbook refused: "Incorrect XLS file" alone when it is damaged, with
// the bound it passes when it may be sound but is larger than a read takes.
[[noreturn]] void Refuse_Workbook(const Package_Damaged& e, const char* incorrect) {
  if (dynamic_cast<const Package_Too_Large*>(&e))
    throw std::runtime_error(std::string(incorrect) + ": it is too large to read, " + e.what());
  throw std::runtime_error(incorrect);
}

// The file opened to be read. What is not a regular file (a FIFO would wait
// for a writer for good, a device may not end) is refused before it is
// opened, and a FIFO swapped in after that check on the opened file, not
// waited on.
void Open_Package_File(const QString& file_name, const char* incorrect, QFile& file) {
  grid_files::Refuse_No_Name(file_name);
  try {
    whole_file::Open(file_name, file);
  } catch (const File_Read_Error& e) {
    if (e.Error() != 0) throw VAzaZeriVader(grid_files::Cannot_Open_Words(file_name, e.Error()));
    throw std::runtime_error(
        QStringLiteral("%1: %2 is %3").arg(QLatin1String(incorrect), file_name, e.Reason()).toStdString());
  }
}

// The bytes of a workbook or document to be read: a package whole, an old
// binary file (read on through `file`, which stays open) only its
// signature. A package larger than its cap is refused by its size before it
// is read.
QByteArray Read_Package_File(const QString& file_name, const char* incorrect, QFile& file) {
  Open_Package_File(file_name, incorrect, file);
  const QByteArray head = file.peek(8);
  if (Is_Compound_File(head)) return head;
  if (file.size() > Max_Package_Bytes)
    Refuse_Workbook(Package_Too_Large(QStringLiteral("the file, %1 bytes, is over the %2 MB a read takes")
                                          .arg(file.size())
                                          .arg(Max_Package_Bytes >> 20)
                                          .toStdString()),
                    incorrect);
  return file.readAll();
}

std::unique_ptr<Workbook_Source> Open(const QString& file_name) {
  // A save of this workbook killed before its rename left its temporary file.
  atomic_file::Remove_Left_Temporary(file_name);
  QFile file;
  const QByteArray bytes = Read_Package_File(file_name, Incorrect_Xls, file);
  // FreeXL opens an old binary workbook by its name: it is given the file
  // opened here, so a FIFO put in its place since is never opened.
  const QString name = Is_Compound_File(bytes) ? QStringLiteral("/proc/self/fd/%1").arg(file.handle()) : file_name;
  try {
    return Open_Workbook(name, bytes);
  } catch (const Package_Damaged& e) {
    Refuse_Workbook(e, Incorrect_Xls);
  }
}

// The names a spreadsheet program accepts for a sheet.
bool Valid_Sheet_Name(const QString& name) {
  if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\'')) return false;
  for (QChar ch : name)
    if (QStringLiteral("[]:*?/\\").contains(ch) || ch.unicode() < 0x20) return false;
  return true;
}

// Whether the file is written in the old binary format, through
// LibreOffice; without LibreOffice that is the office server missing.
bool Needs_Office(const QString& file_name, QLatin1String old_suffix, const char* missing) {
  if (Suffix_Of(file_name) != old_suffix) return false;
  if (Find_Office_Program().isEmpty()) throw VAzaZeriVader(missing);
  return true;
}

QByteArray Convert(const QByteArray& bytes, Office_Format from, Office_Format to, const char* missing) {
  try {
    return Office_Convert(bytes, from, to);
  } catch (const Office_Missing&) {
    throw VAzaZeriVader(missing);
  }
}

// An existing workbook or document in the open format, converted by
// LibreOffice when it is an old binary one.
QByteArray Open_Format_Of(const QString& file_name, const char* incorrect, Office_Format open, Office_Format old,
                          const char* missing) {
  QFile file;
  const QByteArray prior = Read_Package_File(file_name, incorrect, file);
  if (!Is_Compound_File(prior)) return prior;
  if (file.size() > Max_Package_Bytes) throw std::runtime_error(incorrect);
  return Convert(file.readAll(), old, open, missing);
}

}  // namespace

QStringList TZadIrururOziz::GetXLSSheets(const QString& FileName) {
  Wait_Cursor wait;
  return Open(FileName)->Sheet_Names();
}

void TZadIrururOziz::LoadFromXLS(const QString& Filename) { LoadFromXLSSheet(Filename, QString()); }

void TZadIrururOziz::LoadFromXLSSheet(const QString& Filename, const QString& SheetName) {
  Wait_Cursor wait;
  const std::unique_ptr<Workbook_Source> book = Open(Filename);
  int index = book->Active_Sheet();
  if (!SheetName.isEmpty()) {
    index = book->Sheet_Names().lastIndexOf(SheetName);
    if (index < 0) throw VAzaZeriVader(("Excel worksheet " + SheetName + " not found").toStdString());
  }
  const int F = FixedCols(), FR = FixedRows();
  const int CO = (SaveFixedCells() || SaveFixedCols()) ? 0 : F;
  const int RO = (SaveFixedCells() || SaveFixedRows()) ? 0 : FR;
  // The grid's progress: the sheet's read is the first half, placing its
  // cells the second.
  grid_files::Progress progress(*this);
  book->Set_Progress([&progress](long long done, long long total) { progress.Report(done, 2 * total); });
  Sheet_Cells sheet;
  try {
    sheet = book->Read_Sheet(index, Sheet_Margin{CO, RO});
  } catch (const Package_Damaged& e) {
    Refuse_Workbook(e, Incorrect_Xls);
  }
  const Used_Range range = Parse_Used_Range(sheet.Address);
  if (!range.Valid()) throw std::runtime_error(Incorrect_Xls);
  const long long cols = (long long)range.C2 - range.C1 + 1 + CO;
  const long long rows = (long long)range.R2 - range.R1 + 1 + RO;
  if (cols > grid_files::Max_Columns || rows > grid_files::Max_Rows || cols * rows > Max_Sheet_Cells)
    Refuse_Workbook(Package_Too_Large(QStringLiteral("the sheet's used range with the grid's fixed cells, %1 columns "
                                                     "by %2 rows, is more than the grid takes (%3 cells)")
                                          .arg(cols)
                                          .arg(rows)
                                          .arg(Max_Sheet_Cells)
                                          .toStdString()),
                    Incorrect_Xls);

  Cells_Load_Gate gate(*this, Cells_Load::Workbook);
  const grid_files::Footer_Snapshot footer = grid_files::Take_Footer_Snapshot(*this);
  // A sheet written with the fixed rows ends in the footer rows' rows.
  int footer_rows = grid_files::Footer_Rows_Written(*this);
  if (rows - RO <= footer_rows) footer_rows = 0;
  SetColCount(int(cols));
  // Only sheet rows that read as the footer rows do now are taken for them:
  // a sheet the grid did not write ends in rows of its own.
  for (int i = 0; i < footer_rows; ++i) {
    const int sheet_row = range.R1 + int(rows - RO) - footer_rows + i;
    const int r = Data_Row_End() + i;
    bool same = r < RowCount();
    for (int c = 1; same && c <= ColCount() - CO; ++c) {
      const auto found = sheet.Values.find({sheet_row, range.C1 + c - 1});
      same = grid_files::Footer_Cell_Matches(*this, RealColIndex(c + CO - 1), r,
                                             found != sheet.Values.end() ? found->second : QString());
    }
    if (!same) footer_rows = 0;
  }
  // The sheet's rows end the data rows; footer rows follow them.
  Set_Data_Row_End(int(rows) - footer_rows);
  if (F < ColCount()) SetFixedCols(F);
  if (FR < RowCount()) SetFixedRows(FR);
  const int data_rows = Data_Row_End() - RO;
  // The sheet's columns are the shown ones, each written from its real
  // column; a hidden column keeps its cells.
  const auto store_row = [&](int sheet_row, int r) {
    for (int c = 1; c <= ColCount() - CO; ++c) {
      const auto found = sheet.Values.find({sheet_row, range.C1 + c - 1});
      const int col = RealColIndex(c + CO - 1);
      // An empty sheet cell empties its grid cell: what the grid held
      // before is not the workbook's.
      if (found != sheet.Values.end())
        DoLoadCell(col, r, found->second);
      else if (!GetGridCell(col, r).isEmpty())
        DoLoadCell(col, r, QString());
    }
  };
  for (int r = 1; r <= data_rows; ++r) {
    store_row(range.R1 + r - 1, r + RO - 1);
    progress.Report(data_rows + r, 2LL * data_rows);
  }
  for (int i = 0; i < footer_rows && Data_Row_End() + i < RowCount(); ++i)
    store_row(range.R1 + data_rows + i, Data_Row_End() + i);
  if (footer_rows > 0) grid_files::Settle_Footer_Rows(*this, footer);
  gate.Done();
}

namespace {

// The texts from SaveStartCol and SaveStartRow to the last column and row,
// line breaks without their CR.
Sheet_Values Workbook_Values(TZadIrururOziz& grid) {
  Sheet_Values values;
  const int SC = grid.SaveStartCol(), SR = grid.SaveStartRow();
  grid.ExportNotification(esExportStart, SR);
  for (int r = SR; r <= grid.SaveEndRow(); ++r) {
    grid.ExportNotification(esExportNextRow, r);
    QStringList row;
    for (int c = SC; c < grid.ColCount(); ++c) {
      QString v;
      grid.DoSaveCell(grid.RealColIndex(c), r, v);
      row.append(v.remove(u'\r'));
    }
    values.push_back(row);
  }
  grid.ExportNotification(esExportDone, -1);
  return values;
}

void Save(const QString& file_name, const QByteArray& bytes) {
  try {
    Save_File(file_name, bytes);
  } catch (const std::runtime_error& e) {
    throw VAzaZeriVader(e.what());
  }
}

// Refuses, in Save's words, a target that Save would refuse, before a
// LibreOffice conversion spends its time on a file that cannot be saved.
void Check_Save_Target(const QString& file_name) {
  try {
    atomic_file::Check_Target(file_name);
  } catch (const std::runtime_error& e) {
    throw VAzaZeriVader(e.what());
  }
}

// The whole grid, fixed cells included, with each cell's alignment.
Doc_Table Document_Table(TZadIrururOziz& grid) {
  Doc_Table table;
  grid.ExportNotification(esExportStart, 0);
  for (int r = 0; r < grid.RowCount(); ++r) {
    grid.ExportNotification(esExportNextRow, r);
    std::vector<Doc_Cell> row;
    for (int c = 0; c < grid.ColCount(); ++c) {
      Doc_Cell cell;
      grid.DoSaveCell(grid.RealColIndex(c), r, cell.Text);
      TAlignment ha = taLeftJustify;
      TVAlignment va{};
      grid.CellAlignment(c, r, ha, va);
      cell.Align = ha == taRightJustify ? Doc_Align::Right : ha == taCenter ? Doc_Align::Centre : Doc_Align::Left;
      row.push_back(cell);
    }
    table.push_back(std::move(row));
  }
  grid.ExportNotification(esExportDone, -1);
  return table;
}

}  // namespace

void TZadIrururOziz::SaveToXLS(const QString& Filename, bool CreateNewSheet) {
  (void)CreateNewSheet;  // no open workbook to write into: always a new one
  Wait_Cursor wait;
  const bool old = Needs_Office(Filename, QLatin1String("XLS"), No_Excel);
  Check_Save_Target(Filename);
  QByteArray book = New_Xlsx(QStringLiteral("Sheet1"), 1, Workbook_Values(*this));
  if (old) book = Convert(book, Office_Format::Xlsx, Office_Format::Xls, No_Excel);
  Save(Filename, book);
}

void TZadIrururOziz::SaveToXLSSheet(const QString& Filename, const QString& SheetName) {
  Wait_Cursor wait;
  const bool old = Needs_Office(Filename, QLatin1String("XLS"), No_Excel);
  Check_Save_Target(Filename);
  if (!Valid_Sheet_Name(SheetName))
    throw VAzaZeriVader(("Excel worksheet name " + SheetName + " is not valid").toStdString());
  // Held from the read to the rename: a sheet added meanwhile by another
  // program would be lost with the workbook it read before ours.
  const atomic_file::Update_Lock held(Filename);
  QByteArray book;
  if (QFileInfo::exists(Filename)) {
    // An old binary workbook is changed in the open format; the file is
    // replaced only once all of it is written, a damaged one is kept.
    const QByteArray prior = Open_Format_Of(Filename, Incorrect_Xls, Office_Format::Xlsx, Office_Format::Xls, No_Excel);
    try {
      book = Put_Xlsx_Sheet(prior, SheetName, 1, Workbook_Values(*this));
    } catch (const Package_Damaged& e) {
      Refuse_Workbook(e, Incorrect_Xls);
    }
  } else {
    book = New_Xlsx(SheetName, 1, Workbook_Values(*this));
  }
  if (old) book = Convert(book, Office_Format::Xlsx, Office_Format::Xls, No_Excel);
  Save(Filename, book);
}

void TZadIrururOziz::SaveToDOC(const QString& Filename, bool CreateNewDocument) {
  (void)CreateNewDocument;  // no open document to write into: always a new one
  Wait_Cursor wait;
  const bool old = Needs_Office(Filename, QLatin1String("DOC"), No_Word);
  Check_Save_Target(Filename);
  QByteArray document = New_Docx(Document_Table(*this));
  if (old) document = Convert(document, Office_Format::Docx, Office_Format::Doc, No_Word);
  Save(Filename, document);
}

void TZadIrururOziz::AppendToDoc(const QString& Filename, const QString& Bookmark) {
  Wait_Cursor wait;
  const bool old = Needs_Office(Filename, QLatin1String("DOC"), No_Word);
  Check_Save_Target(Filename);
  // Held from the read to the rename, as SaveToXLSSheet holds its workbook.
  const atomic_file::Update_Lock held(Filename);
  const QByteArray prior = Open_Format_Of(Filename, Incorrect_Doc, Office_Format::Docx, Office_Format::Doc, No_Word);
  QByteArray document;
  try {
    document = Append_Docx_Table(prior, Document_Table(*this), Bookmark);
  } catch (const Package_Damaged& e) {
    Refuse_Workbook(e, Incorrect_Doc);
  }
  if (old) document = Convert(document, Office_Format::Docx, Office_Format::Doc, No_Word);
  Save(Filename, document);
}

void TZadIrururOziz::LoadFromMDBTable(const QString& Filename, const QString& Table) {
  // The name is quoted: it is never read as SQL.
  LoadFromMDBSQL(Filename, "SELECT * FROM " + grid_database::Quoted_Table(Table));
}

namespace {

// A date of a database as the grid's date text: without its time at
// midnight, the time alone on Access's day zero.
QString Database_Date_Text(const QString& iso) {
  if (iso.size() != 19) return iso;
  if (iso.endsWith(QLatin1String(" 00:00:00"))) return Iso_Date_Text(iso.left(10), Date_Kind::Date);
  if (iso.startsWith(QLatin1String("1899-12-30 "))) return Iso_Date_Text(iso.mid(11), Date_Kind::Time);
  return Iso_Date_Text(iso, Date_Kind::Date_Time);
}

}  // namespace

void TZadIrururOziz::LoadFromMDBSQL(const QString& Filename, const QString& SQL) {
  Wait_Cursor wait;
  const int FC = FixedCols(), FR = FixedRows();
  // Every record is read before the grid changes: an error of the driver
  // leaves the grid as it was.
  const grid_database::Query_Result result = grid_database::Run_Access_Query(Filename, SQL, Max_Sheet_Cells);
  const qsizetype fields = result.Field_Names.size();
  if (FC + fields > grid_files::Max_Columns || FR + (long long)result.Record_Count() > grid_files::Max_Rows)
    throw VAzaZeriVader("The query gives more fields or records than the grid takes");
  const size_t records = result.Record_Count();
  Cells_Load_Gate gate(*this, Cells_Load::Database, records > 0);
  SetColCount(int(FC + fields));
  // The fields fill the shown columns; a hidden column keeps its cells.
  if (FR > 0)
    for (qsizetype i = 0; i < fields; ++i)
      TBaseGrid::SetCellEx(RealColIndex(int(FC + i)), FR - 1, result.Field_Names[i]);
  // No records: the rows stay as they are, only the title row is new.
  if (records > 0) Set_Data_Row_End(int(FR + records));
  size_t at = 0;
  for (int row = FR; row < FR + int(records); ++row)
    for (qsizetype i = 0; i < fields; ++i, ++at)
      DoLoadCell(RealColIndex(int(FC + i)), row,
                 result.Date_Fields[size_t(i)] ? Database_Date_Text(result.Value(at)) : result.Value(at));
  gate.Done();
}
