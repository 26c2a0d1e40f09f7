#pragma once
// The application and a scratch file for the grid file readers' fuzz
// targets: the readers take file names, so every input goes to one file, in a
// temporary folder of the run's own.
#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

inline void Ensure_Fuzz_Application(const char* name) {
  static bool started = false;
  if (started) return;
  started = true;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(name), nullptr};
  new QApplication(argc, argv);  // lives for the whole run
}

// The run's own temporary folder, removed with whatever is left in it when the run
// ends: nothing goes to the shared temporary folder.
inline QString Fuzz_Folder() {
  static const QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  return folder.path();
}

// Writes the bytes to the target's scratch file and gives its name.
inline QString Fuzz_File(const char* name, const uint8_t* data, size_t size) {
  const QString path = Fuzz_Folder() + QLatin1Char('/') + QString::fromLatin1(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  return path;
}
