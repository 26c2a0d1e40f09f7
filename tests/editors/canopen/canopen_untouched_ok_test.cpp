// The three CANopen table windows opened on a file whose row holds, in one
// column, a value the window refuses or that a cell might not keep as it is
// (no number, past its rule, blank-padded, a control character, the check
// box's other words), then OK pressed untouched: each column of each list
// of each file. The file keeps that value as it holds it: OK refuses it in
// the window's words, or writes it back as it stands, or asks first (each
// question answered No, its default).
#include <QtTest>
#include <functional>
#include <memory>

#include "controls/zb_button.h"
#include "editors/canopen/canopen_window_driver.h"
#include "editors/canopen/pdo_access_window.h"
#include "editors/canopen/sdo_client_access_window.h"
#include "editors/canopen/sdo_server_access_window.h"
#include "editors/files/canopen_table_file.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/globals.h"
#include "support/temp_dir.h"

namespace {

// A row each window takes, one per list, in the layout's column order.
const std::array<QStringList, 2>& Sound_Rows(CANopen_Table_Kind kind) {
  static const std::array<QStringList, 2> server = {QStringList{"0x2000", "1", "2", "10", "11", "", "", "in"},
                                                    QStringList{"0x2001", "0", "1", "20", "", "", "", "out"}};
  static const std::array<QStringList, 2> client = {
      QStringList{"5", "0x2001", "0", "1", "100", "20", "", "", "", "r"},
      QStringList{"6", "0x2002", "1", "2", "100", "Y", "30", "31", "", "", "w"}};
  static const std::array<QStringList, 2> pdo = {
      QStringList{"0x201", "2", "0", "1", "", "", "", "", "", "", "100", "rx"},
      QStringList{"0x181", "1", "10", "", "", "", "", "", "", "", "100", "N", "tx"}};
  switch (kind) {
    case CANopen_Table_Kind::SDO_Server:
      return server;
    case CANopen_Table_Kind::SDO_Client:
      return client;
    case CANopen_Table_Kind::PDO:
      break;
  }
  return pdo;
}

// Attribute texts as the file holds them (character references and all).
const QStringList& Odd_Values() {
  static const QStringList values = {
      "",      "abc",     "-1",     "99999999999", "0x10000", "0x800", "300",    "9",          " 1",  "1 ",
      "&#9;1", "1&#10;2", "1&#13;", "Y",           "yes",     "0",     "&#x7F;", "0x2000 0x1", "$FF",
  };
  return values;
}

QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The file of `kind` whose row in list `list` has `value` (as written) in
// column `column` (from 0); the other list holds its sound row.
QByteArray File_With(CANopen_Table_Kind kind, int list, int column, const QByteArray& value) {
  const CANopen_File_Layout& layout = CANopen_Layout(kind);
  QByteArray text = "<" + layout.root.toUtf8() + ">";
  for (int l = 0; l < 2; ++l) {
    const CANopen_List_Layout& names = layout.lists[size_t(l)];
    text += "<" + names.name.toUtf8() + "><row";
    for (int c = 0; c < names.columns.size(); ++c)
      text += " " + names.columns[c].toUtf8() + "=\"" +
              (l == list && c == column ? value : Escaped(Sound_Rows(kind)[size_t(l)][c])) + "\"";
    text += "/></" + names.name.toUtf8() + ">";
  }
  return text + "</" + layout.root.toUtf8() + "><!--SW_VERSION = 2.003-->";
}

// The attribute of the list's first row, as read; nullopt without one.
std::optional<QString> Value_In(const QByteArray& bytes, CANopen_Table_Kind kind, int list, int column) {
  Xml_Document doc;
  try {
    doc.Load_Text(bytes);
  } catch (const Xml_Error&) {
    return std::nullopt;
  }
  const CANopen_List_Layout& names = CANopen_Layout(kind).lists[size_t(list)];
  const Xml_Node row = doc.Root().Child(names.name).Child(QStringLiteral("row"));
  return row.Is_Null() ? std::nullopt : row.Find_Attribute(names.columns[column]);
}

struct Window_Kind {
  CANopen_Table_Kind kind;
  std::function<std::unique_ptr<CANopen_Table_Window>()> make;
};

}  // namespace

class CANopenUntouchedOkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { canopen_driver::Start_As_CANopen_Device(); }

  void Ok_Never_Changes_A_Value_In_Silence() {
    Temp_Dir dir;
    Path_PDO_XML = dir.File("PDO_CANopen.xml");
    Path_SDO_Client_XML = dir.File("SDO_Client_CANopen.xml");
    Path_SDO_Server_XML = dir.File("SDO_Server_CANopen.xml");
    const Window_Kind kinds[] = {
        {CANopen_Table_Kind::PDO, [] { return std::make_unique<TFSet_PDO_Access>(); }},
        {CANopen_Table_Kind::SDO_Client, [] { return std::make_unique<TFSet_SDO_Client_Access>(); }},
        {CANopen_Table_Kind::SDO_Server, [] { return std::make_unique<TFSet_SDO_Server_Access>(); }},
    };
    QStringList faults;
    for (const Window_Kind& kind : kinds) {
      const std::unique_ptr<CANopen_Table_Window> window = kind.make();
      const CANopen_File_Layout& layout = CANopen_Layout(kind.kind);
      {
        // The sound rows are taken: OK writes them and closes.
        dir.Write(layout.file_name, File_With(kind.kind, 0, 0, Escaped(Sound_Rows(kind.kind)[0][0])));
        dialogs::Scripted_Scope script;
        window->show();
        window->Btn_OK->Click();
        QVERIFY2(!window->isVisible(), qPrintable(layout.file_name));
        QCOMPARE(script->messages.size(), size_t(0));
      }
      for (int list = 0; list < 2; ++list)
        for (int column = 0; column < layout.lists[size_t(list)].columns.size(); ++column)
          for (const QString& value : Odd_Values()) {
            const QByteArray bytes = File_With(kind.kind, list, column, value.toUtf8());
            const std::optional<QString> held = Value_In(bytes, kind.kind, list, column);
            QVERIFY(held);
            dir.Write(layout.file_name, bytes);
            const QString attribute = layout.lists[size_t(list)].columns[column];
            dialogs::Scripted_Scope script;
            window->show();
            window->Btn_OK->Click();
            const std::optional<QString> kept = Value_In(dir.Read(layout.file_name), kind.kind, list, column);
            const QString row = QStringLiteral("%1, %2, %3 \"%4\"")
                                    .arg(layout.file_name, layout.lists[size_t(list)].name, attribute, value);
            if (kept != held)
              faults << row + QStringLiteral(": saved as \"%1\" without a word").arg(kept.value_or("(no row)"));
            window->hide();
          }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(CANopenUntouchedOkTest)
#include "canopen_untouched_ok_test.moc"
