// Addresses, number texts, string escapes, the zip bounds, and workbooks
// written, merged and read back without the grid.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>
#include <pugixml.hpp>

#include "controls/format_settings.h"
#include "grid/workbook/workbook_address.h"
#include "grid/workbook/workbook_dates.h"
#include "grid/workbook/workbook_source.h"
#include "grid/workbook/xlsx_writer.h"
#include "grid/workbook/zip_package.h"
#include "support/small_tmpfs.h"
#include "support/temp_dir.h"

using namespace grid_workbook;

// Letters count in base 26 with digits from 1 to 26 and no zero, so Z is followed by AA and not by
// a carry into an empty place: 52 is 1*26 + 26, "AZ", and 703 is 1*676 + 1*26 + 1, "AAA". The
// pairs sit on both sides of the steps from one letter to two and from two to three.
TEST(WorkbookAddress, ColumnLettersBothWays) {
  const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {30, "AD"},
                                               {52, "AZ"}, {53, "BA"},  {702, "ZZ"},  {703, "AAA"}};
  for (const auto& [n, letters] : cases) {
    EXPECT_EQ(Column_Letters(n), QString(letters)) << n;
    EXPECT_EQ(Column_Number(letters), n) << letters;
  }
  EXPECT_EQ(Column_Letters(0), QString());
  // Column_Number takes one to three capital letters and nothing else; lower case, a digit, a
  // fourth letter or the $ of an absolute address gives -1, so callers have to strip the $
  // themselves.
  for (const char* bad : {"", "a", "A1", "ABCD", "$A"}) EXPECT_EQ(Column_Number(bad), -1) << bad;
}

// Parse_Used_Range reports failure through its fields: a part that cannot be read becomes -1 while
// the other parts keep what was read. "$B$3:$C4" still gives column 2 and row 3 for its first
// corner. These half results are pinned here as well, so a rewrite that clears the whole struct on
// failure would fail.
TEST(WorkbookAddress, UsedRanges) {
  struct Case {
    const char* address;
    int c1, r1, c2, r2;
    const char* range;  // nullptr: not a valid range
  };
  const Case cases[] = {
      {"$B$3:$C$4", 2, 3, 3, 4, "B3:C4"},
      {"$AA$1:$AB$2", 27, 1, 28, 2, "AA1:AB2"},
      {"$Z$9:$AD$10", 26, 9, 30, 10, "Z9:AD10"},
      {"$1:$3", 1, 1, 256, 3, "A1:IV3"},
      {"$D$7", 4, 7, 4, 7, "D7:D7"},
      {"A1", 1, 1, 1, 1, "A1:A1"},
      {"$B3:$C$4", 1, -1, 256, -1, nullptr},
      {"$B$3:$C4", 2, 3, -1, -1, nullptr},
      {"$B$0:$C$4", -1, -1, 3, 4, nullptr},
      {"$b$3:$C$4", -1, -1, 3, 4, nullptr},
      {"$ABCD$1", -1, -1, -1, -1, nullptr},
      {"$B$x", -1, -1, -1, -1, nullptr},
      {"$:$", 1, -1, 256, -1, nullptr},
  };
  for (const Case& c : cases) {
    const Used_Range r = Parse_Used_Range(c.address);
    EXPECT_EQ(r.C1, c.c1) << c.address;
    EXPECT_EQ(r.R1, c.r1) << c.address;
    EXPECT_EQ(r.C2, c.c2) << c.address;
    EXPECT_EQ(r.R2, c.r2) << c.address;
    // The null range doubles as the expected answer of Valid(), and Range_Text is asked for valid
    // ranges alone.
    EXPECT_EQ(r.Valid(), c.range != nullptr) << c.address;
    if (c.range) EXPECT_EQ(Range_Text(r), QString(c.range)) << c.address;
  }
}

// The two functions belong together: a text may be stored as a number when Number_Text would show
// that number in the same way again. "007" and "1.50" would come back as 7 and 1.5, so they must
// stay texts or the user's typing would be lost.
TEST(WorkbookNumbers, ShownFormAndWhatMayBeStoredAsNumber) {
  EXPECT_EQ(Number_Text(12), QString("12"));
  EXPECT_EQ(Number_Text(-7), QString("-7"));
  EXPECT_EQ(Number_Text(1.5), QString("1.5"));
  EXPECT_EQ(Number_Text(0.1), QString("0.1"));
  EXPECT_EQ(Number_Text(1e20), QString("1e+20"));
  double v = 0;
  for (const char* number : {"12", "-7", "1.5", "0.1"}) EXPECT_TRUE(Is_Number_Text(number, v)) << number;
  for (const char* text : {"007", "1.50", "+3", " 4", "1e3", "abc", "", "1,000"})
    EXPECT_FALSE(Is_Number_Text(text, v)) << text;
}

TEST(WorkbookPackage, DamagedAndOversizedArchivesAreRefused) {
  EXPECT_THROW(Read_Package("not a zip archive"), Package_Damaged);
  const QByteArray book = New_Xlsx("S", 1, {{"a"}});
  // A zip archive keeps its directory of entries at the end, so half a file has lost it.
  EXPECT_THROW(Read_Package(book.left(book.size() / 2)), Package_Damaged);
  QByteArray flipped = book;
  // XOR with a value other than zero is sure to change the byte, whatever the writer put there.
  // The change is made in a copy, with the sizes and the directory left as they were.
  flipped[60] = char(flipped[60] ^ 0x55);  // inside the first entry's data
  EXPECT_THROW(Read_Package(flipped), Package_Damaged);
  Package_Entries many;
  // The loop runs up to and including Max_Entries and so makes one entry too many. The entries are
  // empty and have different names, which leaves their count as the one reason for refusal.
  for (int i = 0; i <= Max_Entries; ++i) many.emplace_back(QStringLiteral("e%1").arg(i), QByteArray());
  EXPECT_THROW(Read_Package(Write_Package(many)), Package_Damaged);
  // A small file that unpacks past the bound.
  const QByteArray bomb = Write_Package({{"big", QByteArray(Max_Entry_Bytes + 1, 'x')}});
  // The package itself is under 1 MiB, because a run of one repeated byte deflates to very little.
  // So the refusal has to come from the unpacked size of the entry and not from the size of the
  // file.
  EXPECT_LT(bomb.size(), 1 << 20);
  EXPECT_THROW(Read_Package(bomb), Package_Damaged);
}

namespace {

// Binds the main namespace as the default one for the sheet and the shared strings. The workbook
// part below binds the same namespace to the prefix x, so the reader has to cope with both
// spellings in one package.
const QByteArray Main_Ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// A workbook of one sheet "S" whose <sheetData> is the text given, and the
// shared strings "zero", "one" unless other <sst> contents are given.
QByteArray Book_With_Sheet_Data(const QByteArray& sheet_data, const QByteArray& strings = {},
                                Zip_Method method = Zip_Method::Deflate) {
  const QByteArray& main = Main_Ns;
  // The relationships are made awkward on purpose of coverage: one target starts at the package
  // root, one goes through "sheets/../", and the strings part has an unusual name. A reader that
  // guesses part names instead of resolving targets finds nothing. The sheet data goes in
  // unescaped, so callers can pass broken XML. The default strings apply when the argument is
  // null, and "one" is split over two runs that have to be joined.
  return Write_Package({
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<x:sheets><x:sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></x:sheets></x:workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "worksheet\" Target=\"sheets/../worksheets/s.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
       "sharedStrings\" Target=\"strings.xml\"/></Relationships>"},
      {"xl/strings.xml",
       "<sst " + main + ">" +
           (strings.isNull() ? QByteArray("<si><t>zero</t></si><si><r><t>o</t></r><r><t>ne</t></r></si>") : strings) +
           "</sst>"},
      {"xl/worksheets/s.xml", "<worksheet " + main + "><sheetData>" + sheet_data + "</sheetData></worksheet>"},
  }, method);
}

}  // namespace

// A cell without an r attribute comes right after the one before it, and a row without one follows
// the row before. B2 is given, so the next two cells are C2 and D2; the second row becomes row 3
// and starts at column 1.
TEST(WorkbookRead, CellKindsPrefixesAndImplicitPositions) {
  const auto book = Open_Xlsx(Book_With_Sheet_Data(
      "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c><c t=\"b\"><v>1</v></c></row>"
      "<row><c><v>2.50</v></c><c t=\"inlineStr\"><is><t>a_x000D_b</t></is></c><c t=\"str\"><v>f</v></c></row>"));
  EXPECT_EQ(book->Sheet_Names(), QStringList{"S"});
  const Sheet_Cells sheet = book->Read_Sheet(0);
  // The range joins corners from different rows: column A comes from row 3 and column D from row
  // 2.
  EXPECT_EQ(sheet.Address, QString("$A$2:$D$3"));
  // Keys are row first, then column. The error cell C2 leaves no entry, the boolean 1 reads as
  // "True", 2.50 takes the form of Number_Text, and _x000D_ is decoded to a carriage return.
  const std::map<std::pair<int, int>, QString> expected{
      {{2, 2}, "one"}, {{2, 4}, "True"}, {{3, 1}, "2.5"}, {{3, 2}, "a\rb"}, {{3, 3}, "f"}};
  EXPECT_EQ(sheet.Values, expected);
}

TEST(WorkbookRead, BrokenSheetsAreDamaged) {
  const char* sheets[] = {
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>",           // no such shared string
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>x</v></c></row>",           // no index
      "<row r=\"0\"><c r=\"A0\"><v>1</v></c></row>",                   // row 0
      "<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>",                   // cell of another row
      "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>",                 // past the last column
      "<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>",       // past the last row
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c>",                         // no XML
  };
  for (const char* data : sheets) {
    // Opening has to succeed for these books, since it stands outside the EXPECT_THROW; the damage
    // comes to light when the sheet is read. The limits are missed by one: XFE is 24*676 + 6*26 +
    // 5 = 16385, one past XFD, and index 2 is one past the two default strings.
    const auto book = Open_Xlsx(Book_With_Sheet_Data(data));
    EXPECT_THROW(book->Read_Sheet(0), Package_Damaged) << data;
  }
  // Here the package has a workbook part but no relationships leading to it, and opening itself
  // refuses.
  EXPECT_THROW(Open_Xlsx(Write_Package({{"xl/workbook.xml", "<workbook/>"}})), Package_Damaged);
}

// Shared and inline strings nested far deeper than the stack would take a
// level per call: a 100,000-level <r> chain inside <si> and inside <is>.
// The package (stored or deflated) stays small; the text is read whole.
TEST(WorkbookRead, DeeplyNestedStringsAreReadWithoutRecursion) {
  const int depth = 100000;
  const QByteArray open = QByteArray("<r>").repeated(depth), close = QByteArray("</r>").repeated(depth);
  // Deflated, the repeated tags shrink to almost nothing; stored, they keep their full length of
  // about 700,000 bytes for each string. Both ways have to give the same texts.
  for (Zip_Method method : {Zip_Method::Deflate, Zip_Method::Store}) {
    // The text is gathered on both sides of the deep chain: "in" at its bottom and "line" after
    // it. The rPh element holds a phonetic hint, which is no part of the cell's text, so "no" must
    // not turn up in the result.
    const QByteArray bytes = Book_With_Sheet_Data(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is>" + open + "<t>in</t><rPh><t>no</t></rPh>" + close + "<t>line</t></is></c></row>",
        "<si>" + open + "<t>de</t>" + close + "<t>ep</t></si>", method);
    if (method == Zip_Method::Deflate) EXPECT_LT(bytes.size(), 16384);
    const auto book = Open_Xlsx(bytes);
    const std::map<std::pair<int, int>, QString> expected{{{1, 1}, "deep"}, {{1, 2}, "inline"}};
    EXPECT_EQ(book->Read_Sheet(0).Values, expected);
  }
}

// The used range is checked against the cells a read may place, with the
// grid's fixed columns and rows beside it, before any text is held: 4,000
// rows of 1,000 columns fit alone, not with a fixed row and column.
TEST(WorkbookRead, UsedRangeTooLargeForTheGridIsRefused) {
  // Column ALL is 1*676 + 12*26 + 12 = 1000, so the two corner cells span 1000 * 4000 = 4,000,000
  // cells, exactly the bound. One more row or column goes over it.
  const auto book = Open_Xlsx(Book_With_Sheet_Data(
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"4000\"><c r=\"ALL4000\"><v>2</v></c></row>"));
  const Sheet_Cells cells = book->Read_Sheet(0);
  EXPECT_EQ(cells.Address, QString("$A$1:$ALL$4000"));
  // What is held follows the filled cells and not the span: two values for a range of four million
  // cells.
  EXPECT_EQ(cells.Values.size(), 2u);
  EXPECT_NO_THROW(book->Read_Sheet(0, Sheet_Margin{0, 0}));
  EXPECT_THROW(book->Read_Sheet(0, Sheet_Margin{1, 0}), Package_Damaged);
  EXPECT_THROW(book->Read_Sheet(0, Sheet_Margin{0, 1}), Package_Damaged);
}

// The used range is measured before the sheet's document is built: a sheet
// too large with the margin is refused as such even when its end is damaged
// and no document of it could be built.
TEST(WorkbookRead, TooLargeSheetIsRefusedBeforeItsDocumentIsBuilt) {
  const QByteArray corners = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"4000\"><c r=\"ALL4000\"><v>2</v></c></row>";
  // The repeated row 4000 lies inside the corners and does not widen the range. It breaks off in
  // the middle of a tag, so the XML parser must fail on it if it gets that far.
  const QByteArray damaged = "<row r=\"4000\"><c r=\"B4000\"><v>3</v></c><c r=\"C4000\" <";
  for (const Sheet_Margin margin : {Sheet_Margin{1, 0}, Sheet_Margin{0, 1}}) {
    const auto book = Open_Xlsx(Book_With_Sheet_Data(corners + damaged));
    // The message tells the two refusals apart: one speaks of the size, the other, further down,
    // of a part that is no XML document. If the document were built first, the second would appear
    // here.
    try {
      book->Read_Sheet(0, margin);
      ADD_FAILURE() << "read";
    } catch (const Package_Too_Large& e) {
      EXPECT_STREQ(e.what(), "the sheet's used range, with the grid's fixed cells, holds more than 4000000 cells");
    }
  }
  // Without the margin the same sheet fits, and its damage is found.
  const auto book = Open_Xlsx(Book_With_Sheet_Data(corners + damaged));
  try {
    book->Read_Sheet(0);
    ADD_FAILURE() << "read";
  } catch (const Package_Damaged& e) {
    EXPECT_STREQ(e.what(), "part is no XML document");
  }
}

// A workbook saved to a disk too small for it names the system's reason and
// the file, and leaves the old file and no temporary file.
TEST(WorkbookSave, FullDiskSaysNoSpaceLeftOnDevice) {
  Temp_Dir dir;
  const QString mount = dir.Path();
  std::string why_not;
  // The function hands its findings back as one text joined with "|", and the checks are made on
  // that text afterwards. An empty optional means that no small disk could be set up.
  const std::optional<std::string> result = Run_On_Small_Tmpfs(
      mount, 64,
      [&]() -> std::string {
        const QString path = mount + "/book.xlsx";
        // This small file fits and gives the failing save something to destroy.
        Save_File(path, "old book");
        // Bytes that no deflating shrinks, four times the disk.
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        // A linear congruential generator with a fixed seed gives the same bytes in each run. The
        // unsigned product wraps at 32 bits, and the top byte is taken because the low bits of
        // such a generator repeat after short periods.
        quint32 x = 12345;
        for (char& ch : noise) ch = char((x = x * 1664525u + 1013904223u) >> 24);
        std::string out;
        try {
          Save_File(path, Write_Package({{"noise", noise}}));
          out = "saved";
        } catch (const std::runtime_error& e) {
          out = e.what();
        }
        QFile old(path);
        old.open(QIODevice::ReadOnly);
        // Hidden files are listed too, so a temporary file with a leading dot would show up beside
        // book.xlsx.
        return out + "|" + old.readAll().toStdString() + "|" +
               QDir(mount).entryList(QDir::Files | QDir::Hidden).join(',').toStdString();
      },
      why_not);
  // Mounting may not be permitted where the tests run, and that says nothing about saving; the
  // test is skipped with the reason.
  if (!result) GTEST_SKIP() << "no tmpfs can be mounted here: " << why_not;
  const QStringList parts = QString::fromStdString(*result).split('|');
  ASSERT_EQ(parts.size(), 3) << *result;
  EXPECT_TRUE(parts[0].contains("No space left on device")) << parts[0].toStdString();
  EXPECT_TRUE(parts[0].contains(mount + "/book.xlsx")) << parts[0].toStdString();
  EXPECT_EQ(parts[1], "old book");
  EXPECT_EQ(parts[2], "book.xlsx");
}

TEST(WorkbookWrite, MergingKeepsOtherCellsAndClearsEmptyTexts) {
  // The number is the first row to write: the second call starts at row 2 and so meets the cell
  // with "d", while row 1 stays untouched. The third call names a sheet the book lacks, which is
  // added after the first.
  QByteArray book = New_Xlsx("Data", 1, {{"a", "b", "c"}, {"d"}});
  book = Put_Xlsx_Sheet(book, "Data", 2, {{"", "1.5", "007"}});
  book = Put_Xlsx_Sheet(book, "More", 3, {{"x\ty", "", "z_x0041_\x01"}});
  const auto read = Open_Xlsx(book);
  EXPECT_EQ(read->Sheet_Names(), (QStringList{"Data", "More"}));
  const Sheet_Cells data = read->Read_Sheet(0);
  const std::map<std::pair<int, int>, QString> expected{
      {{1, 1}, "a"}, {{1, 2}, "b"}, {{1, 3}, "c"}, {{2, 2}, "1.5"}, {{2, 3}, "007"}};
  EXPECT_EQ(data.Values, expected);
  EXPECT_EQ(data.Address, QString("$A$1:$C$2"));
  const Sheet_Cells more = read->Read_Sheet(1);
  // The text already contains something that looks like an escape. It has to come back as written
  // and not as "zA", so the writer must escape it, as it must the character 1, which XML 1.0
  // cannot hold.
  const std::map<std::pair<int, int>, QString> expected_more{{{3, 1}, "x\ty"}, {{3, 3}, "z_x0041_\x01"}};
  EXPECT_EQ(more.Values, expected_more);

  // The number is stored as one, the text with leading zeros as text.
  const Package_Entries entries = Read_Package(book);
  pugi::xml_document sheet;
  const QByteArray* part = Find_Entry(entries, "xl/worksheets/sheet1.xml");
  ASSERT_TRUE(part);
  ASSERT_TRUE(sheet.load_buffer(part->constData(), size_t(part->size())));
  // A cell without a type attribute is a number by the format's default. The values read above
  // cannot show this, as both kinds come back as texts.
  EXPECT_STREQ(sheet.select_node("//c[@r='B2']").node().attribute("t").value(), "");
  EXPECT_STREQ(sheet.select_node("//c[@r='C2']").node().attribute("t").value(), "inlineStr");
  // A cleared cell is taken out of the sheet, not left behind empty.
  EXPECT_FALSE(sheet.select_node("//c[@r='A2']"));
}

// Ids below 164 are built in and judged by the number; from 164 on the format code decides.
// Letters in quotes, after a backslash or in a colour such as [Red] do not count, but [h] does, as
// elapsed hours. An m means months in "yyyy-mm-dd" and minutes in "mm:ss".
TEST(WorkbookDates, NumberFormatsThatShowDates) {
  const struct {
    int id;
    const char* code;
    Date_Kind kind;
  } cases[] = {
      {0, "", Date_Kind::None},
      {2, "", Date_Kind::None},
      {14, "", Date_Kind::Date},
      {18, "", Date_Kind::Time},
      {22, "", Date_Kind::Date_Time},
      {46, "", Date_Kind::Time},
      {164, "yyyy-mm-dd", Date_Kind::Date},
      {164, "yyyy-mm-dd h:mm:ss", Date_Kind::Date_Time},
      {164, "[h]:mm", Date_Kind::Time},
      {164, "mm:ss", Date_Kind::Time},
      {164, "0.00", Date_Kind::None},
      {164, "0.00E+00", Date_Kind::None},
      {164, "#,##0 \"days\"", Date_Kind::None},  // a quoted d is no day
      {164, "[Red]0.0;[Blue]-0.0", Date_Kind::None},
      {164, "0\\d", Date_Kind::None},
      {164, "[$-407]dd. mmmm yyyy", Date_Kind::Date},
      {164, "General", Date_Kind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(Format_Date_Kind(c.id, c.code), c.kind) << c.id << " " << c.code;
}

TEST(WorkbookDates, SerialsAsTheGridsDateTexts) {
  Format_Settings settings;
  settings.Short_Date_Format = "dd.mm.yyyy";
  settings.Date_Separator = '.';
  settings.Long_Time_Format = "hh:nn:ss";
  // The scope needs a name: an unnamed temporary would end with this statement, and the texts
  // below would follow other settings.
  const Format_Settings_Scope scope(settings);
  const struct {
    double serial;
    Date_Kind kind;
    bool date1904;
    const char* text;  // nullptr: stays a number
  } cases[] = {
      {46367, Date_Kind::Date, false, "11.12.2026"},
      {46367.5, Date_Kind::Date_Time, false, "11.12.2026 12:00:00"},
      {0.25, Date_Kind::Time, false, "06:00:00"},
      {0.9999999, Date_Kind::Time, false, "00:00:00"},  // rounds into the next day's midnight
      {44905, Date_Kind::Date, true, "11.12.2026"},
      {1, Date_Kind::Date, false, "01.01.1900"},
      {59, Date_Kind::Date, false, "28.02.1900"},
      {61, Date_Kind::Date, false, "01.03.1900"},
      {60, Date_Kind::Date, false, nullptr},  // 29 February 1900 never was
      {-1, Date_Kind::Date, false, nullptr},
      {2958466, Date_Kind::Date, false, nullptr},
      {46367, Date_Kind::None, false, nullptr},
      {1.5, Date_Kind::Time, false, nullptr},  // 36 hours: a duration
  };
  for (const auto& c : cases) {
    QString text;
    const bool date = Serial_Date_Text(c.serial, c.kind, c.date1904, text);
    EXPECT_EQ(date, c.text != nullptr) << c.serial;
    if (date && c.text) EXPECT_EQ(text, QString(c.text)) << c.serial;
  }
  // Dates in ISO form are rewritten in the grid's format, and a text that is no date comes back
  // unchanged instead of being reported.
  EXPECT_EQ(Iso_Date_Text("2026-12-11", Date_Kind::Date), QString("11.12.2026"));
  EXPECT_EQ(Iso_Date_Text("2026-12-11 08:30:00", Date_Kind::Date_Time), QString("11.12.2026 08:30:00"));
  EXPECT_EQ(Iso_Date_Text("14:05:00", Date_Kind::Time), QString("14:05:00"));
  EXPECT_EQ(Iso_Date_Text("not a date", Date_Kind::Date), QString("not a date"));
}
