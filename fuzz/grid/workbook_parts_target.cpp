// The XML parts of a workbook fuzzed inside a fixed, valid package: mutated
// bytes rarely make a valid deflated archive, so the whole-file target seldom
// gets past the zip layer. The input is the parts, split at form feeds (which
// XML cannot hold): the first sheet, the shared strings, the workbook, the
// styles and the workbook's relationships; a part left out or empty keeps
// the fixed package's own. Every sheet is read, and a sheet is written into
// the package, whose parts the writer parses again.
#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <stdexcept>

#include "grid/workbook/workbook_source.h"
#include "grid/workbook/xlsx_writer.h"
#include "grid/workbook/zip_package.h"

using namespace grid_workbook;

namespace {

const QByteArray Main_Ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const QByteArray Rels_Ns = "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
const QByteArray Rel_Type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

Package_Entries Fixed_Package() {
  return {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
      {"_rels/.rels", "<Relationships " + Rels_Ns + "><Relationship Id=\"rId1\" Type=\"" + Rel_Type +
                          "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet " + Main_Ns + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
       "<c r=\"B1\" s=\"1\"><v>46000.5</v></c></row></sheetData></worksheet>"},
      {"xl/sharedStrings.xml", "<sst " + Main_Ns + "><si><t>text</t></si><si><r><t>ru</t></r><r><t>n</t></r></si></sst>"},
      {"xl/workbook.xml",
       "<workbook " + Main_Ns + " xmlns:r=\"" + Rel_Type.chopped(1) + "\"><sheets>"
       "<sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Two\" sheetId=\"2\" r:id=\"rId2\"/>"
       "</sheets></workbook>"},
      {"xl/styles.xml", "<styleSheet " + Main_Ns + "><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/>"
                        "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships " + Rels_Ns + "><Relationship Id=\"rId1\" Type=\"" + Rel_Type +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + Rel_Type +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\"" + Rel_Type +
           "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId4\" Type=\"" + Rel_Type +
           "styles\" Target=\"styles.xml\"/></Relationships>"},
  };
}

const char* const Fuzzed_Parts[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                                    "xl/styles.xml", "xl/_rels/workbook.xml.rels"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  static const Package_Entries fixed = Fixed_Package();
  Package_Entries entries = fixed;
  const QList<QByteArray> parts = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\f');
  for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(Fuzzed_Parts)); ++i)
    if (!parts[i].isEmpty()) Put_Entry(entries, Fuzzed_Parts[i], QByteArray(parts[i].constData(), parts[i].size()));
  try {
    const auto book = Open_Xlsx_Package(entries);
    const int sheets = int(book->Sheet_Names().size());
    if (sheets < 1 || book->Active_Sheet() < 0 || book->Active_Sheet() >= sheets) std::abort();
    for (int i = 0; i < sheets && i < 4; ++i) {
      try {
        const Sheet_Cells cells = book->Read_Sheet(i, Sheet_Margin{1, 1});
        if (cells.Values.size() > size_t(Max_Sheet_Cells)) std::abort();
      } catch (const Package_Damaged&) {
      }
    }
  } catch (const Package_Damaged&) {
  }
  try {
    const QByteArray written = Put_Xlsx_Sheet(Write_Package(entries, Zip_Method::Store), "One", 2, {{"a", "1.5"}});
    // What the writer wrote is read again.
    Open_Xlsx(written)->Read_Sheet(0);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
