/*
 * Turns Qt key, menu, mouse and focus events into the small decisions that line-edit based
 * controls share: which character was typed, whether a paste or cut is meant, where the focus goes
 * and what gets selected. The functions work on the objects passed in and keep no state of their
 * own, apart from the beep counter. The context menu helper relies on the menu lookup to find the
 * entries it disables.
 */
#include "controls/editors/editor_input.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <atomic>

namespace {
std::atomic<int> beeps{0};
}

void Editor_Beep() {
  ++beeps;
  QApplication::beep();
}

int Editor_Beep_Count() { return beeps.load(); }

QChar Typed_Char(const QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_Backspace:
      return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(13);
    case Qt::Key_Escape:
      return QChar(27);
    case Qt::Key_Tab:
      return QChar(9);
    case Qt::Key_Delete:
      return QChar();
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    // Counts from A, so Ctrl+A gives 1 and Ctrl+C gives 3.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
    return QChar();
  }
  if (mods & Qt::AltModifier) return QChar();
  const QString text = event->text();
  // Code 127 is the DEL control character, which counts as no character here, just like an empty
  // text.
  if (text.isEmpty() || text[0].unicode() == 127) return QChar();
  return text[0];
}

bool Is_Paste_Or_Cut(const QKeyEvent* event) {
  return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
}

QAction* Edit_Menu_Action(const QMenu* menu, QKeySequence::StandardKey key) {
  const char* name = key == QKeySequence::Cut     ? "edit-cut"
                     : key == QKeySequence::Copy  ? "edit-copy"
                     : key == QKeySequence::Paste ? "edit-paste"
                                                  : nullptr;
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
  // Menu texts show the shortcut in native form, so the binding is converted the same way; without
  // a binding the string stays empty and the shortcut test below is skipped.
  const QString shortcut = bindings.isEmpty() ? QString() : bindings.first().toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (name != nullptr && action->objectName() == QLatin1String(name)) return action;
    // The part after the first tab is compared: "Cu&t", a tab and "Ctrl+X" yield "Ctrl+X".
    if (!shortcut.isEmpty() && action->text().section(QLatin1Char('\t'), 1) == shortcut) return action;
  }
  return nullptr;
}

void Exec_Edit_Context_Menu(QLineEdit* edit, const QContextMenuEvent* event, bool paste_allowed) {
  // Qt hands ownership of this menu to the caller, so it is deleted once exec returns.
  QMenu* menu = edit->createStandardContextMenu();
  if (!paste_allowed) {
    for (const QKeySequence::StandardKey key : {QKeySequence::Paste, QKeySequence::Cut})
      if (QAction* action = Edit_Menu_Action(menu, key)) action->setEnabled(false);
  }
  menu->exec(event->globalPos());
  delete menu;
}

void Focus_After_Button_Press(QWidget* focus_control, QWidget* part) {
  if (focus_control && focus_control->focusPolicy() != Qt::NoFocus && focus_control->isEnabled() &&
      focus_control->isVisible() && !focus_control->hasFocus()) {
    focus_control->setFocus(Qt::MouseFocusReason);
  } else if (part->focusPolicy() != Qt::NoFocus && !part->hasFocus() && part->isEnabled() && part->isVisible()) {
    part->setFocus(Qt::MouseFocusReason);
  }
}

void Select_On_Focus_In(QLineEdit* edit, const QFocusEvent* event, bool auto_select, bool select_under_mouse) {
  if (auto_select) {
    // The live button state is read, not the event's reason, because a click's focus event arrives
    // while the button is still down.
    if (!(QApplication::mouseButtons() & Qt::LeftButton) || select_under_mouse) edit->selectAll();
  } else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    edit->deselect();
  }
}
