// Reads hand-made configuration files of 10,000 and 100,000 rows: the PDO and
// SDO server tables of the EDS (refused at their row limit after one pass of
// the parser) and M_Bus.xml of the GSD in per-variable mode (read in full).
// Each read must grow linearly with the file. Ten times the rows cost some ten
// times as much, but how much more depends on the machine's caches, so each
// reader is held to its growth over its anchor's: the same file loaded as the
// readers load it and walked node by node, nothing else. Today that growth is
// about 0.95 for the PDO table (at most 1.1), 1.0 for M_Bus.xml (at most
// 1.15) and 0.55 for the SDO table (at most 0.62: its reader stops at the
// row limit while its anchor loads every row); a reader grown 30 % dearer at
// the large file fails. Missed, the program exits with 1.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/eds_writer.h"
#include "outputs/descriptions/gsd_writer.h"
#include "plain_gsd_modules.h"
#include "plain_table_read.h"
#include "support/anchored_rounds.h"
#include "support/document_pass.h"
#include "support/ratio_check.h"

namespace {

void Write(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::abort();
}

QByteArray Repeated(int count, const QByteArray& row) {
  QByteArray rows;
  rows.reserve(row.size() * count);
  for (int i = 0; i < count; ++i) rows += row;
  return rows;
}

constexpr int kLarge = 100000;

// The files of each reader at `rows`, in a folder of their own.
struct PDO_File {
  explicit PDO_File(int rows) {
    Write(path, "<DeviceNet_Master_to_PDO><Receive_PDO>" +
                    Repeated(rows, "<row COB-ID=\"0x201\" Dimension=\"8\" Mnemonic=\"\"/>\n") +
                    "</Receive_PDO><Transmit_PDO/></DeviceNet_Master_to_PDO>");
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("PDO_CANopen.xml"));
};

struct SDO_File {
  explicit SDO_File(int rows) {
    Write(path, "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write>" +
                    Repeated(rows, "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"4\" Mnemonic=\"\"/>\n") +
                    "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>");
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("SDO_Server_CANopen.xml"));
};

// One node per 100 variables, every variable a module of 4 bytes.
struct GSD_Files {
  explicit GSD_Files(int variables) {
    Write(par_gen, "<Par_Gen><PROFI_GSD>1</PROFI_GSD></Par_Gen>");
    const QByteArray node =
        "<Nodo Enable_Node=\"1\">" + Repeated(100, "<Variabile Enable=\"1\" Dim=\"2\"/>\n") + "</Nodo>\n";
    Write(network, "<M-Bus_Network>" + Repeated(variables / 100, node) + "</M-Bus_Network>");
  }
  QTemporaryDir dir;
  const QString par_gen = dir.filePath(QStringLiteral("ParGen.xml"));
  const QString network = dir.filePath(QStringLiteral("M_Bus.xml"));
};

// The readers, each as the benchmarks and the large size's goals call it.
void Read_PDO(const QString& path) {
  try {
    benchmark::DoNotOptimize(Read_EDS_PDO(path).Receive.size());
  } catch (const Description_File_Error&) {
  }
}

void Read_SDO(const QString& path) {
  try {
    benchmark::DoNotOptimize(Read_EDS_SDO(path).size());
  } catch (const Description_File_Error&) {
  }
}

void Read_GSD(const GSD_Files& files, int variables) {
  const std::optional<GSD_Modules> modules = Read_GSD_Modules(files.par_gen, files.dir.path());
  if (!modules || modules->Input_Modules != variables) std::abort();
}

void Plain_GSD(const GSD_Files& files, int variables) {
  if (bench_support::Plain_GSD_Modules(files.par_gen, files.network) != variables) std::abort();
}

// The large file's read is the one a regression check makes dearer.
template <typename F>
void Read(benchmark::State& state, F&& read) {
  bench_support::Dearer_Work_If(state.range(0) == kLarge, read);
}

void BM_EDS_PDO_Read(benchmark::State& state) {
  const PDO_File file(int(state.range(0)));
  for (auto _ : state) Read(state, [&] { Read_PDO(file.path); });
}

void BM_EDS_PDO_Load(benchmark::State& state) {
  const PDO_File file(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench_support::Load_And_Walk(file.path));
}

void BM_EDS_SDO_Read(benchmark::State& state) {
  const SDO_File file(int(state.range(0)));
  for (auto _ : state) Read(state, [&] { Read_SDO(file.path); });
}

void BM_EDS_SDO_Load(benchmark::State& state) {
  const SDO_File file(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench_support::Load_And_Walk(file.path));
}

void BM_GSD_Modules_Read(benchmark::State& state) {
  const GSD_Files files(int(state.range(0)));
  for (auto _ : state) Read(state, [&] { Read_GSD(files, int(state.range(0))); });
}

void BM_GSD_Modules_Load(benchmark::State& state) {
  const GSD_Files files(int(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench_support::Load_And_Walk(files.par_gen));
    benchmark::DoNotOptimize(bench_support::Load_And_Walk(files.network));
  }
}

// Fifteen short rounds each, the sizes taking turns; the middle of the
// rounds' ratios counts. A reader and its anchor are timed one after the
// other, not together, so many short rounds let the middle leave out those a
// passing load fell on unevenly.
// A reader's name and its anchor's sort side by side, so that they run one
// right after the other in each round.
BENCHMARK(BM_EDS_PDO_Read)->Arg(10000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EDS_PDO_Load)->Arg(10000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EDS_SDO_Read)->Arg(10000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EDS_SDO_Load)->Arg(10000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GSD_Modules_Read)->Arg(10000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GSD_Modules_Load)->Arg(10000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);

// The growths alone pass a reader 30 % dearer at both sizes: each reader at
// 100,000 rows is also held to the same file read the plain way beside it:
// the PDO and SDO tables loaded and read up to their row limit
// (Plain_Table_Read), M_Bus.xml's variables laid out into modules
// (Plain_GSD_Modules). Each reader and its anchor are timed by hand, one
// call of each right after the other, the one going first taking turns, in
// many rounds. Held before to their growths' anchors in the rounds of the
// growths, a tenth of a second apart, they read 0.51-0.65 (PDO, against a
// walk over every row, which the reader leaves after 30: a 30 % dearer read
// passed at 0.68) and 19.9-21.7 (GSD, against loading its files only).
// Beside builds and other engineers' benchmarks (load 5-13), sound / 30 %
// dearer at both sizes: PDO 1.00-1.01 / 1.32, SDO 1.04-1.07 / 1.38; GSD,
// since its reader names an item only for an error and keeps the modules'
// starts in a sorted list, 0.91-1.09 / 1.20-1.25 (load 12-15); the goals sit
// between.
constexpr int Large_Rounds = 101;
constexpr double PDO_Large_Goal = 1.15, SDO_Large_Goal = 1.2, GSD_Large_Goal = 1.15;

bool Large_Goals() {
  const PDO_File pdo(kLarge);
  const SDO_File sdo(kLarge);
  const GSD_Files gsd(kLarge);
  const auto held = [](const char* measure, auto read, auto anchor, double goal) {
    const bench_support::Round_Times times =
        bench_support::Alternating([&] { bench_support::Dearer_Work(read); }, anchor, Large_Rounds);
    return bench_support::Report_Large_Goal(measure, times, goal);
  };
  bool ok = held(
      "PDO table of 100,000 rows read, over reading it the plain way beside it", [&] { Read_PDO(pdo.path); },
      [&] {
        benchmark::DoNotOptimize(bench_support::Plain_Table_Read(pdo.path, QStringLiteral("Receive_PDO"), EDS_Max_PDOs,
                                                                 {"COB-ID", "Dimension"}));
      },
      PDO_Large_Goal);
  ok = held(
           "SDO table of 100,000 rows read, over reading it the plain way beside it", [&] { Read_SDO(sdo.path); },
           [&] {
             benchmark::DoNotOptimize(bench_support::Plain_Table_Read(
                 sdo.path, QStringLiteral("SDO_Write"), EDS_Max_SDO_Rows, {"Index", "SubIndex", "NByte"}));
           },
           SDO_Large_Goal) &&
       ok;
  ok = held(
           "GSD modules of 100,000 variables read, over reading them the plain way beside it",
           [&] { Read_GSD(gsd, kLarge); }, [&] { Plain_GSD(gsd, kLarge); }, GSD_Large_Goal) &&
       ok;
  return ok;
}

// 31 rounds: at 15 the middles of the large-size ratios moved by a tenth
// from run to run beside other work.
constexpr int Rounds = 31;

}  // namespace

int main(int argc, char** argv) {
  // Memory freed by one run stays with the process for the next: otherwise the
  // large file's runs pay for the system handing fresh pages over again (some
  // 25 MB a run, slow under virtualisation) while the small file's runs reuse
  // theirs, and the ratio would measure that rather than the readers.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  // The rounds of both sizes alternate, so the small file is a baseline
  // taken under the same load as the large one.
  const int growths =
      bench_support::Run_Interleaved_Ratio_Check(argc, argv, "10000", "100000", "100,000 rows / 10,000 rows", 1.15,
                                                 {{"BM_EDS_PDO_Read", 1.1}, {"BM_EDS_SDO_Read", 0.62}},
                                                 {{"BM_EDS_PDO_Read", "BM_EDS_PDO_Load"},
                                                  {"BM_EDS_SDO_Read", "BM_EDS_SDO_Load"},
                                                  {"BM_GSD_Modules_Read", "BM_GSD_Modules_Load"}},
                                                 Rounds);
  const bool large_ok = Large_Goals();
  return growths == 0 && large_ok ? 0 : 1;
}
