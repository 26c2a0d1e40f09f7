#pragma once
// The gallery's window of grid drop-downs (see grid_drop_downs.cpp).
#include <QString>

class QApplication;

// Shows the window; with Drive runs the user's steps, prints what each
// drop-down shows after each and, with a Shots folder, saves pictures there.
int Grid_Window(QApplication& App, bool Drive, const QString& Shots);
