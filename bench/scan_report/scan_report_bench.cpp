// The scan report on the real wired telegrams of tests/data/mbus-frames/valid:
// each telegram decoded as the wired scan does and its report written (the
// report's text in memory, as Save_XML_File_DLL writes it to the file),
// against a lean decoder and writer of our own doing the same work
// (lean_telegram_report.h) on the same frames. Two shapes: one report per
// telegram, and every telegram's meter in one report, as a scan ends. Rounds
// alternate, timed as processor time (the work waits for nothing); the middle
// of the rounds' ratios counts. Goals, per shape (kPer_Telegram, kOne_Report):
// the report's time and its heap allocations per telegram over the
// baseline's, each about 15 % above today's; the program exits with 1 on a
// miss. The report may write at most 1/0.9 of the baseline's bytes: a
// baseline writing less than 90 % of them says nothing of the report's time,
// and a report grown by 30 % misses it. KELVRA_BENCH_DEARER=0.3 makes the
// report's timed rounds 30 % dearer, and, where bytes and allocations are
// counted, its text 30 % longer and its allocations 30 % more. A line before
// the goals splits the report's allocations between the decoder (its meters,
// records and record texts) and the writer. An argument "per-telegram" or "one-report" runs that shape
// alone (for perf record).
#include <cstdio>
#include <string>
#include <vector>

#include "lean_telegram_report.h"
#include "scan/decode/telegram_decoder.h"
#include "scan/decode/telegram_report.h"
#include "scan/engine/scan_report.h"
#include "support/counting_allocator.h"
#include "support/dearer_allocations.h"
#include "support/ratio_check.h"
#include "support/wired_corpus.h"

namespace {

using Frames = bench_support::Wired_Frames;

constexpr int kPasses = 40;  // corpus passes per round
// A round takes milliseconds: this many spread the rounds over a second or
// two, so that a passing stretch of load on the machine cannot cover all
// of them.
constexpr int kRounds = 100;

// What one pass over the corpus wrote.
struct Output {
  int64_t bytes = 0;
  int64_t records = 0;
};

// With KELVRA_BENCH_DEARER, the report's text made that fraction longer, as
// a report that writes more would be, where its bytes are counted (the
// timed rounds are made dearer by Dearer_Work instead).
bool g_timing = false;
void Dearer_Text(QByteArray& text) {
  const double fraction = bench_support::Dearer_Fraction();
  if (fraction > 0 && !g_timing) text.append(QByteArray(static_cast<qsizetype>(fraction * double(text.size())), ' '));
}

// The scan's decoder, made once as the scan engine does.
struct Report {
  Telegram_Decoder decoder;
  bench_support::Dearer_Allocations dearer;

  Output Per_Telegram(const Frames& frames) {
    Output out;
    for (const auto& frame : frames) {
      const int64_t before = dearer.Before();
      TList_Slave_MBus list;
      uint8_t last = 1;
      decoder.Add_Slave_From_Answer(frame.data(), static_cast<int>(frame.size()), -1, list, last);
      QByteArray text = Scan_Report_Text(list);
      Dearer_Text(text);
      dearer.After(before);
      benchmark::DoNotOptimize(text.data());
      out.bytes += text.size();
      out.records += static_cast<int64_t>(list.front()->List_Var.size());
    }
    return out;
  }

  // Decoding alone, and reading the texts the report shows (made on first reading).
  void Decode_Only(const Frames& frames, bool read_texts) {
    for (const auto& frame : frames) {
      TList_Slave_MBus list;
      uint8_t last = 1;
      decoder.Add_Slave_From_Answer(frame.data(), static_cast<int>(frame.size()), -1, list, last);
      if (read_texts)
        for (const auto& record : list.front()->List_Var) {
          benchmark::DoNotOptimize(record->ValueStr().size());
          benchmark::DoNotOptimize(record->DIFE().size());
          benchmark::DoNotOptimize(record->VIFE().size());
        }
    }
  }

  Output One_Document(const Frames& frames) {
    const int64_t before = dearer.Before();
    TList_Slave_MBus list;
    for (const auto& frame : frames) {
      uint8_t last = 1;
      decoder.Add_Slave_From_Answer(frame.data(), static_cast<int>(frame.size()), -1, list, last);
    }
    QByteArray text = Scan_Report_Text(list);
    Dearer_Text(text);
    dearer.After(before);
    benchmark::DoNotOptimize(text.data());
    Output out;
    out.bytes = text.size();
    for (const auto& meter : list) out.records += static_cast<int64_t>(meter->List_Var.size());
    return out;
  }
};

struct Lean {
  static Output Per_Telegram(const Frames& frames) {
    Output out;
    for (const auto& frame : frames) {
      lean_report::Meter meter;
      lean_report::Decode(frame.data(), static_cast<int>(frame.size()), meter);
      std::string xml;
      xml.reserve(4096);
      lean_report::Open_Root(xml);
      lean_report::Write(meter, xml);
      lean_report::Close_Root(xml);
      benchmark::DoNotOptimize(xml.data());
      out.bytes += static_cast<int64_t>(xml.size());
      out.records += static_cast<int64_t>(meter.records.size());
    }
    return out;
  }

  static Output One_Document(const Frames& frames) {
    std::vector<lean_report::Meter> meters;
    for (const auto& frame : frames) {
      meters.emplace_back();
      lean_report::Decode(frame.data(), static_cast<int>(frame.size()), meters.back());
    }
    std::string xml;
    xml.reserve(4096 * meters.size());
    lean_report::Open_Root(xml);
    for (const auto& meter : meters) lean_report::Write(meter, xml);
    lean_report::Close_Root(xml);
    benchmark::DoNotOptimize(xml.data());
    Output out;
    out.bytes = static_cast<int64_t>(xml.size());
    for (const auto& meter : meters) out.records += static_cast<int64_t>(meter.records.size());
    return out;
  }
};

template <typename F>
int64_t Allocations(F&& f) {
  f();  // the process's shared tables and the decoder's spares made first
  bench_support::Allocation_Counter counter;
  f();
  return counter.Count();
}

// A shape's goals: its time and its heap allocations per telegram over the
// baseline's.
struct Goals {
  double time, allocations;
};
// Today about 1.53 and 2.37 (14.2 allocations against 6.0).
constexpr Goals kPer_Telegram{1.77, 2.7};
// Today about 1.60 and 2.61 (12.3 against 4.7).
constexpr Goals kOne_Report{1.85, 3.0};

// Times both shapes of work, counts their allocations and checks the goals.
template <typename R, typename L>
bool Check(const char* shape, const Frames& frames, const Goals& goals, R&& report, L&& lean) {
  const Output report_out = report();
  const Output lean_out = lean();
  const double telegrams = static_cast<double>(frames.size());
  std::printf("%s: report %.0f bytes and %.1f records per telegram, baseline %.0f bytes and %.1f records\n", shape,
              static_cast<double>(report_out.bytes) / telegrams, static_cast<double>(report_out.records) / telegrams,
              static_cast<double>(lean_out.bytes) / telegrams, static_cast<double>(lean_out.records) / telegrams);
  bool ok =
      bench_support::Report_Goal(std::string(shape) + ": bytes written, report over baseline",
                                 static_cast<double>(report_out.bytes), static_cast<double>(lean_out.bytes), 1 / 0.9);
  g_timing = true;
  const bench_support::Round_Times times = bench_support::Alternating(
      [&] {
        bench_support::Dearer_Work([&] {
          for (int i = 0; i < kPasses; ++i) report();
        });
      },
      [&] {
        for (int i = 0; i < kPasses; ++i) lean();
      },
      kRounds);
  g_timing = false;
  const double us = 1e6 / (kPasses * telegrams);
  ok &= bench_support::Report_Goal(std::string(shape) + ": decode and write (us per telegram)", times, goals.time, us);
  const double report_allocations = static_cast<double>(Allocations(report)) / telegrams;
  const double lean_allocations = static_cast<double>(Allocations(lean)) / telegrams;
  ok &= bench_support::Report_Goal(std::string(shape) + ": heap allocations per telegram", report_allocations,
                                   lean_allocations, goals.allocations);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  const Frames frames = bench_support::Load_Wired_Corpus();
  if (frames.empty()) {
    std::printf("no telegrams in " KELVRA_TESTDATA_DIR "/mbus-frames/valid\n");
    return 1;
  }
  Report report;
  {
    // Where the allocations of one report per telegram come from.
    const double telegrams = static_cast<double>(frames.size());
    const double decoding = static_cast<double>(Allocations([&] { report.Decode_Only(frames, false); }));
    const double texts = static_cast<double>(Allocations([&] { report.Decode_Only(frames, true); }));
    const double whole = static_cast<double>(Allocations([&] { report.Per_Telegram(frames); }));
    std::printf(
        "heap allocations per telegram: %.1f decoding, %.1f making the record texts the report reads, %.1f "
        "writing the report\n",
        decoding / telegrams, (texts - decoding) / telegrams, (whole - texts) / telegrams);
  }
  bool ok = true;
  if (only.empty() || only == "per-telegram")
    ok &= Check(
        "scan report, one per telegram", frames, kPer_Telegram, [&] { return report.Per_Telegram(frames); },
        [&] { return Lean::Per_Telegram(frames); });
  if (only.empty() || only == "one-report")
    ok &= Check(
        "scan report, all telegrams in one", frames, kOne_Report, [&] { return report.One_Document(frames); },
        [&] { return Lean::One_Document(frames); });
  return ok ? 0 : 1;
}
