#pragma once
#include <QByteArray>
#include <QString>

// The two CANopen table files the EDS is written from, holding the rows given
// as XML text.
inline QByteArray Pdo_File(const QString& receive_rows, const QString& transmit_rows) {
  return QStringLiteral(
             "<DeviceNet_Master_to_PDO><Receive_PDO>%1</Receive_PDO><Transmit_PDO>%2</Transmit_PDO>"
             "</DeviceNet_Master_to_PDO>")
      .arg(receive_rows, transmit_rows)
      .toUtf8();
}

inline QByteArray Sdo_File(const QString& read_rows, const QString& write_rows) {
  return QStringLiteral(
             "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>%1</SDO_Read><SDO_Write>%2</SDO_Write>"
             "</DeviceNet_Master_to_SDO_CANopen>")
      .arg(read_rows, write_rows)
      .toUtf8();
}
