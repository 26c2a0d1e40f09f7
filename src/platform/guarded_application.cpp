/*
 * Keeps exceptions from handlers inside the program by turning them into error boxes. Event
 * delivery and Run_Guarded catch alike and share the same two functions for the box, which becomes
 * a child of whichever window is active.
 */
#include "platform/guarded_application.h"

#include <new>

#include "platform/dialogs.h"

Guarded_Application::Guarded_Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Guarded_Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    Show_Exception(error);
  } catch (...) {
    Show_Unknown_Exception();
  }
  // An event whose handler threw counts as handled, so Qt does not pass it on to a parent widget.
  return true;
}

void Show_Exception(const std::exception& error) {
  // The library's own text, "std::bad_alloc", tells a user nothing.
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    dialogs::Error(QApplication::activeWindow(), QStringLiteral("The program ran short of memory."));
    return;
  }
  dialogs::Error(QApplication::activeWindow(), QString::fromUtf8(error.what()));
}

void Show_Unknown_Exception() {
  dialogs::Error(QApplication::activeWindow(), QStringLiteral("An unexpected error occurred."));
}

bool Run_Guarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    Show_Exception(error);
  } catch (...) {
    Show_Unknown_Exception();
  }
  return false;
}
