// The hourglass for the length of a long export or conversion, put back however it ends.
#pragma once

#include <QGuiApplication>

class Wait_Cursor {
 public:
  Wait_Cursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Wait_Cursor() { QGuiApplication::restoreOverrideCursor(); }
  Wait_Cursor(const Wait_Cursor&) = delete;
  Wait_Cursor& operator=(const Wait_Cursor&) = delete;
};
