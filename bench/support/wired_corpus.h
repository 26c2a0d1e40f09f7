#pragma once
// The real wired telegrams the decoding benchmarks run on: every long frame
// in tests/data/mbus-frames/valid, in the order of the files' names. A
// benchmark that includes this defines KELVRA_TESTDATA_DIR.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

#include "scan/decode/long_frame.h"
#include "scan/decode/telegram_report.h"

namespace bench_support {

using Wired_Frames = std::vector<std::vector<uint8_t>>;

inline Wired_Frames Load_Wired_Corpus() {
  Wired_Frames frames;
  QDir dir(QStringLiteral(KELVRA_TESTDATA_DIR "/mbus-frames/valid"));
  for (const QString& name : dir.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    std::vector<uint8_t> bytes;
    QString error;
    if (telegram_report::Parse_Hex(QString::fromLatin1(file.readAll()), bytes, error) &&
        long_frame::Is_Valid(bytes.data(), static_cast<int>(bytes.size())))
      frames.push_back(std::move(bytes));
  }
  return frames;
}

}  // namespace bench_support
