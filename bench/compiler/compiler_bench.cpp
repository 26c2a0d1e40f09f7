// Compiles a type-6 configuration at the limit of the M-Bus byte budget (496
// process-image bytes) with full CANopen tables, and one about ten times
// smaller. The compile must grow no faster than the configuration. How much a
// tenfold configuration costs depends on the machine's caches, so the compile
// is held to its growth over its anchor's: the texts of the same files parsed
// and walked node by node, which grows with the configuration alone. Today
// that growth is about 0.77 (the compile's cost per file does not grow); it
// may be at most 0.95: a compile 30 % dearer at the budget limit fails, one
// that grows with the square of the work (some ten times) fails by far.
// Missed, the program exits with 1.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

#include "outputs/compiler/image_compiler.h"
#include "support/document_pass.h"
#include "support/ratio_check.h"

namespace {

void Write(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::abort();
}

// "@" stands for an address, "#" for a server object index of its own (the
// tables hold one row per object).
QByteArray Rows(int count, const char* row) {
  QByteArray rows;
  for (int i = 0; i < count; ++i)
    rows += QByteArray(row).replace("@", QByteArray::number(i % 496)).replace("#", QByteArray::number(0x2000 + i, 16));
  return rows;
}

constexpr int kVariables_Per_Node = 4;
constexpr int kTable_Rows[] = {512, 256, 128};  // SDO server, SDO client, PDO

int Nodes(int tenths) { return tenths == 10 ? 31 : 3; }
int Part(int full, int tenths) { return full * tenths / 10; }

// The items the compile works through at `tenths`: every node, variable and
// table row.
int Work_Items(int tenths) {
  int items = Nodes(tenths) * (1 + kVariables_Per_Node);
  for (const int rows : kTable_Rows) items += Part(rows, tenths);
  return items;
}

// `tenths` of the full configuration: 31 nodes of four 32-bit values (496 bytes)
// and 512, 256 and 128 table rows at 10.
void Fill_Configuration(const QString& dir, int tenths) {
  const int nodes = Nodes(tenths);
  const auto part = [&](int full) { return Part(full, tenths); };
  QByteArray network = "<M-Bus_Network>";
  for (int n = 0; n < nodes; ++n) {
    network += "<Nodo Enable_Node=\"1\" ID_Primary=\"" + QByteArray::number(n + 1) + "\" Descrizione=\"Meter\">";
    for (int v = 0; v < kVariables_Per_Node; ++v)
      network +=
          "<Variabile Enable=\"1\" Desc=\"Energy\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\" Unit=\"3\" Scale=\"0\" "
          "StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" Position=\"1\"/>";
    network += "</Nodo>";
  }
  network += "</M-Bus_Network><!--SW_VERSION = 2.003-->";
  Write(dir + "/M_Bus.xml", network);
  Write(dir + "/ParGen.xml",
        "<Par_Gen><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>0</Eth_IP3><Eth_IP4>5</Eth_IP4>"
        "<Eth_SM1>255</Eth_SM1><Eth_SM2>255</Eth_SM2><Eth_SM3>255</Eth_SM3><Eth_SM4>0</Eth_SM4>"
        "<Eth_GAT1>192</Eth_GAT1><Eth_GAT2>168</Eth_GAT2><Eth_GAT3>0</Eth_GAT3><Eth_GAT4>1</Eth_GAT4>"
        "<Eth_EN_GAT>0</Eth_EN_GAT><Meter_Baud>0</Meter_Baud><Meter_Par>1</Meter_Par>"
        "<Meter_Req_Delay>100</Meter_Req_Delay><Meter_NS_Error_Code>0</Meter_NS_Error_Code></Par_Gen>");
  Write(dir + "/SDO_Server_CANopen.xml",
        "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>" +
            Rows(part(kTable_Rows[0]),
                 "<row Index=\"0x#\" SubIndex=\"1\" NByte=\"4\" Address_B1=\"@\" Address_B2=\"@\" Address_B3=\"@\" "
                 "Address_B4=\"@\" Mnemonic=\"\"/>") +
            "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>");
  Write(dir + "/SDO_Client_CANopen.xml",
        "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write>" +
            Rows(part(kTable_Rows[1]),
                 "<row Device_ID=\"2\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"2\" Poll_Time=\"1000\" On_Change=\"Y\" "
                 "Address_B1=\"@\" Address_B2=\"@\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>") +
            "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>");
  Write(dir + "/PDO_CANopen.xml",
        "<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO>" +
            Rows(part(kTable_Rows[2]),
                 "<row COB-ID=\"0x181\" Dimension=\"8\" Address_B1=\"@\" Address_B2=\"@\" Address_B3=\"@\" "
                 "Address_B4=\"@\" Address_B5=\"@\" Address_B6=\"@\" Address_B7=\"@\" Address_B8=\"@\" "
                 "Send_Time=\"100\" On_Change=\"N\" Mnemonic=\"\"/>") +
            "</Transmit_PDO></DeviceNet_Master_to_PDO>");
}

constexpr int kFull = 10;
// The growth alone passes a compile 30 % dearer at both sizes: the compile
// at the budget limit is also held to its anchor run in the same rounds.
// Since the table rows name their place only for an error, sound / 30 %
// dearer read 21.3-22.4 / 32.1-32.5 (single rounds 18-31 sound, beside
// builds at load 12-15); the goal sits between, some 15 % above the sound.
constexpr double Large_Goal = 26;

const char* const kFiles[] = {"M_Bus.xml", "ParGen.xml", "SDO_Server_CANopen.xml", "SDO_Client_CANopen.xml",
                              "PDO_CANopen.xml"};

void BM_Compile_CANopen(benchmark::State& state) {
  QTemporaryDir dir;
  Fill_Configuration(dir.path(), static_cast<int>(state.range(0)));
  for (auto _ : state)
    // The compile at the budget limit is the one a regression check makes dearer.
    bench_support::Dearer_Work_If(state.range(0) == kFull, [&] {
      Bank_Buffers buffers = Compile_Bank_Files(6, dir.path());
      benchmark::DoNotOptimize(buffers.Bank_Buffer_C.Used());
    });
}

// The anchor: the same files' texts parsed and walked, already read, so that
// it grows with the configuration alone.
void BM_Parse_Configuration(benchmark::State& state) {
  QTemporaryDir dir;
  Fill_Configuration(dir.path(), static_cast<int>(state.range(0)));
  std::vector<QByteArray> texts;
  for (const char* name : kFiles) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    texts.push_back(file.readAll());
  }
  for (auto _ : state)
    for (const QByteArray& text : texts) benchmark::DoNotOptimize(bench_support::Parse_And_Walk(text));
}

BENCHMARK(BM_Compile_CANopen)->Arg(1)->Arg(kFull)->MinTime(0.1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse_Configuration)->Arg(1)->Arg(kFull)->MinTime(0.1)->Unit(benchmark::kMicrosecond);

}  // namespace

// The sizes take turns over 31 short rounds; the middle of the rounds' ratios
// counts. The compile and its anchor are timed one after the other, not
// together, so many short rounds let the middle leave out those a passing
// load fell on unevenly.
int main(int argc, char** argv) {
  // Memory freed by one run stays with the process for the next, as it does in
  // a program that has been running: otherwise each run pays for the system
  // handing fresh pages over again, slow under virtualisation and more for
  // the larger configuration, and the ratio would measure that.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  std::printf("work: %d items at the budget limit, %d at a tenth (%.2f times)\n", Work_Items(kFull), Work_Items(1),
              double(Work_Items(kFull)) / Work_Items(1));
  return bench_support::Run_Interleaved_Ratio_Check(argc, argv, "1", "10", "compile cost, budget limit / tenth", 0.95,
                                                    {}, {{"BM_Compile_CANopen", "BM_Parse_Configuration"}}, 31, false,
                                                    {{"BM_Compile_CANopen", {"BM_Parse_Configuration", Large_Goal}}});
}
