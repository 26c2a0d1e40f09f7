#pragma once
#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

// Keeps input made while a long step ran from acting after it. A window
// greys its controls (or swaps them) over the step, but a program that was
// not scheduled over the step's end, or that blocked its event loop, gets
// the clicks and keys made meanwhile only afterwards, when the controls are
// back: they would start the step again, or press whatever button now lies
// where the old one was. So every key, click and wheel turn for `window` or
// anything it owns (its controls, its message boxes) whose window-system
// time stamp lies from a Begin to its End is dropped when it arrives after
// the End, whenever that is. Input during the step is left to the
// window (a Stop button must stay usable), and input made after the End acts
// as usual.
//
// The stamps are the window system's milliseconds: a local X server takes
// them from the monotonic clock, as Now_Ms does, wrapping at 32 bits. Where
// the stamps are seen to run on another clock (another display platform, a
// remote X server), nothing is dropped: a fence that guessed would swallow
// fresh input.
class Input_Fence : public QObject {
 public:
  explicit Input_Fence(QWidget* window);
  ~Input_Fence() override;

  // The step starts; a second Begin before the End keeps the first.
  void Begin();
  // The controls are back: input made since Begin never acts from now on.
  void End();
  bool Running() const { return open_.has_value(); }

  // The clock the stamps are read on, in milliseconds.
  static uint32_t Now_Ms();
  // Tests stamp their input themselves: true takes every stamp as on
  // Now_Ms's clock, false takes none; nothing restores the check.
  static void Override_Stamp_Trust(std::optional<bool> trust);

  // Begin and End around one synchronous step.
  class Step {
   public:
    explicit Step(Input_Fence& fence) : fence_(fence) { fence_.Begin(); }
    ~Step() { fence_.End(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    Input_Fence& fence_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Span {
    uint32_t begin;
    uint32_t end;
  };
  struct Open_Span {
    uint32_t begin;
    bool trusted;
  };
  bool Stamps_Trusted() const;
  bool Owned(QObject* object) const;
  bool Stale(uint32_t stamp) const;

  QWidget* window_;
  std::optional<Open_Span> open_;
  std::vector<Span> closed_;  // the latest few, oldest first
  // The last stamped input seen, and when: whether stamps run on Now_Ms's clock.
  uint32_t last_stamp_ = 0;
  uint32_t last_seen_ = 0;
  bool seen_any_ = false;
};
