#pragma once
// Input as the window system hands a window, stamped with the time it was made.
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <cstdint>

#include "platform/input_fence.h"

namespace window_input {

// The stamp of input made now: a millisecond on, so that it lies after a step
// that ended within this same millisecond.
inline uint32_t Fresh() { return Input_Fence::Now_Ms() + 1; }

// A left click at `at` (the window's own coordinates), pressed at `stamp`.
inline void Click(QWidget& window, QPointF at, uint32_t stamp) {
  QWindow* handle = window.windowHandle();
  const QPointF global = window.mapToGlobal(at);
  qt_handleMouseEvent(handle, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                      int(stamp));
  qt_handleMouseEvent(handle, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier,
                      int(stamp + 1));
}

// A left click on the middle of `control`, a child of `window`.
inline void Click_On(QWidget& window, QWidget* control, uint32_t stamp) {
  Click(window, QPointF(control->mapTo(&window, control->rect().center())), stamp);
}

}  // namespace window_input
