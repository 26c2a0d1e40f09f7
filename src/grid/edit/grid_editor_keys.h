#pragma once
// Key and focus rules every in-place editor of the string grid follows the
// same way: which Tab it keeps for itself, Backtab read as Shift+Tab, the
// Linefeed key read as Return, and which focus loss ends the edit.
#include <QFocusEvent>
#include <QKeyEvent>

// A Tab or Backtab press the editor handles itself instead of letting Qt
// move the focus on; Keep answers whether the grid wants Tab at all. It is
// asked only for such a press: other events also reach an editor while its
// grid is being destroyed, when the grid can no longer be asked.
template <class Keep_Tab>
bool Is_Kept_Tab_Press(const QEvent* e, Keep_Tab Keep) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(e)->key();
  return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && Keep();
}

// Backtab arrives as a key of its own; the editors treat it as Shift+Tab.
inline void Fold_Backtab(int& Key, Qt::KeyboardModifiers& Shift) {
  if (Key != Qt::Key_Backtab) return;
  Key = Qt::Key_Tab;
  Shift |= Qt::ShiftModifier;
}

// A line break typed by a paste tool or a barcode reader on X11 arrives as
// the Linefeed key: Qt gives it the key code 0x0A and the text "\n", and its
// own editors drop it. Dropped, it would leave the cell open and the keys
// after it would run on into the same cell ("183", line break, "4567" would
// store 1834567). The grid and its text editor take it as the Return it
// stands for.
inline bool Is_Line_Feed_Key(const QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
  return static_cast<const QKeyEvent*>(e)->key() == 0x0A;
}

inline QKeyEvent As_Return_Key(const QKeyEvent& e) {
  return QKeyEvent(e.type(), Qt::Key_Return, e.modifiers(), QStringLiteral("\r"), e.isAutoRepeat(), ushort(e.count()));
}

// A popup or another window taking the focus leaves the edit open; any
// other focus loss ends it.
inline bool Ends_Edit(const QFocusEvent* e) {
  return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}
