/*
 * Runs an external updater in one of two ways: Start_Updater waits inside the call, while
 * Updater_Watch looks at the running program from a QTimer and reports through a callback. Both go
 * through Startable first, so a missing file, a folder or a non-executable file gets its own
 * reason before any start is tried. The timer needs a running event loop; without one the watch
 * never notices the end or the limit.
 */
#include "outputs/update/updater_start.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// Why the file cannot be run; empty when it looks runnable.
QString Start_Problem(const QString& program) {
  const QFileInfo file(program);
  if (!file.exists()) return QStringLiteral("the file does not exist");
  if (file.isDir()) return QStringLiteral("it is a folder");
  if (!file.isExecutable()) return QStringLiteral("the file is not executable");
  return {};
}

QString Start_Error(const QString& program, const QString& reason) {
  return QStringLiteral("The update program \"%1\" cannot be started: %2.").arg(program, reason);
}

QString Refused_Error(const QString& program) {
  return Start_Error(program, QStringLiteral("the system refused to start it"));
}

bool Startable(const QString& program, Updater_Start_Result& result) {
  if (const QString problem = Start_Problem(program); !problem.isEmpty()) {
    result.error = Start_Error(program, problem);
    return false;
  }
  return true;
}

// How often a running updater is looked at: quick enough that its end is seen
// at once, slow enough to cost nothing.
constexpr int kLook_Interval_Ms = 20;

}  // namespace

Updater_Start_Result Start_Updater(const QString& program, const QString& parameter, int tipo,
                                   const Wait_Clock& clock) {
  (void)tipo;  // the updaters open their own windows
  Updater_Start_Result result;
  if (!Startable(program, result)) return result;
  const Start_Result run = Start_Program_Waiting(program, parameter, clock);
  result.started = run.started;
  result.ended = run.ended;
  result.exit_code = run.exit_code;
  // The file passed Startable, so no start here means the system itself declined.
  if (!run.started) result.error = Refused_Error(program);
  return result;
}

Updater_Watch::Updater_Watch(const Wait_Clock& clock) : clock_(clock), timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(kLook_Interval_Ms);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Look(); });
}

Updater_Watch::~Updater_Watch() = default;

Updater_Start_Result Updater_Watch::Start(const QString& program, const QString& parameter, Ended ended) {
  Updater_Start_Result result;
  // One run at a time: a second would overwrite run_ and ended_, and the first caller would never
  // get its result.
  if (Running()) {
    result.error = Start_Error(program, QStringLiteral("an update program is still running"));
    return result;
  }
  if (!Startable(program, result)) return result;
  auto run = std::make_unique<Running_Program>(program, parameter);
  if (!run->Started()) {
    result.error = Refused_Error(program);
    return result;
  }
  result.started = true;
  // Members change only once the program has started, so after a failed start Running() stays
  // false and the callback is dropped uncalled.
  run_ = std::move(run);
  ended_ = std::move(ended);
  start_ms_ = clock_.now_ms();
  timer_->start();
  return result;
}

void Updater_Watch::Look() {
  Updater_Start_Result result;
  result.started = true;
  // The end is tested before the limit, so a program found ended after the limit still reports its
  // exit code. At the limit alone, `ended` stays false and `exit_code` stays -1.
  if (run_->Ended()) {
    result.ended = true;
    result.exit_code = run_->Exit_Code();
  } else if (clock_.now_ms() - start_ms_ < kStart_Program_Limit_Ms) {
    return;
  }
  timer_->stop();
  run_.reset();  // one left running is reaped when it ends
  // State is cleared before the call, so the callback can itself use Start for a next run.
  const Ended ended = std::move(ended_);
  ended_ = nullptr;
  ended(result);
}
