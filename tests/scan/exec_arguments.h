#pragma once
// A program and its arguments as execv takes them, alive as long as the object:
// the test processes that start programs with fork and exec build it before forking.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class Exec_Arguments {
 public:
  Exec_Arguments(const QString& program, const QStringList& args) {
    text_.push_back(program.toStdString());
    for (const QString& a : args) text_.push_back(a.toStdString());
    for (std::string& a : text_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
  }
  Exec_Arguments(const Exec_Arguments&) = delete;
  Exec_Arguments& operator=(const Exec_Arguments&) = delete;

  char** Argv() { return argv_.data(); }

 private:
  std::vector<std::string> text_;
  std::vector<char*> argv_;
};
