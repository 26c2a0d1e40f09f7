// Every reader of the process image's layout against the compiled image:
// for device types 1 to 6, both working modes, the PROFIBUS transmit area and
// the wired port present or not, a network with a node without enabled
// variables, node state and identification number items, wired nodes and
// wireless meters in both orders, signal strength, time points, forced 32-bit
// integers, scale bytes and a disabled node is compiled; the node entries of
// the written bank files give each item's address and size. The address map,
// the byte budget, the automatic PROFINET count, the PROFINET record and
// GSDML length and the GSD modules must give the same places.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "editors/files/par_gen_settings.h"
#include "editors/m_bus/address_map.h"
#include "editors/par_gen/auto_byte_count.h"
#include "editors/par_gen/byte_budget.h"
#include "outputs/compiler/compiler_fixture.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "shell/core/lang_table.h"

namespace {

constexpr int kTime_Point = 20;

struct Case {
  int type = 6;
  int working_mode = 0;
  bool transmit = false;    // type 3
  bool wired_port = true;   // types 4 and 5
  bool auto_count = false;  // type 5
  bool one_node = false;    // type 3: the node with every kind of item alone

  std::string Name() const {
    return "type " + std::to_string(type) + (working_mode == 1 ? " single slave" : " normal") +
           (transmit ? " transmit" : "") + (wired_port ? "" : " without wired port") + (auto_count ? " auto" : "") +
           (one_node ? " one node" : "");
  }
};

TVariabile Var(const char* description, int dim, bool enable = true) {
  TVariabile v;
  v.Enable = enable;
  v.Description = QString::fromLatin1(description);
  v.Dimension = dim;
  v.Position = 1;
  return v;
}

TNodo Wired(int primary, const char* description, std::vector<TVariabile> vars) {
  TNodo n;
  n.Enable = true;
  n.Description = QString::fromLatin1(description);
  n.Node_ID_Primary = primary;
  n.Node_ID_Secondary = 1;
  n.MBus_Type = 1;
  n.Var_List = std::move(vars);
  return n;
}

TNodo Wireless(int address, const char* description, std::vector<TVariabile> vars, int device_type) {
  TNodo n = Wired(1, description, std::move(vars));
  // The wired-only models read these as wired nodes.
  if (device_type != 4 && device_type != 5) return n;
  n.MBus_Type = 0;
  n.wMBus_ManID = QStringLiteral("KAM");
  n.wMBus_Add = QString::number(address);
  n.wMBus_Ver = n.wMBus_DevType = QStringLiteral("1");
  return n;
}

// A wired node without enabled variables, a wireless meter before and after
// wired nodes, and every kind of item.
std::vector<TNodo> Network(int device_type) {
  std::vector<TNodo> nodes;
  TNodo empty = Wired(1, "Meter A", {Var("Off", 2, false)});
  empty.Node_State = empty.Ident_Num = 1;
  nodes.push_back(empty);

  TNodo radio = Wireless(1001, "Radio 1", {Var("Flow", 1)}, device_type);
  radio.Node_State = 1;
  radio.RSSI = 1;
  if (device_type != 4 && device_type != 5) radio.Node_ID_Primary = 7;
  nodes.push_back(radio);

  TVariabile energy = Var("Energy", 2);
  energy.Scale = true;
  TVariabile time = Var("Time", 3);
  time.Type_Of_Data = kTime_Point;
  time.TP_Mod_Regs = true;
  TVariabile forced = Var("Forced", 0);
  forced.ForceInteger32 = true;
  TVariabile text = Var("Text", 7);
  text.Length = 3;
  TVariabile positional = Var("Positional", 2);
  positional.TP_Mod_Regs = true;  // a time point only with type of data 20
  TNodo wired = Wired(2, "Meter B", {energy, time, forced, text, positional});
  wired.Node_State = wired.Ident_Num = 1;
  wired.Node_ID_Type = 1;
  wired.Node_ID_Secondary = 8021382;
  wired.Var_List_Type = 1;
  nodes.push_back(wired);

  TNodo radio2 = Wireless(1002, "Radio 2", {Var("Volume", 2)}, device_type);
  radio2.Ident_Num = 1;
  radio2.RSSI = 1;
  if (device_type != 4 && device_type != 5) radio2.Node_ID_Primary = 8;
  nodes.push_back(radio2);

  TNodo off = Wired(4, "Off", {Var("X", 3)});
  off.Enable = false;
  nodes.push_back(off);

  nodes.push_back(Wired(5, "Meter C", {Var("Count", 0)}));
  return nodes;
}

Par_Gen_Settings Settings(const Case& c) {
  Par_Gen_Settings s;
  s.Working_mode = c.working_mode;
  s.Enable_TX = c.transmit;
  s.PROFI_GSD = true;
  s.Sel_Dev_MBus_Present = c.wired_port ? 1 : 0;
  s.PROFINET_AUTO_CALC_BYTE = c.auto_count;
  // A stale automatic count, as the box leaves it when the network grows later.
  s.PROFINET_NB_OUT = c.auto_count ? QStringLiteral("1") : QStringLiteral("1439");
  s.DN_NB_IN = QStringLiteral("455");
  s.Eth_NumByte_OUT = QStringLiteral("496");
  s.PROFI_NB_IN = QStringLiteral("244");
  return s;
}

// One item the image places: node entry (image order), address, bytes.
struct Image_Item {
  uint32_t id = 0;
  QString kind;
  uint32_t address = 0;
  uint32_t bytes = 0;
  bool operator==(const Image_Item&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Image_Item& i) {
  return os << "{id " << i.id << ", " << i.kind.toStdString() << ", @" << i.address << ", " << i.bytes << "}";
}

uint32_t Id_At(const QByteArray& bank, qsizetype at) {
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id = (id << 8) | U8_At(bank, at + i);
  return id;
}

// The node entries of an image read back: node table at `nodes`, `count`
// entries of `entry` bytes; the CANopen entry keeps its flags in one byte.
std::vector<Image_Item> Items_Of(const QByteArray& bank, qsizetype nodes, int count, int entry, bool canopen,
                                 bool rssi) {
  std::vector<Image_Item> items;
  for (int n = 0; n < count; ++n) {
    const qsizetype at = nodes + qsizetype(n) * entry;
    const uint32_t id = Id_At(bank, at + 1);
    const uint32_t vars = U16_At(bank, at + 5);
    const uint32_t first = U32_At(bank, at + 7);
    bool state = false, ident = false;
    uint32_t add_ns = 0, add_in = 0;
    if (canopen) {
      state = U8_At(bank, at + 13) & 1;
      ident = U8_At(bank, at + 13) & 2;
      add_ns = U16_At(bank, at + 14);
      add_in = U16_At(bank, at + 16);
    } else {
      state = U8_At(bank, at + 13) == 1;
      add_ns = U16_At(bank, at + 14);
      ident = U8_At(bank, at + 16) == 1;
      add_in = U16_At(bank, at + 17);
    }
    if (state) items.push_back({id, "state", add_ns, 1});
    if (ident) items.push_back({id, "ident", add_in, 4});
    if (rssi && U8_At(bank, at + 23) == 1) items.push_back({id, "rssi", U16_At(bank, at + 24), 2});
    // Its variables, read by With_Variables.
    items.push_back({id, QStringLiteral("vars@%1x%2").arg(first).arg(vars), 0, 0});
  }
  return items;
}

// Expands the "vars" markers of Items_Of with the variable entries.
std::vector<Image_Item> With_Variables(const QByteArray& bank, const std::vector<Image_Item>& nodes, int var_entry) {
  std::vector<Image_Item> items;
  for (const Image_Item& item : nodes) {
    if (!item.kind.startsWith(QLatin1String("vars@"))) {
      items.push_back(item);
      continue;
    }
    const QStringList parts = item.kind.mid(5).split(QLatin1Char('x'));
    const uint32_t first = parts[0].toUInt(), count = parts[1].toUInt();
    for (uint32_t v = 0; v < count; ++v) {
      const qsizetype at = first + qsizetype(v) * var_entry;
      const uint32_t value = U16_At(bank, at + 3), scale_address = U16_At(bank, at + 6);
      items.push_back({item.id, "value", value, scale_address - value});
      if (U8_At(bank, at + 5)) items.push_back({item.id, "scale", scale_address, 1});
    }
  }
  return items;
}

std::vector<Image_Item> Image_Items(const Case& c, const Config_Folder& folder) {
  switch (c.type) {
    case 1: {
      const QByteArray bank = folder.Read(QStringLiteral("bin/bank.bin"));
      const int count = int((U32_At(bank, 8 + 7) - 8) / 23);
      return With_Variables(bank, Items_Of(bank, 8, count, 23, false, false), 26);
    }
    case 2: {
      // The gateway pass's image, behind the format byte.
      const QByteArray bank = folder.Read(QStringLiteral("bin/bank2.bin"));
      const int count = int((U32_At(bank, 9 + 7) - 9) / 23);
      return With_Variables(bank, Items_Of(bank, 9, count, 23, false, false), 26);
    }
    case 3: {
      // The PROFIBUS image: variable entries of 28 bytes.
      const QByteArray bank = folder.Read(QStringLiteral("bin/bank.bin"));
      const int count = int((U32_At(bank, 8 + 7) - 8) / 23);
      return With_Variables(bank, Items_Of(bank, 8, count, 23, false, false), 28);
    }
    case 4:
    case 5: {
      // Wired and wireless node tables lie end to end before the variables.
      const QByteArray bank = folder.Read(QStringLiteral("bin/bank2.bin"));
      const int count = int((U32_At(bank, 13 + 7) - 13) / 26);
      return With_Variables(bank, Items_Of(bank, 13, count, 26, false, true), 26);
    }
    default: {
      const QByteArray bank = folder.Read(QStringLiteral("bin/bank2.bin"));
      const int count = int((U32_At(bank, 13 + 7) - 13) / 29);
      return With_Variables(bank, Items_Of(bank, 13, count, 29, true, false), 26);
    }
  }
}

// The map's lines as items: the ID column read as the image's identifier (a
// wireless meter's address in the eight hexadecimal digits the window shows).
std::vector<Image_Item> Map_Items(const QString& map, int device_type) {
  std::vector<Image_Item> items;
  QStringList lines = map.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  lines.removeFirst();
  for (const QString& line : lines) {
    const QStringList f = line.split(QStringLiteral("; "));
    Image_Item item;
    bool ok = false;
    const bool wireless = (device_type == 4 || device_type == 5) && f[1].startsWith(QLatin1String("Radio"));
    item.id = f[0].toUInt(&ok, wireless ? 16 : 10);
    EXPECT_TRUE(ok) << line.toStdString();
    const QString name = f[2];
    item.kind = name == QLatin1String("Node State")              ? QStringLiteral("state")
                : name == QLatin1String("Identification Number") ? QStringLiteral("ident")
                : name == QLatin1String("RSSI")                  ? QStringLiteral("rssi")
                : name.startsWith(QLatin1String("Scale - "))     ? QStringLiteral("scale")
                                                                 : QStringLiteral("value");
    item.address = f[3].toUInt();
    item.bytes = f[4].chopped(1).toUInt();
    items.push_back(item);
  }
  return items;
}

uint32_t End_Of(const std::vector<Image_Item>& items) {
  uint32_t end = 0;
  for (const Image_Item& i : items) end = std::max(end, i.address + i.bytes);
  return end;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int type = 1; type <= 6; ++type)
    for (int mode : {0, 1}) {
      if (type == 6 && mode == 1) continue;  // the CANopen image has no working mode
      for (bool transmit : {false, true}) {
        if (transmit && type != 3) continue;
        for (bool port : {true, false}) {
          if (!port && type != 4 && type != 5) continue;
          for (bool automatic : {false, true}) {
            if (automatic && (type != 5 || mode == 1)) continue;
            cases.push_back({type, mode, transmit, port, automatic});
            if (type == 3) cases.push_back({type, mode, transmit, port, automatic, true});
          }
        }
      }
    }
  return cases;
}

class ImageLayoutReaders : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { Load_Default_Texts(); }
};

TEST_P(ImageLayoutReaders, EveryReaderGivesTheImagesPlaces) {
  const Case& c = GetParam();
  Config_Folder folder;
  folder.Write(QStringLiteral("ParGen.xml"), Par_Gen_Text(Settings(c), c.type));
  const std::vector<TNodo> network = c.one_node ? std::vector<TNodo>{Network(c.type)[2]} : Network(c.type);
  folder.Write(QStringLiteral("M_Bus.xml"), M_Bus_Network_Text(network, c.type));
  ASSERT_NO_THROW(Compile_And_Save_Bank_Files(c.type, folder.Path()));
  const std::vector<Image_Item> image = Image_Items(c, folder);
  ASSERT_FALSE(image.empty());

  // The network as the M-Bus window reads it, with the settings it reads.
  const M_Bus_Network_Load load = Read_M_Bus_Network(folder.Path() + QStringLiteral("/M_Bus.xml"), c.type);
  ASSERT_TRUE(load.Complete()) << load.error.toStdString();
  const QString par_gen = folder.Path() + QStringLiteral("/ParGen.xml");
  const Byte_Budget budget = Read_Byte_Budget(par_gen, c.type);

  EXPECT_EQ(Map_Items(Address_Map_Lines(load.nodes, budget, c.type), c.type), image) << "address map";
  const uint32_t end = End_Of(image);
  EXPECT_EQ(uint32_t(Calcola_Byte_Usati(load.nodes, budget, c.type)), end) << "byte budget";

  if (c.type == 5) {
    const QByteArray record = folder.Read(QStringLiteral("bin/bank1.bin"));
    const GSDML_Parameters gsdml = Read_GSDML_Parameters(par_gen);
    if (c.auto_count) {
      EXPECT_EQ(
          uint32_t(Calcolate_Byte_Used_in_MBus_Configuration(folder.Path() + QStringLiteral("/M_Bus.xml"), budget)),
          end)
          << "automatic count";
      EXPECT_EQ(U32_At(record, 0x168), end) << "the record's count";
      EXPECT_EQ(uint32_t(gsdml.Input_Length), end) << "GSDML input length";
    } else {
      EXPECT_EQ(U32_At(record, 0x168), 1439u);
      EXPECT_EQ(gsdml.Input_Length, 1439);
    }
  }

  if (c.type == 3) {
    const std::optional<GSD_Modules> gsd = Read_GSD_Modules(par_gen, folder.Path());
    ASSERT_TRUE(gsd.has_value());
    // The modules cover the image's bytes in order from its first: the
    // transmit handshake's 2 bytes first, then every item the image places
    // (node state, identification number, value) starts a module, and the
    // last module ends where the image does. A master mapping the modules one
    // after another reads each value at its place in bank.bin.
    if (c.transmit || c.working_mode == 1) EXPECT_EQ(gsd->Input_Sizes.front(), 2) << "handshake module";
    std::vector<uint32_t> starts;
    uint32_t at = 0;
    for (const int32_t size : gsd->Input_Sizes) {
      starts.push_back(at);
      at += uint32_t(size);
    }
    EXPECT_EQ(at, end) << "the modules' bytes";
    EXPECT_EQ(uint32_t(gsd->Input_Length), end) << "Max_Input_Len";
    for (const Image_Item& item : image)
      if (item.kind != QLatin1String("scale"))
        EXPECT_NE(std::find(starts.begin(), starts.end(), item.address), starts.end())
            << "no module starts at " << item;
    // Where one node fills the image, one module per item, a value with its scale byte.
    if (c.working_mode == 0 || c.one_node) {
      std::vector<int32_t> expected;
      // The head: the transmit handshake's 2 bytes first, the rest of it in one module.
      if (c.transmit || c.working_mode == 1) expected.push_back(2);
      if (c.working_mode == 1) expected.push_back(c.transmit ? 4 : 2);
      for (const Image_Item& item : image) {
        if (item.kind == QLatin1String("scale"))
          expected.back() += 1;
        else
          expected.push_back(int32_t(item.bytes));
      }
      EXPECT_EQ(gsd->Input_Sizes, expected) << "GSD modules";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageLayoutReaders, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.Name();
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The record the gateway runs and the GSDML the master imports name the station alike,
// also where the settings leave the name blank.
TEST(StationName, TheRecordAndTheGsdmlNameTheStationAlike) {
  Load_Default_Texts();
  for (const char* typed : {"", "   ", "plc-gateway-1"}) {
    SCOPED_TRACE(typed);
    Config_Folder folder;
    Par_Gen_Settings s;
    s.PROFINET_NAME_STA = QString::fromLatin1(typed);
    folder.Write(QStringLiteral("ParGen.xml"), Par_Gen_Text(s, 5));
    ASSERT_NO_THROW(Compile_And_Save_Bank_Files(5, folder.Path()));
    const QByteArray record = folder.Read(QStringLiteral("bin/bank1.bin"));
    QByteArray name = record.mid(0x158, 16);
    name.truncate(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
    const GSDML_Parameters gsdml = Read_GSDML_Parameters(folder.Path() + QStringLiteral("/ParGen.xml"));
    EXPECT_EQ(QString::fromLatin1(name), gsdml.Station_Name);
  }
}

}  // namespace
