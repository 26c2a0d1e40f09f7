#pragma once
// For walks by hand under a real X server (xvfb-run): the program's own message
// boxes, each photographed with the whole screen and answered with a key, as a
// user at the screen answers them. Screenshots go to <folder>/<NN>-<name>.png.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <vector>

class Box_Walker : public QObject {
 public:
  explicit Box_Walker(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(150);
  }

  // The keys that answer the next boxes, in turn; Enter when none is left.
  // Qt::Key_unknown leaves that box open, as a user away from the screen.
  std::deque<Qt::Key> keys;
  // Each box's text, in the order they came, and how many other boxes were on
  // the screen when it came.
  QStringList texts;
  std::vector<int> others_shown;

  void Shot(const QString& name) {
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    screen.save(QStringLiteral("%1/%2-%3.png").arg(folder_).arg(++shots_, 2, 10, QLatin1Char('0')).arg(name));
  }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Marked rather than remembered by address: the next box may be made
    // where the last one was.
    if (box == nullptr || !box->isVisible() || box->property("walked").toBool()) return;
    box->setProperty("walked", true);
    texts << box->text();
    int others = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != box && top->isVisible() && qobject_cast<QMessageBox*>(top) != nullptr) ++others;
    others_shown.push_back(others);
    Shot(QStringLiteral("box"));
    const Qt::Key key = keys.empty() ? Qt::Key_Return : keys.front();
    if (!keys.empty()) keys.pop_front();
    if (key != Qt::Key_unknown) QTest::keyClick(box, key);
  }

  QString folder_;
  QTimer poll_;
  int shots_ = 0;
};
