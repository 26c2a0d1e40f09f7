/*
 * Converts a document held in memory by running LibreOffice as a separate process on temporary
 * files. Office_Convert writes the bytes to a work folder, waits for its turn on the profile, runs
 * the program and reads the result back. The profile setting is shared by threads behind a mutex,
 * while a lock file beside the profile folder also holds off other processes. Failures come out as
 * exceptions.
 */
#include "grid/workbook/office_convert.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace grid_workbook {
namespace {

QMutex profile_mutex;
QString profile_folder;

struct Format_Names {
  const char* suffix;
  const char* filter;  // LibreOffice's export filter for the format
};

Format_Names Names(Office_Format format) {
  switch (format) {
    case Office_Format::Xlsx:
      return {"xlsx", "Calc MS Excel 2007 XML"};
    case Office_Format::Xls:
      return {"xls", "MS Excel 97"};
    case Office_Format::Docx:
      return {"docx", "MS Word 2007 XML"};
    case Office_Format::Doc:
      // Doc leaves the switch for the return below. With no default case, a compiler can warn when
      // a format is added to the enum but not here.
      break;
  }
  return {"doc", "MS Word 97"};
}

}  // namespace

QString Find_Office_Program() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

QString Office_Profile() {
  const QMutexLocker lock(&profile_mutex);
  if (!profile_folder.isEmpty()) return profile_folder;
  QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) cache = QDir::tempPath();
  return QDir(cache).filePath(QStringLiteral("kelvra-office-profile"));
}

// An empty folder brings back the default one. A conversion already past its Office_Profile call
// keeps the folder it got.
void Set_Office_Profile(const QString& folder) {
  const QMutexLocker lock(&profile_mutex);
  profile_folder = folder;
}

QByteArray Office_Convert(const QByteArray& bytes, Office_Format from, Office_Format to) {
  const QString program = Find_Office_Program();
  if (program.isEmpty()) throw Office_Missing("LibreOffice (soffice) is not installed");
  const Format_Names in = Names(from), out = Names(to);
  QTemporaryDir work;
  if (!work.isValid()) throw std::runtime_error("No temporary folder for LibreOffice's conversion");
  const QString input = work.filePath(QStringLiteral("grid.") + in.suffix);
  {
    // The block closes the file, and so flushes it, before LibreOffice reads it.
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      throw std::runtime_error(("Cannot write " + input + " for LibreOffice").toStdString());
  }
  // A folder of its own keeps the output off the input when both formats are the same. LibreOffice
  // names the result after the input: grid.xlsx becomes out/grid.xls.
  const QString output_folder = work.filePath(QStringLiteral("out"));
  const QString output = QDir(output_folder).filePath(QStringLiteral("grid.") + out.suffix);

  // A second LibreOffice started on a profile in use hands its work to the
  // first or stops: conversions take turns, in this process and in others.
  const QString profile = Office_Profile();
  if (!QDir().mkpath(profile)) throw std::runtime_error(("Cannot make LibreOffice's profile folder " + profile).toStdString());
  QLockFile turn(profile + QStringLiteral(".lock"));
  // With zero, age alone does not make the lock stale. Qt's default is 30 seconds, which a
  // conversion may outlast.
  turn.setStaleLockTime(0);
  if (!turn.tryLock(Office_Time_Limit_Ms))
    throw std::runtime_error(("LibreOffice's profile folder " + profile + " stayed in use").toStdString());

  QProcess office;
  office.setProcessChannelMode(QProcess::MergedChannels);
  // UserInstallation takes a URL, so a space in the profile's path goes as %20. For xls the
  // --convert-to value is "xls:MS Excel 97", one argument that needs no quotes.
  office.start(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                         QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                         QStringLiteral("--nolockcheck"), QStringLiteral("--nologo"), QStringLiteral("--nodefault"),
                         QStringLiteral("--convert-to"), QString::fromLatin1(out.suffix) + u':' + out.filter,
                         QStringLiteral("--outdir"), output_folder, input});
  if (!office.waitForStarted(Office_Time_Limit_Ms))
    throw std::runtime_error(("LibreOffice could not be started: " + office.errorString()).toStdString());
  if (!office.waitForFinished(Office_Time_Limit_Ms)) {
    office.kill();
    office.waitForFinished(-1);
    throw std::runtime_error(QStringLiteral("LibreOffice did not convert the %1 file to %2 within %3 s")
                                 .arg(in.suffix, out.suffix)
                                 .arg(Office_Time_Limit_Ms / 1000)
                                 .toStdString());
  }
  QFile result(output);
  // An exit code of 0 does not prove a result, so the output must also open and hold bytes.
  if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0 || !result.open(QIODevice::ReadOnly) ||
      result.size() == 0)
    throw std::runtime_error(QStringLiteral("LibreOffice could not convert the %1 file to %2: %3")
                                 .arg(in.suffix, out.suffix, QString::fromLocal8Bit(office.readAll()).trimmed())
                                 .toStdString());
  return result.readAll();
}

}  // namespace grid_workbook
