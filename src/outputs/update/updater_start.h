#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "shell/logic/program_starter.h"

// Starting an external updater from the program folder and waiting for it to
// end (at most Start_Program's limit). Unlike Start_Program it says why an
// updater could not run, so the user is never left thinking it did.
struct Updater_Start_Result {
  bool started = false;
  bool ended = false;  // false while started: still running at the limit
  int exit_code = -1;  // once ended (Start_Result::exit_code)
  QString error;       // names the program and the reason when not started
};

Updater_Start_Result Start_Updater(const QString& program, const QString& parameter, int tipo,
                                   const Wait_Clock& clock = Steady_Wait_Clock());

class QTimer;

// An updater run that leaves the caller's event loop running: Start returns at
// once, and `ended` gets what Start_Updater would have returned once the
// program has ended or Start_Program's limit has passed (it is then left to
// run on). Meanwhile the window keeps painting, and clicks reach it at once
// rather than after the run.
class Updater_Watch {
 public:
  using Ended = std::function<void(const Updater_Start_Result&)>;
  explicit Updater_Watch(const Wait_Clock& clock = Steady_Wait_Clock());
  ~Updater_Watch();  // a program still running is left to end on its own
  Updater_Watch(const Updater_Watch&) = delete;
  Updater_Watch& operator=(const Updater_Watch&) = delete;

  // Not started (`started` false and `error` saying why): `ended` is not called.
  Updater_Start_Result Start(const QString& program, const QString& parameter, Ended ended);
  bool Running() const { return run_ != nullptr; }

 private:
  void Look();

  Wait_Clock clock_;
  std::unique_ptr<QTimer> timer_;
  std::unique_ptr<Running_Program> run_;
  int64_t start_ms_ = 0;
  Ended ended_;
};
