#pragma once
// Runs a program to its end and collects what it printed. Started with fork and exec,
// as Simulator_Process is: ThreadSanitizer's runtime cannot follow QProcess's
// vfork-style clone and stops the test with its own check failure.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct Program_Run {
  bool finished = false;     // ended within the time allowed (else it was killed)
  bool normal_exit = false;  // ended by exit, not by a signal
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

Program_Run Run_Program(const QString& program, const QStringList& args, int timeout_ms = 5000);
