#pragma once
#include <QString>

#include "editors/files/nodo.h"

// A meter the images take (enabled, with one enabled one-byte variable),
// numbered so that no two share an ID or a wireless address: for networks
// that fill the images' node tables.
inline TNodo Numbered_Meter(int number, bool wireless) {
  TNodo n;
  n.Enable = true;
  n.Description = QStringLiteral("M%1").arg(number);
  n.Node_ID_Primary = number % 250 + 1;
  n.Node_ID_Secondary = number + 10;
  n.Node_ID_Type = 1;  // secondary IDs all differ
  n.MBus_Type = wireless ? 0 : 1;
  if (wireless) {
    n.wMBus_ManID = QStringLiteral("KAM");
    n.wMBus_Add = QString::number(1000 + number);
    n.wMBus_Ver = n.wMBus_DevType = QStringLiteral("1");
  }
  TVariabile v;
  v.Enable = true;
  v.Description = QStringLiteral("V");
  v.Position = 1;
  n.Var_List.push_back(v);
  return n;
}
