#include "platform/input_fence.h"

#include <QApplication>
#include <QInputEvent>
#include <QWidget>
#include <chrono>

namespace {

std::optional<bool> stamp_trust_override;

// Spans older than these have long had their input delivered.
constexpr size_t kKept_Spans = 4;
// How far the stamp of the input that started a step may lie from the clock
// (behind it: handled late; ahead: a coarse server clock) for the stamps to
// count as read on that clock.
constexpr int32_t kMost_Late_Ms = 10000;
constexpr int32_t kMost_Early_Ms = 1000;
// The input that started a step was seen this recently.
constexpr int32_t kStarting_Input_Ms = 2000;

bool Is_Input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// a - b on a clock that wraps at 32 bits.
int32_t Difference(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

}  // namespace

Input_Fence::Input_Fence(QWidget* window) : window_(window) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

Input_Fence::~Input_Fence() = default;

uint32_t Input_Fence::Now_Ms() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Input_Fence::Override_Stamp_Trust(std::optional<bool> trust) { stamp_trust_override = trust; }

void Input_Fence::Begin() {
  if (open_) return;
  open_ = Open_Span{Now_Ms(), Stamps_Trusted()};
}

void Input_Fence::End() {
  if (!open_) return;
  const Open_Span open = *open_;
  open_.reset();
  if (!open.trusted) return;
  closed_.push_back({open.begin, Now_Ms()});
  if (closed_.size() > kKept_Spans) closed_.erase(closed_.begin());
}

// Judged on the input that started the step (the click or key being handled).
bool Input_Fence::Stamps_Trusted() const {
  if (stamp_trust_override) return *stamp_trust_override;
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !seen_any_) return false;
  const uint32_t now = Now_Ms();
  if (Difference(now, last_seen_) > kStarting_Input_Ms) return false;
  const int32_t late = Difference(last_seen_, last_stamp_);
  return late >= -kMost_Early_Ms && late <= kMost_Late_Ms;
}

bool Input_Fence::Owned(QObject* object) const {
  for (; object != nullptr; object = object->parent())
    if (object == window_) return true;
  return false;
}

// The millisecond of the End counts to the step: the stamps are whole
// milliseconds, and no one answers what the window shows that fast.
bool Input_Fence::Stale(uint32_t stamp) const {
  for (const Span& span : closed_)
    if (Difference(stamp, span.begin) >= 0 && Difference(span.end, stamp) >= 0) return true;
  return false;
}

bool Input_Fence::eventFilter(QObject* watched, QEvent* event) {
  if (!Is_Input(event->type())) return false;
  // Qt's own events and those a program sends itself carry no stamp.
  const auto stamp = static_cast<uint32_t>(static_cast<QInputEvent*>(event)->timestamp());
  if (stamp == 0) return false;
  if (event->spontaneous()) {
    last_stamp_ = stamp;
    last_seen_ = Now_Ms();
    seen_any_ = true;
  }
  if (closed_.empty() || !watched->isWidgetType() || !Owned(watched) || !Stale(stamp)) return false;
  // Taken, so the key reaches no shortcut either.
  event->accept();
  return true;
}
