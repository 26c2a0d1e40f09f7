/*
 * Checks that an error thrown in a Qt event handler ends as one error box, and that scripted
 * dialogs give back queued answers. A posted user event reaches a throwing object through the
 * application's event delivery, and the box lands in the active script, where the test reads it.
 * The application object must therefore exist before the tests run.
 */
#include "platform/guarded_application.h"

#include <QtTest>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/dialogs.h"

namespace {
// An object whose handler fails, as a window's handler might, with the
// error it is given.
class Failing_Object : public QObject {
 public:
  explicit Failing_Object(std::function<void()> fail) : fail_(std::move(fail)) {}
  bool event(QEvent* e) override {
    // Other events go straight to the base class, so the failure comes only when the test posts
    // its event.
    if (e->type() == QEvent::User) fail_();
    return QObject::event(e);
  }

 private:
  std::function<void()> fail_;
};
}  // namespace

// QTest keeps table cells as QVariant, which needs this declaration to hold the function.
Q_DECLARE_METATYPE(std::function<void()>)

class GuardedApplicationTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each error a handler lets through becomes one error box with its text;
  // a failed allocation, whose own text is "std::bad_alloc", says that the
  // program ran short of memory.
  void exceptionFromHandlerBecomesErrorBox_data() {
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("text");
    QTest::newRow("runtime error") << std::function<void()>([] { throw std::runtime_error("cannot write M_Bus.xml"); })
                                   << QString("cannot write M_Bus.xml");
    QTest::newRow("bad_alloc") << std::function<void()>([] { throw std::bad_alloc(); })
                               << QString("The program ran short of memory.");
    QTest::newRow("not an exception") << std::function<void()>([] { throw 42; })
                                      << QString("An unexpected error occurred.");
  }
  void exceptionFromHandlerBecomesErrorBox() {
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, text);
    dialogs::Scripted_Scope script;
    Failing_Object target(fail);
    // The queue owns the posted event and deletes it; the handler runs only in processEvents,
    // while the script is still in place.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, text);
  }

  void scriptedAnswersAreReturnedInOrder() {
    dialogs::Scripted_Scope script;
    // Two answers serve three questions: No, then Yes, then the list is used up and Yes is the
    // default.
    script->message_answers = {dialogs::No, dialogs::Yes};
    QVERIFY(!dialogs::Ask_Yes_No(nullptr, "first?"));
    QVERIFY(dialogs::Ask_Yes_No(nullptr, "second?"));
    QVERIFY(dialogs::Ask_Yes_No(nullptr, "default answers Yes"));
    script->file_answers = {"/tmp/x.eds"};
    QCOMPARE(dialogs::Current().Save_File(nullptr, {"t", "/tmp", "*.eds", "x.eds"}), QString("/tmp/x.eds"));
    QCOMPARE(script->file_requests[0].folder, QString("/tmp"));
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  GuardedApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "guarded_application_test.moc"
