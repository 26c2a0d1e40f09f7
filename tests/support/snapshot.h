#pragma once
#include <QString>
#include <QWidget>

// Saves what `window` looks like as <name>.png when KELVRA_SCREENSHOTS names a
// folder, for a look at it by eye (under Xvfb).
inline void Snapshot(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("KELVRA_SCREENSHOTS");
  if (!folder.isEmpty()) window.grab().save(folder + "/" + name + ".png");
}
