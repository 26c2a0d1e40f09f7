#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/compiler/images_fixture.h"

// Compiles the images fixture `fixture` for `device_type` with `network` as
// its M_Bus.xml: the compile must stop with a text holding each of `parts`
// and leave the images of the fixture's own compile as they were.
inline void Expect_Compile_Refuses(const QString& fixture, int device_type, const QByteArray& network,
                                   const QStringList& parts) {
  Config_Folder folder;
  Fill_From(folder, fixture);
  Compile_And_Save_Bank_Files(device_type, folder.Path());
  const QByteArray bank1 = folder.Bank1(), bank2 = folder.Bank2();
  folder.Write(QStringLiteral("M_Bus.xml"), network);
  try {
    Compile_And_Save_Bank_Files(device_type, folder.Path());
    ADD_FAILURE() << "compiled";
  } catch (const Compile_Error& e) {
    const QString text = QString::fromStdString(e.what());
    for (const QString& part : parts) EXPECT_TRUE(text.contains(part)) << e.what();
  }
  EXPECT_TRUE(folder.Bank1() == bank1 && folder.Bank2() == bank2);
}
