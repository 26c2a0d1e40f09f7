// The settings window that could take no value from ParGen.xml (its folder is
// a file, the file is a FIFO, it breaks off before its first element) says
// so when OK asks before replacing it, or refuses at once what no save can
// replace (the folder that is a file, the FIFO); one read in part says what it kept.
#include <sys/stat.h>

#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/par_gen/par_gen_window.h"
#include "platform/dialogs.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

class ParGenUnreadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58221";
  }

  void Ok_Says_Whether_Anything_Was_Read() {
    const struct {
      const char* name;
      const char* kind;  // "folder-file", "fifo" or the file's text
      const char* asked;
    } rows[] = {
        // No save can replace these: OK refuses at once, in the words of the opening message.
        {"folder replaced by a file", "folder-file", "is a regular file, not a folder"},
        {"a FIFO", "fifo", "is a FIFO, not a regular file"},
        {"broken off before the first element", "<Par_Gen><Eth_IP1>1", "no value of it was read"},
        {"broken off after an element", "<Par_Gen><Eth_IP1>10</Eth_IP1><Eth_IP2>1", "could not be read completely"},
    };
    for (const auto& row : rows) {
      Temp_Dir dir;
      dialogs::Scripted_Scope script;
      Override_Device_Type(6);
      const QByteArray kind = row.kind;
      if (kind == "folder-file") {
        dir.Write("Plant", "a file");
        Path_ParGen_XML = dir.File("Plant/ParGen.xml");
      } else {
        Path_ParGen_XML = dir.File("ParGen.xml");
        if (kind == "fifo")
          QVERIFY(mkfifo(QFile::encodeName(Path_ParGen_XML).constData(), 0600) == 0);
        else
          dir.Write("ParGen.xml", kind);
      }
      auto window = std::make_unique<TFParGen>();
      window->show();
      QVERIFY2(script->messages.size() == 1, row.name);
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
      script->message_answers.push_back(dialogs::No);
      window->Btn_OK->Click();
      QVERIFY2(script->messages.size() == 2, row.name);
      const QString asked = script->messages[1].text;
      QVERIFY2(asked.contains(QString::fromLatin1(row.asked)), qPrintable(QString(row.name) + ": " + asked));
      const bool special = kind == "folder-file" || kind == "fifo";
      QCOMPARE(script->messages[1].kind, special ? dialogs::Kind::Error : dialogs::Kind::Confirmation);
      window.reset();
      Override_Device_Type(0);
    }
  }
};

QTEST_MAIN(ParGenUnreadTest)
#include "par_gen_unread_test.moc"
