// Painting a 75 x 25 styled button whose caption holds 20 and 200,000
// characters, plain and hot (a hover repaints it). Only the start that fits
// is shown and measured, so a frame takes the same time whatever a language
// file holds: today the long caption costs about 1.0 times the short one, and
// it may cost at most 1.15 times (a paint grown 30 % dearer with the long
// caption fails), else the program exits with 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <vector>

#include "controls/zb_button.h"
#include "support/ratio_check.h"

namespace {

// The long caption, the one a regression check makes dearer.
constexpr int kLong = 200000;

QString Caption(int length) {
  const QString words = QStringLiteral("Check Available Update ");
  QString caption;
  caption.reserve(length);
  while (caption.size() < length) caption += words;
  caption.truncate(length);
  return caption;
}

void BM_PaintButton(benchmark::State& state) {
  TZbButton button;
  button.resize(75, 25);
  button.Set_Caption(Caption(int(state.range(0))));
  for (auto _ : state)
    bench_support::Dearer_Work_If(state.range(0) == kLong, [&] { benchmark::DoNotOptimize(button.Render()); });
}

void BM_PaintHotButton(benchmark::State& state) {
  TZbButton button;
  button.resize(75, 25);
  button.Set_Style(bsModern);
  button.Set_Caption(Caption(int(state.range(0))));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  for (auto _ : state)
    bench_support::Dearer_Work_If(state.range(0) == kLong, [&] { benchmark::DoNotOptimize(button.Render()); });
}

BENCHMARK(BM_PaintButton)->Arg(20)->Arg(kLong)->MinTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintHotButton)->Arg(20)->Arg(kLong)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Fifteen short rounds of both lengths alternate, so the short caption is
  // a baseline taken under the same load as the long one.
  return bench_support::Run_Interleaved_Ratio_Check(argc, argv, "20", "200000", "200,000 characters / 20 characters",
                                                    1.15, {}, {}, 15);
}
