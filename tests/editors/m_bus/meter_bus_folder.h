#pragma once
// The "M-Bus Network" window over a configuration folder of the test's own.
#include <QtTest>
#include <memory>

#include "editors/m_bus/meter_bus_window.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "support/temp_dir.h"

// A fresh folder whose ParGen.xml and M_Bus.xml the window reads and writes.
inline std::unique_ptr<Temp_Dir> New_Meter_Bus_Folder() {
  auto dir = std::make_unique<Temp_Dir>();
  Path_ParGen_XML = dir->File("ParGen.xml");
  Path_M_Bus_XML = dir->File("M_Bus.xml");
  Active_Conf_Dir = dir->Path();
  return dir;
}

// The window of device type `type`, shown.
inline std::unique_ptr<TFMeter_Bus> Open_Meter_Bus(int type) {
  Override_Device_Type(type);
  auto window = std::make_unique<TFMeter_Bus>();
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the M-Bus Network window was not exposed");
  return window;
}

inline void Close_Meter_Bus(std::unique_ptr<TFMeter_Bus>& window) {
  window.reset();
  Override_Device_Type(0);
}
