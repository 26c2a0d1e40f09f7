#pragma once
// The ways text enters an edit control besides its keys, as a user makes
// them: the control's own context menu opened with a right click and its
// Paste clicked, the middle button's paste of the text selected elsewhere
// (X11's selection clipboard), and a drop of text dragged in from another
// program. `target` is the widget under the mouse (a text edit's viewport).
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

namespace text_entry {

enum class Way { Menu_Paste, Middle_Click, Drop };

inline const char* Name(Way way) {
  switch (way) {
    case Way::Menu_Paste:
      return "menu Paste";
    case Way::Middle_Click:
      return "middle click";
    case Way::Drop:
      return "drop";
  }
  return "";
}

// Whether the platform offers the way (the middle button's paste needs a
// selection clipboard, which X11 has and the offscreen platform has not).
inline bool Available(Way way) { return way != Way::Middle_Click || QGuiApplication::clipboard()->supportsSelection(); }

inline void Menu_Paste(QWidget* target, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  const QPoint at = target->rect().center();
  QTest::mouseClick(target, Qt::RightButton, {}, at);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) {
    // QtTest's click reaches the widget itself, not the window system that
    // turns a right click into the menu event: that event, as it sends it.
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &open);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  QVERIFY(menu);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().startsWith(QLatin1String("&Paste"))) paste = action;
  QVERIFY(paste);
  QVERIFY(paste->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

inline void Middle_Click(QWidget* target, const QString& text) {
  QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
  QTest::mouseClick(target, Qt::MiddleButton, {}, target->rect().center());
}

inline void Drop(QWidget* target, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
}

inline void Enter(Way way, QWidget* target, const QString& text) {
  switch (way) {
    case Way::Menu_Paste:
      return Menu_Paste(target, text);
    case Way::Middle_Click:
      return Middle_Click(target, text);
    case Way::Drop:
      return Drop(target, text);
  }
}

}  // namespace text_entry

Q_DECLARE_METATYPE(text_entry::Way)
