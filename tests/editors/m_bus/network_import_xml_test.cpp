// The network import copies the chosen file as it is, so it takes only what
// every strict XML reader takes: each file it writes is read by xmllint and
// by Python's parser (when installed), and each malformed source is refused
// with the file's name and its fault, leaving M_Bus.xml byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "editors/m_bus/network_import.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

constexpr char kOld[] = "<M-Bus_Network><Nodo Descrizione=\"old\"/></M-Bus_Network>";

// For each strict reader installed (xmllint, Python's expat), whether it takes
// each of `files`: Python reads them all in one run, it is slow to start.
std::vector<std::pair<QString, std::vector<bool>>> Strict_Verdicts(const QStringList& files) {
  std::vector<std::pair<QString, std::vector<bool>>> verdicts;
  if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
    std::vector<bool> taken;
    for (const QString& file : files) {
      QProcess process;
      process.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
      taken.push_back(process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                      process.exitCode() == 0);
    }
    verdicts.emplace_back(QStringLiteral("xmllint"), taken);
  }
  if (!QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {
    QProcess process;
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("import sys, xml.dom.minidom\n"
                                                                   "for f in sys.argv[1:]:\n"
                                                                   "  try:\n"
                                                                   "    xml.dom.minidom.parse(f); print(1)\n"
                                                                   "  except Exception:\n"
                                                                   "    print(0)\n")} +
                      files);
    if (process.waitForFinished(60000)) {
      std::vector<bool> taken;
      for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) taken.push_back(line == "1");
      verdicts.emplace_back(QStringLiteral("python3"), taken);
    }
  }
  return verdicts;
}

void Expect_Strict_Readers_Take(const QStringList& files, bool takes) {
  for (const auto& [reader, taken] : Strict_Verdicts(files)) {
    ASSERT_EQ(taken.size(), size_t(files.size())) << reader.toStdString();
    for (qsizetype i = 0; i < files.size(); ++i)
      EXPECT_EQ(taken[size_t(i)], takes) << reader.toStdString() << " on " << files[i].toStdString();
  }
}

QByteArray Network(const QByteArray& description, const QByteArray& before = {}, const QByteArray& after = {}) {
  return before + "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"5\" Descrizione=\"" + description +
         "\"><Variabile Enable=\"1\" Desc=\"V\" Type=\"2\" Fun_Field=\"0\" Dim=\"2\"/></Nodo></M-Bus_Network>" + after;
}

// Each is named for what it is: a file no strict reader takes is "not
// well-formed"; a well-formed one that this program does not read (a document
// type, an encoding it does not know) is said to be so.
TEST(NetworkImportXml, WhatAStrictReaderRefusesIsNotImported) {
  static constexpr const char* not_well_formed = "it is not well-formed XML (line ";
  const struct {
    const char* name;
    QByteArray text;
    bool strict_readers_refuse;  // else it is this program's own rule
    const char* said = not_well_formed;
  } rows[] = {
      {"raw ampersand", Network("Gas & water"), true},
      {"raw less-than", Network("a < b"), true},
      {"attribute twice", "<M-Bus_Network><Nodo Descrizione=\"a\" Descrizione=\"b\"/></M-Bus_Network>", true},
      {"Latin-1 byte without a declaration", Network("Caf\xe9"), true},
      {"control character in a comment", Network("a", {}, "<!-- \x01 -->"), true},
      {"two roots", Network("a") + Network("b"), true},
      {"undefined entity", Network("&nbsp;"), true},
      {"control character by reference", Network("a&#1;b"), true},
      {"raw control character", Network("a\x02z"), true},
      {"declaration after the start", Network("a", "\n<?xml version=\"1.0\"?>"), true},
      {"text after the root", Network("a", {}, "tail"), true},
      {"empty file", "", true},
      // Entities and default attributes of a DTD read otherwise here than in other readers.
      {"document type with an entity", Network("&e;", "<!DOCTYPE M-Bus_Network [<!ENTITY e \"x\">]>"), false,
       "it holds a document type declaration (<!DOCTYPE ...>), which an M-Bus network file never holds"},
      {"document type alone", Network("a", "<!DOCTYPE M-Bus_Network>"), false,
       "it holds a document type declaration (<!DOCTYPE ...>), which an M-Bus network file never holds"},
      {"document type, then a fault", Network("a & b", "<!DOCTYPE M-Bus_Network>"), true},
      {"encoding this program does not read", Network("Caf\xe9", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
       false, "it is written in the encoding \"windows-1252\", which this program does not read"},
      {"encoding this program does not read, ASCII only", Network("Cafe", "<?xml version='1.0' encoding='cp1252'?>"),
       false, "it is written in the encoding \"cp1252\", which this program does not read"},
      // XML 1.1 is well-formed XML of another version, not a fault.
      {"version 1.1", Network("a", "<?xml version=\"1.1\"?>"), false,
       "it is written as XML version 1.1, which this program does not read: save it as XML version 1.0"},
      {"version 1.1 in UTF-16",
       QByteArray("\xFF\xFE") +
           [] {
             const QString text = QString::fromLatin1(Network("a", "<?xml version='1.1' encoding='UTF-16'?>"));
             return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
           }(),
       false, "it is written as XML version 1.1, which this program does not read"},
  };
  Temp_Dir sources;
  QStringList refused_by_all;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir conf;
    conf.Write("M_Bus.xml", kOld);
    const QString source = sources.Write(QString::fromLatin1(row.name) + ".xml", row.text);
    if (row.strict_readers_refuse) refused_by_all << source;
    const Network_Import_Result result = Import_M_Bus_Network(source, conf.File("M_Bus.xml"), 6);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot import \"%1\": %2").arg(source, row.said)))
        << result.error.toStdString();
    EXPECT_EQ(conf.Read("M_Bus.xml"), QByteArray(kOld));
    EXPECT_EQ(QDir(conf.Path()).entryList(QDir::Files), QStringList{"M_Bus.xml"}) << "no leftovers";
  }
  // The reference: the other readers refuse the same sources.
  Expect_Strict_Readers_Take(refused_by_all, false);
}

TEST(NetworkImportXml, WhatItWritesEveryStrictReaderTakes) {
  const struct {
    const char* name;
    QByteArray text;
  } rows[] = {
      {"as the window writes it", Network("Gas &amp; water &lt;1&gt;", {}, "<!--SW_VERSION = 2.003-->")},
      {"UTF-8 with its signature", Network("Caf\xc3\xa9", "\xef\xbb\xbf")},
      {"declared UTF-8", Network("Caf\xc3\xa9", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")},
      {"declared ISO-8859-1", Network("Caf\xe9", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")},
      {"a character reference", Network("Caf&#233;")},
  };
  Temp_Dir confs;
  QStringList written;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString m_bus = confs.Write(QString::fromLatin1(row.name) + "/M_Bus.xml", kOld);
    Temp_Dir elsewhere;
    const Network_Import_Result result = Import_M_Bus_Network(elsewhere.Write("chosen.xml", row.text), m_bus, 6);
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    EXPECT_EQ(confs.Read(QString::fromLatin1(row.name) + "/M_Bus.xml"), row.text);
    written << m_bus;
  }
  Expect_Strict_Readers_Take(written, true);
}

// The refusal of a value names the node as the window's tree does, and gives
// the window's own message on a line of its own.
TEST(NetworkImportXml, ARefusedValueIsNamedAsTheWindowShowsIt) {
  Load_Default_Texts();
  const struct {
    const char* name;
    QByteArray text;
    const char* said;
  } rows[] = {
      {"primary ID of the third node",
       "<M-Bus_Network><Nodo ID_Primary=\"1\" Descrizione=\"A\"/><Nodo ID_Primary=\"2\" Descrizione=\"B\"/>"
       "<Nodo ID_Primary=\"300\" Descrizione=\"Meter\"/></M-Bus_Network>",
       "it holds what the M-Bus Network window would not have saved.\nNode \"ID 300 - Meter\" holds the value "
       "\"ID_Primary\" (\"300\"), which the M-Bus Network window refuses:\nError!! Primary ID Node M-Bus must be "
       "between 0 and 255"},
      {"secondary ID",
       "<M-Bus_Network><Nodo Node_ID_Type=\"1\" ID_Secondary=\"123456789\" Descrizione=\"S\"/></M-Bus_Network>",
       "Node \"ID 123456789 - S\" holds the value \"ID_Secondary\" (\"123456789\"), which the M-Bus Network window "
       "refuses:\nError!! Secondary ID"},
      {"a variable's list position",
       "<M-Bus_Network><Nodo ID_Primary=\"7\" Descrizione=\"M\"><Variabile Desc=\"Energy\" Type=\"99\" "
       "Fun_Field=\"0\" Dim=\"2\"/></Nodo></M-Bus_Network>",
       "Node \"ID 7 - M\", variable \"VAR - Energy\" holds the value \"Type\" (\"99\"), which is outside 0 to 25."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir conf;
    Temp_Dir elsewhere;
    const Network_Import_Result result =
        Import_M_Bus_Network(elsewhere.Write("chosen.xml", row.text), conf.File("M_Bus.xml"), 6);
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(row.said))) << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QStringLiteral("refused: Error!!"))) << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(conf.File("M_Bus.xml")));
  }
}

}  // namespace
