// Every export that adds an extension to the chosen name asks about the file
// it really writes, by every form of name: "x" with x.csv there, "x.csv",
// "x.CSV" beside x.csv, and a FIFO named "x". The save dialog asks nothing.
// What no save can replace (a folder, a FIFO) is refused at once, and a
// symbolic link is asked about by the file it leads to, which is written.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <memory>

#include "app/program.h"
#include "controls/zb_button.h"
#include "editors/m_bus/meter_bus_window.h"
#include "outputs/descriptions/description_steps.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/whole_file.h"
#include "shell/core/globals.h"
#include "shell/shell_fixture.h"
#include "shell/ui/main_window.h"

// Each test slot runs every combination of writer, situation on disk and answer with a new Program
// and configuration, while a script stands in for the dialogs. The steps keep one order: device
// type, Program, active configuration, Set_Files, settings file, obstacle on disk, queued answer,
// export.
class ExportReplaceTest : public QObject {
  Q_OBJECT

  struct Writer {
    const char* name;
    // Chooses the device the Program is made for and, together with the extension, the branch that
    // Export takes.
    int device_type;
    const char* extension;  // as the writer adds it
    const char* question;   // the text asked, "%1" the file's full name
  };

  static void Write(const QString& path, const QByteArray& bytes) { atomic_file::Write(path, bytes); }

  // Empty for a file that is not there.
  static QByteArray Read(const QString& path) {
    // Only File_Read_Error counts as "not there"; anything else thrown goes on to the test. An
    // empty result therefore does not tell a missing file from one that cannot be read.
    try {
      return whole_file::Read(path, 1 << 20);
    } catch (const File_Read_Error&) {
      return {};
    }
  }

  static bool Is_FIFO(const QString& path) {
    struct stat status {};
    // lstat looks at the name itself and does not follow a link, so a symbolic link to a FIFO does
    // not count as one. The mode is looked at only after the call has succeeded.
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
  }

  // Runs the writer's export with `chosen` picked in its save dialog.
  static void Export(const Writer& writer, TFOrvantoreFirmWare& main_window, const QString& chosen) {
    // The cast is not checked at run time, so the caller must hold a Scripted_Scope while this
    // runs. The file answer is queued before the export starts, because the export asks for it
    // during the call.
    dialogs::Scripted_Provider& script = static_cast<dialogs::Scripted_Provider&>(dialogs::Current());
    script.file_answers.push_back(chosen);
    if (writer.device_type == 5) {
      Save_GSDML_File(&main_window, QStringLiteral("x") + QString::fromLatin1(writer.extension));
    } else if (writer.device_type == 6 && QByteArray(writer.extension) == ".eds") {
      // Device type 6 has two exports, so the extension decides: ".eds" goes to the main window's
      // button, and ".csv" falls through to the address map in the last branch.
      main_window.Btn_CANopen_EDS->Click();
    } else if (writer.device_type == 3) {
      main_window.Btn_PROFIBUS_GSD->Click();
    } else {
      // The window lives only for this block, so the export has to be finished, with its dialogs
      // answered, when Click returns.
      TFMeter_Bus window;
      window.show();
      window.Btn_Export_Map->Click();
    }
  }

 private Q_SLOTS:
  void Each_Name_Form_Asks_About_The_File_Written() {
    const Writer writers[] = {
        {"address map", 6, ".csv", "\"%1\" already exists. Do you want to replace it?"},
        {"EDS", 6, ".eds", "\"%1\" already exists. Do you want to replace it?"},
        {"GSD", 3, ".gsd", "File already exists! Do you want to overwrite the file?"},
    };
    // In the names below, ".<e>" stands for the writer's extension and ".<E>" for the same in
    // capitals; the lambda "name" fills them in.
    const struct {
      const char* form;
      const char* present;  // a file there before, "" for none; "fifo:" a FIFO
      const char* chosen;
      const char* written;  // the file written; a question about it when it was there
    } forms[] = {
        {"x with x.e there", "x.<e>", "x", "x.<e>"},
        {"x.e", "x.<e>", "x.<e>", "x.<e>"},
        {"x.E in capitals beside x.e", "x.<e>", "x.<E>", "x.<e>"},
        {"nothing there", "", "x", "x.<e>"},
        {"a FIFO named x", "fifo:x", "x", "x.<e>"},
    };
    for (const Writer& writer : writers) {
      for (const auto& form : forms) {
        // Both answers are tried even where no question is expected; the outcome must then be the
        // same for either.
        for (const int answer : {int(dialogs::No), int(dialogs::Yes)}) {
          const QString trace =
              QStringLiteral("%1, %2, %3").arg(writer.name, form.form, answer == dialogs::Yes ? "Yes" : "No");
          const QString extension = QString::fromLatin1(writer.extension);
          // The extension brings its own dot, so the dot is part of what is replaced: with ".csv",
          // "x.<E>" becomes "x.CSV" and "x.<e>" becomes "x.csv".
          const auto name = [&](const char* text) {
            return QString::fromLatin1(text)
                .replace(QStringLiteral(".<E>"), extension.toUpper())
                .replace(QStringLiteral(".<e>"), extension);
          };
          Shell_Globals_Scope scope;
          dialogs::Scripted_Scope script;
          Override_Device_Type(writer.device_type);
          // Declared after the two scopes, so it is destroyed before them even when a failed check
          // returns early. The reset at the end of the loop body keeps the same order.
          auto program = std::make_unique<Program>();
          QVERIFY(scope.Activate_Configuration("Plant"));
          program->Main_Window().Set_Files();
          // The GSD export reads its settings from this file, so it has to exist before the export
          // runs. It is written for the other writers too, which keeps the setup the same.
          Write(Path_ParGen_XML, "<Par_Gen><PROFI_NB_IN>244</PROFI_NB_IN></Par_Gen>");
          const QString folder = Active_Conf_Dir + "/";
          QString present = QString::fromLatin1(form.present);
          const bool fifo = present.startsWith("fifo:");
          if (fifo) {
            present = present.mid(5);
            // The FIFO has the bare name "x", while the export writes "x" with the extension
            // beside it. It must therefore neither cause a question nor be touched.
            QVERIFY(mkfifo(QFile::encodeName(folder + present).constData(), 0600) == 0);
          } else if (!present.isEmpty()) {
            Write(folder + name(form.present), "old file\r\n");
          }
          const bool asked_about = !present.isEmpty() && !fifo;
          // Where no question is expected this answer stays unused, and a question asked all the
          // same is caught by the check that there are no messages.
          script->message_answers.push_back(answer);
          Export(writer, program->Main_Window(), folder + name(form.chosen));

          QVERIFY2(script->file_requests.size() == 1, qPrintable(trace));
          // A confirmation by the dialog would concern the name as chosen, such as "x", and not
          // the file with the extension that is really written.
          QVERIFY2(!script->file_requests[0].confirm_overwrite, qPrintable(trace));
          const QString written = folder + name(form.written);
          QStringList said;
          for (const auto& shown : script->messages) said << shown.text;
          if (asked_about) {
            QVERIFY2(script->messages.size() == 1, qPrintable(trace + ": " + said.join(" | ") + " in " +
                                                              QDir(folder).entryList(QDir::Files).join(",")));
            QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
            // The GSD question has no "%1", so arg leaves that text as it is; the other two get
            // the full path of the written file.
            QCOMPARE(script->messages[0].text, QString::fromLatin1(writer.question).arg(written));
          } else {
            QVERIFY2(script->messages.empty(),
                     qPrintable(trace + ": " + (script->messages.empty() ? QString() : script->messages[0].text)));
          }
          const bool replaced = !asked_about || answer == dialogs::Yes;
          // The old text must still be there exactly when nothing was replaced. Where no file
          // existed before, this holds even if nothing was written, so the next check is needed as
          // well.
          QVERIFY2((Read(written) == "old file\r\n") == !replaced, qPrintable(trace));
          // The old content is only 10 bytes long, so more than 20 bytes can only be a new export.
          if (replaced) QVERIFY2(Read(written).size() > 20, qPrintable(trace));
          // Nothing else is written: no file of the chosen name beside the one asked about.
          const QString chosen = folder + name(form.chosen);
          // The FIFO is left out because it was put at the chosen name on purpose; the next line
          // checks that it is still a FIFO.
          if (chosen != written && !fifo) QVERIFY2(!QFileInfo::exists(chosen), qPrintable(trace));
          if (fifo) QVERIFY2(Is_FIFO(folder + present), qPrintable(trace));
          program.reset();
        }
      }
    }
  }

  // Here the obstacle sits at the very name that is written, as the chosen name already has its
  // extension. A folder, a FIFO or a link to a folder must give one error, and a link to a file,
  // present or not, one question. The GSDML export takes part as well.
  void A_Folder_Or_A_FIFO_Is_Refused_At_Once_And_A_Link_Named_By_Its_Target() {
    const Writer writers[] = {
        {"address map", 6, ".csv", "\"%1\" already exists. Do you want to replace it?"},
        {"EDS", 6, ".eds", "\"%1\" already exists. Do you want to replace it?"},
        {"GSD", 3, ".gsd", "File already exists! Do you want to overwrite the file?"},
        {"GSDML", 5, ".xml", "File already exists! Do you want to overwrite the file?"},
    };
    enum class Place { Folder, FIFO, Link, Dangling_Link, Link_To_Folder };
    const struct {
      const char* form;
      Place place;
      const char* said;  // an error without a question, or what the question says after "<link> is a link to <target>"
    } forms[] = {
        {"a folder in its place", Place::Folder, "is a folder, not a regular file"},
        {"a FIFO in its place", Place::FIFO, "is a FIFO, not a regular file"},
        {"a link to a file", Place::Link, ""},
        {"a link to no file yet", Place::Dangling_Link,
         ", which does not exist yet. Do you want to save the file there?"},
        // The link is named as the link it is, with the folder it leads to.
        {"a link to a folder", Place::Link_To_Folder, "is a link to \"%1\", which is a folder, not a regular file"},
    };
    for (const Writer& writer : writers) {
      for (const auto& form : forms) {
        for (const int answer : {int(dialogs::No), int(dialogs::Yes)}) {
          const QString trace =
              QStringLiteral("%1, %2, %3").arg(writer.name, form.form, answer == dialogs::Yes ? "Yes" : "No");
          const QString extension = QString::fromLatin1(writer.extension);
          Shell_Globals_Scope scope;
          dialogs::Scripted_Scope script;
          Override_Device_Type(writer.device_type);
          auto program = std::make_unique<Program>();
          QVERIFY(scope.Activate_Configuration("Plant"));
          program->Main_Window().Set_Files();
          Write(Path_ParGen_XML, "<Par_Gen><PROFI_NB_IN>244</PROFI_NB_IN></Par_Gen>");
          const QString folder = Active_Conf_Dir + "/";
          const QString written = folder + "x" + extension;
          // The target differs from the link in folder and in base name, so a message that mixed
          // up the two paths would not match.
          const QString target = folder + "real/t" + extension;
          // Made for every case: a dangling link then lacks only the file itself, and answering
          // Yes can create it.
          QVERIFY(QDir().mkpath(folder + "real"));
          switch (form.place) {
            case Place::Folder:
              QVERIFY(QDir().mkpath(written));
              break;
            case Place::FIFO:
              QVERIFY(mkfifo(QFile::encodeName(written).constData(), 0600) == 0);
              break;
            case Place::Link:
              Write(target, "old file\r\n");
              QVERIFY(QFile::link(target, written));
              break;
            case Place::Dangling_Link:
              // On Unix a symbolic link can be made to a name that does not exist, which is just
              // the state needed here.
              QVERIFY(QFile::link(target, written));
              break;
            case Place::Link_To_Folder:
              QVERIFY(QDir().mkpath(target));
              QVERIFY(QFile::link(target, written));
              break;
          }
          script->message_answers.push_back(answer);
          Export(writer, program->Main_Window(), folder + "x" + extension);

          QStringList said;
          for (const auto& shown : script->messages) said << shown.text;
          // Unlike in the test above, every case shows exactly one message, either the refusal or
          // the question.
          QVERIFY2(script->messages.size() == 1, qPrintable(trace + ": " + said.join(" | ")));
          const dialogs::Scripted_Provider::Shown& shown = script->messages[0];
          if (form.place == Place::Folder || form.place == Place::FIFO || form.place == Place::Link_To_Folder) {
            // No question: the refusal, and the thing in the file's place as it was.
            QCOMPARE(shown.kind, dialogs::Kind::Error);
            // Only the text for a link to a folder has a place for the target's path; the other
            // two are used as they stand.
            const QString said = form.place == Place::Link_To_Folder ? QString::fromLatin1(form.said).arg(target)
                                                                     : QString::fromLatin1(form.said);
            QVERIFY2(shown.text.contains("File " + written + " is") && shown.text.contains(said),
                     qPrintable(trace + ": " + shown.text));
            // QFileInfo::isDir follows links, so the last case also asks isSymLink, to make sure
            // that the link itself is still there and was not replaced by a folder.
            QVERIFY2(form.place == Place::Folder           ? QFileInfo(written).isDir()
                     : form.place == Place::Link_To_Folder ? QFileInfo(written).isSymLink() && QFileInfo(target).isDir()
                                                           : Is_FIFO(written),
                     qPrintable(trace));
            program.reset();
            continue;
          }
          QCOMPARE(shown.kind, dialogs::Kind::Confirmation);
          const QString link = QStringLiteral("\"%1\" is a link to \"%2\"").arg(written, target);
          // Three wordings are possible. A dangling link has its own ending, the GSD and GSDML put
          // their usual question on a new line after the link sentence, and the address map and
          // EDS work "already exists" into the same sentence.
          const QString question = form.place == Place::Dangling_Link ? link + QString::fromLatin1(form.said)
                                   : QByteArray(writer.question).startsWith("File")
                                       ? link + ".\n" + QString::fromLatin1(writer.question)
                                       : link + ", which already exists. Do you want to replace it?";
          QCOMPARE(shown.text, question);
          // The link stays; the file it leads to is written on Yes.
          QVERIFY2(QFileInfo(written).isSymLink(), qPrintable(trace));
          const QByteArray now = Read(target);
          // After No, a dangling link must still lead nowhere, which Read reports as empty bytes,
          // while an existing target keeps its old text.
          if (answer == dialogs::No)
            QVERIFY2(now == (form.place == Place::Link ? QByteArray("old file\r\n") : QByteArray()), qPrintable(trace));
          else
            QVERIFY2(now.size() > 20, qPrintable(trace));
          program.reset();
        }
      }
    }
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here for
// its meta-object code to be compiled. Qt Test finds the tests through it, as they are private
// slots.
QTEST_MAIN(ExportReplaceTest)
#include "export_replace_test.moc"
