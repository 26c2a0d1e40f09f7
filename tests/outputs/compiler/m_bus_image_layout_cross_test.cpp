// The M-Bus Network window's process-image check against the compile, on
// generated networks near the image's 65536 bytes: device types 3 to 6,
// single slave on and off, the transmit area, the wired port present and
// not, node state, identification number and signal strength items, time
// points, forced 32-bit integers, scale bytes, variable lengths down to 0,
// disabled nodes and variables. The window, reading the file as it opens
// it, refuses the network exactly when the compile's layout refuses it for
// the address limit, and the whole compile agrees where no byte budget
// refuses first.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "editors/files/par_gen_settings.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/par_gen/byte_budget.h"
#include "outputs/compiler/bank_buffer.h"
#include "outputs/compiler/canopen_node_image.h"
#include "outputs/compiler/canopen_param_record.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/compiler_fixture.h"
#include "outputs/compiler/gateway_param_record.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/compiler/mbus_node_image.h"
#include "outputs/compiler/wmbus_key_table.h"
#include "outputs/compiler/wmbus_node_image.h"
#include "platform/xml_document.h"
#include "shell/core/lang_table.h"
#include "support/m_bus_meters.h"

namespace {

constexpr int kTime_Point = 20;

struct Network {
  int device_type = 6;
  Par_Gen_Settings settings;
  std::vector<TNodo> nodes;
};

// About what a value takes, as the compile lays it out.
int64_t Value_Bytes(const TVariabile& v, int device_type) {
  static constexpr int64_t kSizes[] = {1, 2, 4, 8, 3, 6, 4};
  if (v.Type_Of_Data == kTime_Point && v.TP_Mod_Regs) return device_type == 3 ? 5 : 6;
  if (v.ForceInteger32 && device_type != 3) return 4;
  return v.Dimension == 7 ? v.Length : kSizes[v.Dimension];
}

// The compile's layout told again simply, to aim the generated networks at
// the limit: the address after the last node laid out, and that node.
struct Walk {
  int64_t after = 0;
  int last = -1;
};

Walk Walk_Layout(const Network& network) {
  const int type = network.device_type;
  const Par_Gen_Settings& s = network.settings;
  const bool single_slave = type != 6 && s.Working_mode == 1;
  const int64_t start = (type == 3 && s.Enable_TX ? 2 : 0) + (single_slave ? 4 : 0);
  Walk walk{start, -1};
  for (const bool wireless : {false, true})
    for (int n = 0; n < int(network.nodes.size()); ++n) {
      const TNodo& node = network.nodes[size_t(n)];
      const bool meter = (type == 4 || type == 5) && node.MBus_Type == 0;
      const bool any =
          std::any_of(node.Var_List.begin(), node.Var_List.end(), [](const TVariabile& v) { return v.Enable; });
      if (meter != wireless || !node.Enable || !any) continue;
      if ((type == 4 || type == 5) && !meter && s.Sel_Dev_MBus_Present != 1) continue;
      if (single_slave) walk.after = start;
      walk.after += node.Node_State + 4 * node.Ident_Num + (meter ? 2 * node.RSSI : 0);
      for (const TVariabile& v : node.Var_List)
        if (v.Enable) walk.after += Value_Bytes(v, type) + (v.Scale ? 1 : 0);
      walk.last = n;
    }
  return walk;
}

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Network Next(int device_type) {
    Network network;
    network.device_type = device_type;
    Par_Gen_Settings& s = network.settings;
    const bool single_slave = device_type != 6 && Chance(40);
    s.Working_mode = single_slave ? 1 : 0;
    s.Enable_TX = device_type == 3 && Chance(50);
    s.Sel_Dev_MBus_Present = Chance(60) ? 1 : 0;
    // The budget is not what is tried here; PROFINET's automatic count holds the image to 1439 bytes.
    s.PROFINET_AUTO_CALC_BYTE = true;
    const int node_count = single_slave ? Between(1, 3) : Between(1, 6);
    // Filled to somewhat below the limit; a single slave's nodes share one
    // window, so each is filled alone.
    const int64_t target = Between(60000, 65000);
    int64_t left = target;
    for (int n = 0; n < node_count; ++n) {
      const bool wireless = (device_type == 4 || device_type == 5) && Chance(50);
      TNodo node = Numbered_Meter(n, wireless);
      node.Var_List.clear();
      node.Enable = Chance(85);
      node.Node_State = Chance(50) ? 1 : 0;
      node.Ident_Num = Chance(50) ? 1 : 0;
      node.RSSI = wireless && Chance(50) ? 1 : 0;
      const int64_t share = single_slave ? target : (n + 1 == node_count ? left : left / (node_count - n));
      int64_t filled = 0;
      while (filled < share) {
        TVariabile v = Next_Variable();
        if (v.Enable) filled += Value_Bytes(v, device_type) + (v.Scale ? 1 : 0);
        node.Var_List.push_back(v);
      }
      left -= filled;
      network.nodes.push_back(node);
    }
    Land_Near_The_Limit(network);
    return network;
  }

 private:
  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  TVariabile Next_Variable() {
    TVariabile v;
    v.Enable = Chance(92);
    v.Description = QStringLiteral("V");
    v.Position = 1;
    // Mostly long texts, so that a few hundred values reach the limit.
    v.Dimension = Chance(70) ? 7 : Between(0, 6);
    if (v.Dimension == 7) v.Length = Chance(5) ? 0 : Between(120, 191);
    if (Chance(10)) {
      v.Type_Of_Data = kTime_Point;
      v.TP_Mod_Regs = Chance(60);
    }
    v.ForceInteger32 = Chance(10);
    v.Scale = Chance(30);
    return v;
  }

  // Texts added to the node laid out last, so that its last value ends a
  // byte or two before or after the image's last byte.
  void Land_Near_The_Limit(Network& network) {
    const Walk walk = Walk_Layout(network);
    if (walk.last < 0) return;
    std::vector<TVariabile>& variables = network.nodes[size_t(walk.last)].Var_List;
    int64_t need = 65536 + Between(-2, 1) - walk.after;
    if (need < 0) return;
    const auto text = [&variables](int64_t length, bool scale) {
      TVariabile v;
      v.Enable = true;
      v.Description = QStringLiteral("L");
      v.Position = 1;
      v.Dimension = 7;
      v.Length = static_cast<int32_t>(length);
      v.Scale = scale;
      variables.push_back(v);
    };
    for (; need > 191; need -= 191) text(191, false);
    text(need, Chance(50));
  }

  std::mt19937 random_;
};

const QLatin1String kAddress_Limit("the process image would need more than");

// What the compile's process-image layout of `device_type` says of the
// folder's network, past every byte budget: its refusal, or empty.
QString Layout_Refusal(int device_type, const QString& folder) {
  Xml_Document m_bus, par_gen;
  m_bus.Load_File(folder + QStringLiteral("/M_Bus.xml"));
  par_gen.Load_File(folder + QStringLiteral("/ParGen.xml"));
  const Xml_Node m_bus_root = m_bus.Root(), par_gen_root = par_gen.Root();
  Bank_Buffer buffer(QStringLiteral("image"), 200000);
  try {
    if (device_type == 3) {
      MBus_Node_Image().Build_Profibus_Image(&m_bus_root, &par_gen_root, buffer);
    } else if (device_type == 6) {
      CANopen_Param_Record record;
      CANopen_Node_Image().Build_CANopen_Node_Image(&m_bus_root, &par_gen_root, record, buffer);
    } else {
      Gateway_Param_Record gateway;
      wMBus_Key_Table keys;
      wMBus_Node_Image().Build_wMBus_Image(device_type, &m_bus_root, &par_gen_root, gateway, keys, buffer);
    }
  } catch (const Compile_Error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

QString Compile_Refusal(int device_type, const QString& folder) {
  try {
    Compile_And_Save_Bank_Files(device_type, folder);
  } catch (const Compile_Error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

class M_Bus_Image_Layout_Cross : public ::testing::Test {
 protected:
  void SetUp() override { Load_Default_Texts(); }
};

TEST_F(M_Bus_Image_Layout_Cross, TheWindowRefusesExactlyWhatTheCompileRefusesForTheAddressLimit) {
  int refused = 0, passed = 0, compiled_whole = 0;
  // The byte budgets hold every type's network below the limit but type 3's in single
  // slave: enough seeds for that one to compile whole on both sides of the limit.
  for (unsigned seed = 1; seed <= 320; ++seed) {
    const int device_type = 3 + int(seed % 4);
    const Network network = Generator(seed).Next(device_type);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", device type " << device_type);
    Config_Folder folder;
    const QString par_gen = folder.Path() + QStringLiteral("/ParGen.xml");
    folder.Write(QStringLiteral("ParGen.xml"), Par_Gen_Text(network.settings, device_type));
    folder.Write(QStringLiteral("M_Bus.xml"), M_Bus_Network_Text(network.nodes, device_type));

    // The window checks the network as it reads it from the file.
    const M_Bus_Network_Load load = Read_M_Bus_Network(folder.Path() + QStringLiteral("/M_Bus.xml"), device_type);
    ASSERT_TRUE(load.Complete()) << load.error.toStdString();
    const Byte_Budget budget = Read_Byte_Budget(par_gen, device_type);
    const QString window = m_bus_checks::Image_Size_Refusal(load.nodes, budget, device_type);

    QString layout = Layout_Refusal(device_type, folder.Path());
    // PROFINET's automatic count refuses an image it cannot carry once its addresses are placed.
    if (layout.contains(QLatin1String("PROFINET carries"))) layout.clear();
    // Only the address limit is tried here: any other refusal is the generator's fault.
    ASSERT_TRUE(layout.isEmpty() || layout.contains(kAddress_Limit)) << layout.toStdString();
    EXPECT_EQ(window.isEmpty(), layout.isEmpty())
        << "window: " << window.toStdString() << "\ncompile: " << layout.toStdString();
    ++(layout.isEmpty() ? passed : refused);

    // Where no byte budget refuses the network first, the whole compile says the same.
    if (!Budget_Allows(budget, Calcola_Byte_Usati(load.nodes, budget, device_type), device_type)) continue;
    ++compiled_whole;
    const QString compile = Compile_Refusal(device_type, folder.Path());
    EXPECT_EQ(window.isEmpty(), compile.isEmpty())
        << "window: " << window.toStdString() << "\ncompile: " << compile.toStdString();
  }
  // Networks on both sides of the limit, or the table tries nothing.
  EXPECT_GT(refused, 20);
  EXPECT_GT(passed, 20);
  EXPECT_GT(compiled_whole, 20);
}

}  // namespace
