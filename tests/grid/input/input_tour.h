#pragma once
#include <QString>

// Works a grid of its own through the input features step by step, taking
// the screen into Dir after each step, and quits at the end.
void Run_Input_Tour(const QString& Dir);
