/*
 * Checks which field Check_Par_Gen reports first when communication settings are wrong. Each row
 * starts from default settings, applies a small edit, and names the language text expected for its
 * device type, or 0 for a pass. Rows with one bad value pin a limit or show that a type ignores
 * the field; rows with two bad values pin the order of the checks. That order matters because only
 * the first failure is returned.
 */
#include "editors/par_gen/par_gen_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Check_Row {
  std::string name;
  int type;
  // Receives the defaults and changes only what the row is about. An empty lambda tests the
  // defaults themselves.
  std::function<void(Par_Gen_Settings&)> edit;
  int expected;  // language text of the first failing field; 0 when all pass
};

// GoogleTest calls this to label a row in its output. The std::function member has no readable
// form, so the name stands for the whole row.
void PrintTo(const Check_Row& row, std::ostream* os) { *os << row.name; }

class ParGenChecks : public testing::TestWithParam<Check_Row> {};

TEST_P(ParGenChecks, FirstFailingFieldGivesItsText) {
  const Check_Row& row = GetParam();
  // Built anew for each row, so an edit cannot carry over into the next one.
  Par_Gen_Settings s;
  row.edit(s);
  const std::optional<int> failed = Check_Par_Gen(s, row.type);
  // Check_Par_Gen returns an empty optional when no field fails, which value_or turns into the 0
  // of the table.
  EXPECT_EQ(failed.value_or(0), row.expected);
}

using S = Par_Gen_Settings;

// The settings are texts, so a row can hold what a user could type: empty, negative, hexadecimal
// or no number. Hexadecimal counts by value: a DN_ID of "0x3F" is 63 and passes, while "64" gives
// 450. Most limits appear as a pair around the edge, such as a delay of 65535 (passes) and 65536
// (465). A change to the order of checks or to a text number in Check_Par_Gen must be matched
// here.
INSTANTIATE_TEST_SUITE_P(Rows, ParGenChecks,
                         testing::Values(
                             // The defaults of every type pass.
                             Check_Row{"type1_defaults", 1, [](S&) {}, 0}, Check_Row{"type2_defaults", 2, [](S&) {}, 0},
                             Check_Row{"type3_defaults", 3, [](S&) {}, 0}, Check_Row{"type4_defaults", 4, [](S&) {}, 0},
                             Check_Row{"type5_defaults", 5, [](S&) {}, 0}, Check_Row{"type6_defaults", 6, [](S&) {}, 0},
                             // DeviceNet: its own fields first, then M-Bus.
                             Check_Row{"dn_id_64", 1, [](S& s) { s.DN_ID = "64"; }, 450},
                             Check_Row{"dn_id_hex_3F", 1, [](S& s) { s.DN_ID = "0x3F"; }, 0},
                             Check_Row{"dn_id_and_bytes_bad", 1,
                                       [](S& s) {
                                         // Both fields are wrong, and the ID is checked before the
                                         // byte count, so 450 is expected and not 451.
                                         s.DN_ID = "x";
                                         // One above the limit; the dn_bytes_456 row shows that
                                         // this value fails on its own.
                                         s.DN_NB_IN = "456";
                                       },
                                       450},
                             Check_Row{"dn_bytes_456", 1, [](S& s) { s.DN_NB_IN = "456"; }, 451},
                             Check_Row{"dn_ignores_ethernet", 1, [](S& s) { s.Eth_IP[0] = "999"; }, 0},
                             Check_Row{"dn_then_mbus_delay", 1, [](S& s) { s.Meter_Req_Delay = "65536"; }, 465},
                             // Ethernet texts: EtherNet/IP for types 2 and 4, Ethernet for 3 and 6.
                             Check_Row{"t2_ip1", 2, [](S& s) { s.Eth_IP[0] = "256"; }, 452},
                             Check_Row{"t2_sm4", 2, [](S& s) { s.Eth_SM[3] = "-1"; }, 459},
                             Check_Row{"t4_ip3", 4, [](S& s) { s.Eth_IP[2] = ""; }, 454},
                             Check_Row{"t3_ip3_while_hidden", 3,
                                       [](S& s) {
                                         // As the row's name says, this value hides the address
                                         // fields. Hiding does not exempt them: 300 does not fit
                                         // in an address byte and is refused with the text of the
                                         // third byte.
                                         s.Hardware_Type = 0;
                                         s.Eth_IP[2] = "300";
                                       },
                                       492},
                             Check_Row{"t6_sm1", 6, [](S& s) { s.Eth_SM[0] = "abc"; }, 494},
                             Check_Row{"ip_before_mask", 6,
                                       [](S& s) {
                                         // The order of these two assignments plays no part. The
                                         // check goes through the whole address before the mask,
                                         // so the last address byte (493) wins over the first mask
                                         // byte (494).
                                         s.Eth_SM[0] = "abc";
                                         s.Eth_IP[3] = "256";
                                       },
                                       493},
                             // Gateway bytes only while the gateway is in use.
                             Check_Row{"t2_gateway_off_any", 2, [](S& s) { s.Eth_GAT[0] = "bad"; }, 0},
                             Check_Row{"t2_gateway_on_g1", 2,
                                       [](S& s) {
                                         // Without this switch the same "bad" passes, as the row
                                         // above shows. Once the gateway is on, its first byte
                                         // gives 460 for type 2.
                                         s.Eth_EN_GAT = true;
                                         s.Eth_GAT[0] = "bad";
                                       },
                                       460},
                             Check_Row{"t6_gateway_on_g3", 6,
                                       [](S& s) {
                                         s.Eth_EN_GAT = true;
                                         // The text numbers for types 3 and 6 do not run on: the
                                         // second gateway byte has 499, the third 1400. Computing
                                         // them as a base plus an index would break here.
                                         s.Eth_GAT[2] = "256";
                                       },
                                       1400},
                             Check_Row{"t3_gateway_on_g4", 3,
                                       [](S& s) {
                                         // Type 3 uses the same gateway texts as type 6, so its
                                         // fourth byte gives 1401, the number after the third
                                         // byte's 1400.
                                         s.Eth_EN_GAT = true;
                                         s.Eth_GAT[3] = "256";
                                       },
                                       1401},
                             Check_Row{"t3_gateway_on_g2", 3,
                                       [](S& s) {
                                         s.Eth_EN_GAT = true;
                                         // The last number before the jump: 499 belongs to the
                                         // second byte, and the next byte continues at 1400.
                                         s.Eth_GAT[1] = "256";
                                       },
                                       499},
                             // The EtherNet/IP byte count belongs to types 2 and 4 only.
                             Check_Row{"t2_bytes_497", 2, [](S& s) { s.Eth_NumByte_OUT = "497"; }, 464},
                             Check_Row{"t4_bytes_496", 4, [](S& s) { s.Eth_NumByte_OUT = "496"; }, 0},
                             Check_Row{"t6_bytes_not_checked", 6, [](S& s) { s.Eth_NumByte_OUT = "497"; }, 0},
                             Check_Row{"t2_bytes_before_mbus", 2,
                                       [](S& s) {
                                         // 496 is the last count accepted, so 497 fails by one.
                                         // The bad delay below would give 465, but the EtherNet/IP
                                         // count is checked before the M-Bus fields.
                                         s.Eth_NumByte_OUT = "497";
                                         s.Meter_Req_Delay = "x";
                                       },
                                       464},
                             // M-Bus: types 4 and 5 with or without their wired port.
                             Check_Row{"t4_not_present_bad_delay", 4,
                                       [](S& s) {
                                         // An absent wired port does not switch off the M-Bus
                                         // checks: the bad delay gives 465, just as with the port
                                         // present in the next row.
                                         s.Sel_Dev_MBus_Present = 0;
                                         s.Meter_Req_Delay = "x";
                                       },
                                       465},
                             Check_Row{"t4_present_bad_delay", 4,
                                       [](S& s) {
                                         // Counterpart of the row above with the port present.
                                         // Both expect the same text, so the check must not depend
                                         // on this setting for type 4.
                                         s.Sel_Dev_MBus_Present = 1;
                                         s.Meter_Req_Delay = "x";
                                       },
                                       465},
                             Check_Row{"t5_not_present_bad_delay", 5,
                                       [](S& s) {
                                         // Type 5 follows the same rule as type 4: the delay is
                                         // checked even with no wired port.
                                         s.Sel_Dev_MBus_Present = 0;
                                         s.Meter_Req_Delay = "x";
                                       },
                                       465},
                             Check_Row{"node_state_0xFF", 6, [](S& s) { s.Meter_NS_Error_Code = "0xFF"; }, 0},
                             Check_Row{"node_state_256", 3, [](S& s) { s.Meter_NS_Error_Code = "256"; }, 466},
                             Check_Row{"delay_65535", 2, [](S& s) { s.Meter_Req_Delay = "65535"; }, 0},
                             // PROFINET.
                             Check_Row{"t5_ip1", 5, [](S& s) { s.PROFINET_IP[0] = "256"; }, 1416},
                             Check_Row{"t5_sm4", 5, [](S& s) { s.PROFINET_SM[3] = "256"; }, 1423},
                             Check_Row{"t5_gateway_off", 5, [](S& s) { s.PROFINET_GAT[3] = "256"; }, 0},
                             Check_Row{"t5_gateway_on_g4", 5,
                                       [](S& s) {
                                         // PROFINET has a gateway switch of its own. In the row
                                         // above the same 256 passes while it is off; on, the
                                         // fourth byte gives 1427.
                                         s.PROFINET_EN_GAT = true;
                                         s.PROFINET_GAT[3] = "256";
                                       },
                                       1427},
                             Check_Row{"t5_bytes_0", 5, [](S& s) { s.PROFINET_NB_OUT = "0"; }, 1428},
                             Check_Row{"t5_bytes_1439", 5, [](S& s) { s.PROFINET_NB_OUT = "1439"; }, 0},
                             // An automatic count goes into the file as a typed one does.
                             Check_Row{"t5_auto_count_1440", 5,
                                       [](S& s) {
                                         // The automatic flag does not spare the count from its
                                         // check. The range is 1 to 1439, so 1440 is refused by
                                         // one.
                                         s.PROFINET_AUTO_CALC_BYTE = true;
                                         s.PROFINET_NB_OUT = "1440";
                                       },
                                       1428},
                             Check_Row{"t5_auto_count_0", 5,
                                       [](S& s) {
                                         // The lower end: 0 is refused with the automatic flag on,
                                         // as it is in t5_bytes_0 with the flag left alone.
                                         s.PROFINET_AUTO_CALC_BYTE = true;
                                         s.PROFINET_NB_OUT = "0";
                                       },
                                       1428},
                             Check_Row{"t5_auto_count_5000", 5,
                                       [](S& s) {
                                         s.PROFINET_AUTO_CALC_BYTE = true;
                                         // A count far beyond the limit is reported too; it is not
                                         // cut down to 1439 and let through.
                                         s.PROFINET_NB_OUT = "5000";
                                       },
                                       1428},
                             Check_Row{"t5_auto_count_1439", 5,
                                       [](S& s) {
                                         s.PROFINET_AUTO_CALC_BYTE = true;
                                         // The largest valid count passes with the flag on, which
                                         // shows that the three refusals above come from the value
                                         // and not from the flag.
                                         s.PROFINET_NB_OUT = "1439";
                                       },
                                       0},
                             Check_Row{"t5_ignores_ethernet", 5, [](S& s) { s.Eth_IP[0] = "256"; }, 0},
                             Check_Row{"t5_mbus_before_profinet", 5,
                                       [](S& s) {
                                         // -1 lies below the range of the node state code, which
                                         // accepts 0xFF (255) and refuses 256. The M-Bus text 466
                                         // comes before the PROFINET address text 1416, although
                                         // type 5 has both errors.
                                         s.Meter_NS_Error_Code = "-1";
                                         s.PROFINET_IP[0] = "256";
                                       },
                                       466},
                             // CANopen.
                             Check_Row{"t6_id_0", 6, [](S& s) { s.CAN_ID_DEV = "0"; }, 1444},
                             Check_Row{"t6_id_127", 6, [](S& s) { s.CAN_ID_DEV = "127"; }, 0},
                             Check_Row{"t6_ip_before_id", 6,
                                       [](S& s) {
                                         // The address (490) is checked before the CANopen ID,
                                         // whose 0 would give 1444 by itself.
                                         s.Eth_IP[0] = "256";
                                         s.CAN_ID_DEV = "0";
                                       },
                                       490},
                             Check_Row{"t6_delay_unchecked_any", 6, [](S& s) { s.CAN_DELAY = "x"; }, 0},
                             Check_Row{"t6_delay_checked_256", 6,
                                       [](S& s) {
                                         // CAN_DELAY is looked at only while this is on: the row
                                         // above passes with "x" in it. Once checked, 256 is out
                                         // of range and gives 1445.
                                         s.CAN_NET_OPE = true;
                                         s.CAN_DELAY = "256";
                                       },
                                       1445},
                             Check_Row{"t6_sdo_0", 6, [](S& s) { s.CAN_SDO_TIMEOUT = "0"; }, 1446},
                             Check_Row{"t6_sdo_max", 6, [](S& s) { s.CAN_SDO_TIMEOUT = "100000000"; }, 0},
                             Check_Row{"t6_sdo_over", 6, [](S& s) { s.CAN_SDO_TIMEOUT = "100000001"; }, 1446},
                             // The sync row is hidden, but a file can turn sync on: its time is checked.
                             Check_Row{"t6_sync_on_bad_time", 6,
                                       [](S& s) {
                                         s.CANopen_Enable_Sync = true;
                                         // One above the largest accepted time of 4000000.
                                         s.CANopen_Sync_Time = "4000001";
                                       },
                                       1447},
                             Check_Row{"t6_sync_on_max_time", 6,
                                       [](S& s) {
                                         s.CANopen_Enable_Sync = true;
                                         // The limit itself belongs to the valid range, so this
                                         // row expects a pass where 4000001 fails.
                                         s.CANopen_Sync_Time = "4000000";
                                       },
                                       0},
                             Check_Row{"t6_sync_on_negative", 6,
                                       [](S& s) {
                                         s.CANopen_Enable_Sync = true;
                                         // A negative time must be refused as such and not wrap to
                                         // a large unsigned number or pass the upper limit alone.
                                         s.CANopen_Sync_Time = "-5";
                                       },
                                       1447},
                             Check_Row{"t6_sync_off_bad_time", 6,
                                       [](S& s) {
                                         // The same time fails in t6_sync_on_bad_time. With sync
                                         // off the field is skipped, so a bad leftover value does
                                         // not block the settings.
                                         s.CANopen_Enable_Sync = false;
                                         s.CANopen_Sync_Time = "4000001";
                                       },
                                       0},
                             // Lists are never checked.
                             Check_Row{"t3_profibus_free", 3, [](S& s) { s.Working_mode = -1; }, 0},
                             // The station address and input byte count each go into one byte
                             // of the image: beyond the bus's limits they are refused.
                             Check_Row{"t3_station_999", 3, [](S& s) { s.PROFI_ID = "999"; }, 1448},
                             Check_Row{"t3_station_126", 3, [](S& s) { s.PROFI_ID = "126"; }, 1448},
                             Check_Row{"t3_station_125", 3, [](S& s) { s.PROFI_ID = "125"; }, 0},
                             Check_Row{"t3_input_abc", 3, [](S& s) { s.PROFI_NB_IN = "abc"; }, 1449},
                             Check_Row{"t3_input_9999", 3, [](S& s) { s.PROFI_NB_IN = "9999"; }, 1449},
                             Check_Row{"t3_input_0xF4", 3, [](S& s) { s.PROFI_NB_IN = "0xF4"; }, 0},
                             // The output byte count goes into the image whether or not
                             // transmission is on: it is held to the same limit.
                             Check_Row{"t3_output_empty", 3, [](S& s) { s.PROFI_NB_OUT = ""; }, 1450},
                             Check_Row{"t3_output_300", 3,
                                       [](S& s) {
                                         s.Enable_TX = true;
                                         // The output count passes from 0 to 244; 300 would not
                                         // fit in a single byte either.
                                         s.PROFI_NB_OUT = "300";
                                       },
                                       1450},
                             Check_Row{"t3_output_300_tx_off", 3,
                                       [](S& s) {
                                         // Unlike the gateway and sync switches, this one does not
                                         // decide whether its field is checked. The result is
                                         // 1450, the same as with transmission on.
                                         s.Enable_TX = false;
                                         s.PROFI_NB_OUT = "300";
                                       },
                                       1450},
                             Check_Row{"t3_output_minus_1", 3, [](S& s) { s.PROFI_NB_OUT = "-1"; }, 1450},
                             Check_Row{"t3_output_244", 3, [](S& s) { s.PROFI_NB_OUT = "244"; }, 0},
                             Check_Row{"t3_output_0", 3, [](S& s) { s.PROFI_NB_OUT = "0"; }, 0},
                             Check_Row{"t3_bad_ip_first", 3,
                                       [](S& s) {
                                         // Type 3 has Ethernet fields as well as PROFIBUS ones.
                                         // The address is checked first, so 490 is returned and
                                         // the station address error, 1448, stays unreported until
                                         // the address is corrected.
                                         s.Eth_IP[0] = "256";
                                         s.PROFI_ID = "999";
                                       },
                                       490}),
                         [](const testing::TestParamInfo<Check_Row>& info) { return info.param.name; });

}  // namespace
