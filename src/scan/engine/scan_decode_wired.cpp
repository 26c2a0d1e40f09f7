// The wired scan: one step per call, driven by the scan thread.
//
// Step codes: 0, 1, 300, 301 set the gateway up (analyzer mode, M-Bus line); 2..10 the
// primary search over addresses 0..250; 100..125 the secondary search, a depth-first
// walk over the eight identification digits with wildcards; 200..203 the end sequence.
// Digit step of level L (1..8) is 108 + 2(L-1), its wait step the next odd code.
#include <algorithm>

#include "scan/engine/gateway_commands.h"
#include "scan/engine/mbus_frames.h"
#include "scan/engine/mbus_scan_decode.h"

namespace {

constexpr int32_t kFirst_Primary = 0;
constexpr int32_t kLast_Primary = 250;
constexpr int kPrimary_Pause = 500;
constexpr int kSecondary_Pause = 800;

constexpr int32_t Digit_Step(int level) { return 108 + 2 * (level - 1); }

}  // namespace

int32_t TMBusScanDecode::Frame_TimeOut(int32_t bits) const {
  return mbus_frame::Frame_TimeOut(bits, Baudrate, Add_TimeOut);
}

uint8_t TMBusScanDecode::REQ_UD2_C_Field() const {
  if (Fix_C_Field) return Fix_C_Field_Value == 1 ? 0x7B : 0x5B;
  return Num_Frame_Read % 2 == 0 ? 0x7B : 0x5B;
}

uint8_t TMBusScanDecode::Control_C_Field() const { return Fix_C_Field && Fix_C_Field_Value == 0 ? 0x53 : 0x73; }

// Decodes one valid telegram into the list; true when the meter has no more to send
// or the telegram limit is reached.
bool TMBusScanDecode::Read_Telegram(const QByteArray& answer) {
  uint8_t last = 1;
  {
    std::lock_guard lock(list_lock_);
    Index_Device = decoder_.Add_Slave_From_Answer(reinterpret_cast<const uint8_t*>(answer.constData()),
                                                  static_cast<int>(answer.size()),
                                                  Num_Frame_Read == 0 ? -1 : Index_Device, wired_list_, last);
  }
  ++Num_Frame_Read;
  return last == 1 || Num_Frame_Read >= Cut_After;
}

// Ends the gateway set-up as a failure, saying which command the gateway did not confirm.
void TMBusScanDecode::Gateway_Failed(const QString& command, const QByteArray& answer, bool answered) {
  FResult.store(2);
  Step_Scan_ = 200;
  if (!answered) {
    Set_Error_Text(
        QStringLiteral("The gateway did not answer the %1 command within %2 ms.").arg(command).arg(TimeOut_Calc));
    return;
  }
  QString shown;
  for (qsizetype i = 0; i < answer.size() && i < 64; ++i) {
    const auto c = static_cast<uint8_t>(answer[i]);
    shown += c >= 0x20 && c < 0x7F ? QString(QChar(c)) : QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
  }
  if (answer.size() > 64) shown += QStringLiteral("...");
  Set_Error_Text(
      QStringLiteral("The gateway answered \"%1\" to the %2 command instead of confirming it.").arg(shown, command));
}

// The identification number of the meter read last, its BCD digits taken as hexadecimal.
int32_t TMBusScanDecode::Last_Secondary_Value() {
  std::lock_guard lock(list_lock_);
  if (wired_list_.empty()) return 0;
  return static_cast<int32_t>(wired_list_.back()->Secondary_Addresss.toUInt(nullptr, 16));
}

// A run of waits in silence during the search is reported once: the list shows why
// every later address is missing. The search goes on, so a gateway that comes back
// is heard again; a stop ends it as always.
void TMBusScanDecode::Gateway_Silent() {
  const int32_t step = Step_Scan_;
  const bool searching = (step >= 2 && step <= 10) || (step >= 100 && step <= 125);
  if (!searching || Silence_Reported || Silent_Waits < kLost_After_Silent_Waits) return;
  Silence_Reported = true;
  Notify(4, 0, 0, ScanType == saSecondaryAddress ? 2 : 1);
}

// Noise that the gateway passes on (garbled datagrams, or E5 where no meter answers)
// makes selects look like collisions or hits that no meter's telegram follows: each sends
// the search a level deeper, and it would walk the whole tree of identifications, one select
// a second. It ends instead, saying why.
bool TMBusScanDecode::Collision_Bearable() {
  if (++Collisions_In_A_Row <= kMost_Collisions_In_A_Row) return true;
  size_t read = 0;
  {
    std::lock_guard lock(list_lock_);
    read = wired_list_.size();
  }
  Ended_By_Noise = true;
  Set_Error_Text(
      QStringLiteral(
          "The secondary search stopped after %1 collisions with no meter read between them: noise on the M-Bus "
          "line (garbled answers, or E5 where no meter answers) reaches the scan through the "
          "gateway, so the meters cannot be told apart. Meters read before: %2; others may be missing.")
          .arg(Collisions_In_A_Row)
          .arg(read));
  Step_Scan_ = 200;
  return false;
}

// Meters of two makers may share all eight digits. No select can single them out, so the
// search moves on without reading them; it names the number instead. Such an answer is no
// noise, and the collisions on the way down to it were those meters, as a read meter's are.
// On a line that has given no definite answer yet it may still be noise: it counts towards
// the bound, and the number is named only once the line answers.
bool TMBusScanDecode::Shared_Number_Bearable() {
  QString number;
  for (const int32_t digit : Index) number += QChar(u'0' + digit);
  {
    std::lock_guard lock(text_lock_);
    if (std::find(shared_numbers_.begin(), shared_numbers_.end(), number) == shared_numbers_.end())
      shared_numbers_.push_back(number);
  }
  if (!Line_Answered) return Collision_Bearable();
  Name_Shared_Numbers();
  Collisions_In_A_Row = 0;
  size_t named = 0;
  {
    std::lock_guard lock(text_lock_);
    named = shared_named_;
  }
  if (named <= kMost_Shared_Numbers) return true;
  size_t read = 0;
  {
    std::lock_guard lock(list_lock_);
    read = wired_list_.size();
  }
  Ended_By_Noise = true;
  Set_Error_Text(QStringLiteral("The secondary search stopped after %1 identification numbers that several meters "
                                "answered to, more than one M-Bus line can carry: noise on the line (garbled answers) "
                                "reaches the scan through the gateway, so the meters cannot be told apart. Meters "
                                "read before: %2; others may be missing.")
                     .arg(named)
                     .arg(read));
  Step_Scan_ = 200;
  return false;
}

void TMBusScanDecode::Line_Answers() {
  if (Line_Answered) return;
  Line_Answered = true;
  Name_Shared_Numbers();
}

// The gateway says NO_SLAVE only for a frame that the line answered with silence: it passes
// the line's answers on. A frame to address 255 gets it before any select, so meters that
// share numbers from the first selects on are named, not taken for noise.
bool TMBusScanDecode::Line_Wait_Ended(QByteArray& answer) {
  const Wait_End wait = Look_At_Wait(answer);
  if (wait == Wait_End::Answered && mbus_frame::Is_No_Slave(answer)) Line_Answers();
  return wait != Wait_End::Waiting;
}

// Meters that share a primary address (new meters all come on address 0) answer together,
// and their telegrams collide: an address unread, not an empty one. On a line that has given
// no definite answer yet the garbled datagram may be noise, and the address counts as empty.
void TMBusScanDecode::Primary_Unread() {
  bool several = false;
  if (Line_Answered) {
    QByteArray answer;
    several = Take_Garbled(answer);
  }
  if (!several) {
    Notify(2, ID_Dev_Primary, 0, 1);
    return;
  }
  {
    std::lock_guard lock(text_lock_);
    shared_addresses_.push_back(ID_Dev_Primary);
  }
  Notify(5, ID_Dev_Primary, 0, 1);
}

void TMBusScanDecode::Name_Shared_Numbers() {
  std::vector<QString> fresh;
  {
    std::lock_guard lock(text_lock_);
    fresh.assign(shared_numbers_.begin() + static_cast<std::ptrdiff_t>(shared_named_), shared_numbers_.end());
    shared_named_ = shared_numbers_.size();
  }
  for (const QString& number : fresh) Notify(5, static_cast<int32_t>(number.toUInt(nullptr, 16)), 0, 2);
}

void TMBusScanDecode::Scan_Decode() {
  if (FAbortScan.load()) {
    if (Step_Scan_ < 200) Ended_By_Abort = true;
    Step_Scan_ = 200;
  } else {
    Gateway_Silent();
  }
  const bool serial = Select_Hardware == shSerial;
  const bool secondary = ScanType == saSecondaryAddress;
  const int32_t gateway_timeout = Add_TimeOut + 1000;
  QByteArray answer;

  switch (Step_Scan_) {
    // Gateway set-up.
    case 0:
      FResult.store(1);
      Enable_Send_In_Last_Step = false;
      if (serial) {
        Step_Scan_ = secondary ? 100 : 2;
        break;
      }
      TimeOut_Calc = gateway_timeout;
      Step_Scan_ = 1;
      Send_Command(gateway::kEnable_Analyzer_Mode, Gateway_Command_Port, gateway::kAnalyzer_Mode_Enabled);
      break;
    // Only the confirmation settles a command's wait at once (Takes_Slot); any other answer
    // fails it when the time-out ends.
    case 1:
      if (const Wait_End wait = Look_At_Wait(answer); wait == Wait_End::Answered) {
        ID_Dev_Primary = -1;
        Step_Scan_ = 300;
      } else if (wait == Wait_End::Timed_Out) {
        const bool answered = Take_Garbled(answer);
        Gateway_Failed(QStringLiteral("analyzer mode"), answer, answered);
      }
      break;
    case 300:
      FResult.store(1);
      if (serial) {
        Step_Scan_ = secondary ? 100 : 2;
        break;
      }
      TimeOut_Calc = gateway_timeout;
      Step_Scan_ = 301;
      Send_Command(gateway::Set_MBus_Line_Command(Baudrate, Parity), Gateway_Command_Port, gateway::kDone);
      break;
    case 301:
      if (const Wait_End wait = Look_At_Wait(answer); wait == Wait_End::Answered) {
        Step_Scan_ = secondary ? 100 : 2;
      } else if (wait == Wait_End::Timed_Out) {
        const bool answered = Take_Garbled(answer);
        Gateway_Failed(QStringLiteral("M-Bus line"), answer, answered);
      }
      break;

    // Primary search.
    case 2:
      TimeOut_Calc = Frame_TimeOut(mbus_frame::kShort_Frame_Bits);
      ID_Dev_Primary = kFirst_Primary - 1;
      Line_Answered = false;
      Notify(1, 0, 0, 1);
      Step_Scan_ = 3;
      Pause_Then_Send(kPrimary_Pause, mbus_frame::SND_NKE(255));
      break;
    case 3:
      if (Line_Wait_Ended(answer)) Step_Scan_ = 4;
      break;
    case 4:
      TimeOut_Calc = Frame_TimeOut(mbus_frame::kShort_Frame_Bits);
      Num_Frame_Read = 0;
      ++ID_Dev_Primary;
      if (ID_Dev_Primary > kLast_Primary || FStopScan.load()) {
        Ended_By_Stop = ID_Dev_Primary <= kLast_Primary;
        Type_To_Send_In_Last_Step = 1;
        Enable_Send_In_Last_Step = true;
        FResult.store(1);
        Step_Scan_ = 200;
      } else {
        Step_Scan_ = App_Reset ? 5 : SND_NKE ? 7 : 9;
      }
      break;
    // The waits of SND_NKE and the application reset end with E5 or NO_SLAVE (only those
    // take the slot) or with the time-out.
    case 5:
      Step_Scan_ = 6;
      Pause_Then_Send(kPrimary_Pause, mbus_frame::Application_Reset(Control_C_Field(), uint8_t(ID_Dev_Primary)));
      break;
    case 6:
      if (Line_Wait_Ended(answer)) Step_Scan_ = SND_NKE ? 7 : 9;
      break;
    case 7:
      Step_Scan_ = 8;
      Pause_Then_Send(kPrimary_Pause, mbus_frame::SND_NKE(uint8_t(ID_Dev_Primary)));
      break;
    case 8:
      if (Line_Wait_Ended(answer)) Step_Scan_ = 9;
      break;
    case 9:
      TimeOut_Calc = Frame_TimeOut(mbus_frame::kREQ_UD2_Bits);
      Step_Scan_ = 10;
      Pause_Then_Send(kPrimary_Pause, mbus_frame::REQ_UD2(REQ_UD2_C_Field(), uint8_t(ID_Dev_Primary)),
                      Polled_Meter{ID_Dev_Primary, {-1, -1, -1, -1, -1, -1, -1, -1}});
      break;
    case 10:
      ID_Dev_Found = false;
      if (const Wait_End wait = Look_At_Wait(answer); wait == Wait_End::Answered) {
        Line_Answers();  // the polled meter's telegram, or NO_SLAVE
        if (mbus_frame::Is_Valid_Long_Frame(answer)) {
          if (Read_Telegram(answer)) {
            ID_Dev_Found = true;
            Notify(2, ID_Dev_Primary, 1, 1);
            Step_Scan_ = 4;
          } else {
            Step_Scan_ = 9;
          }
        } else {
          // A meter already read once stays found when a later telegram is spoiled.
          Notify(2, ID_Dev_Primary, Num_Frame_Read > 0 ? 1 : 0, 1);
          Step_Scan_ = 4;
        }
      } else if (wait == Wait_End::Timed_Out) {
        if (Num_Frame_Read > 0)
          Notify(2, ID_Dev_Primary, 1, 1);
        else
          Primary_Unread();
        Step_Scan_ = 4;
      }
      break;

    // Secondary search.
    case 100:
      TimeOut_Calc = Frame_TimeOut(mbus_frame::kShort_Frame_Bits);
      Line_Answered = false;
      Notify(1, 0, 0, 2);
      Step_Scan_ = SND_NKE ? 101 : App_Reset ? 103 : 105;
      break;
    case 101:
      Step_Scan_ = 102;
      Pause_Then_Send(kSecondary_Pause, mbus_frame::SND_NKE(253));
      break;
    case 102:
      if (Line_Wait_Ended(answer)) Step_Scan_ = App_Reset ? 103 : 105;
      break;
    case 103:
      Step_Scan_ = 104;
      Pause_Then_Send(kSecondary_Pause, mbus_frame::Application_Reset(Control_C_Field(), 255));
      break;
    case 104:
      if (Line_Wait_Ended(answer)) Step_Scan_ = 105;
      break;
    case 105:
      Step_Scan_ = 106;
      Pause_Then_Send(kSecondary_Pause, mbus_frame::SND_NKE(255));
      break;
    case 106:
      if (Line_Wait_Ended(answer)) Step_Scan_ = 107;
      break;
    case 107:
      Index.fill(-1);
      Collisions_In_A_Row = 0;
      Step_Scan_ = Digit_Step(1);
      break;
    case 108:
    case 110:
    case 112:
    case 114:
    case 116:
    case 118:
    case 120:
    case 122: {
      const int level = (Step_Scan_ - 108) / 2 + 1;
      if (FStopScan.load()) {
        Ended_By_Stop = true;
        Step_Scan_ = 200;
        break;
      }
      ++Index[level - 1];
      for (int deeper = level; deeper < 8; ++deeper) Index[deeper] = -1;
      if (Index[level - 1] > 9) {
        if (level == 1) {
          Type_To_Send_In_Last_Step = 2;
          Enable_Send_In_Last_Step = true;
          Step_Scan_ = 200;
        } else {
          Step_Scan_ = Digit_Step(level - 1);
        }
        break;
      }
      Step_Scan_ = Digit_Step(level) + 1;
      Pause_Then_Send(kSecondary_Pause, mbus_frame::Select(Control_C_Field(), Index));
      break;
    }
    case 109:
    case 111:
    case 113:
    case 115:
    case 117:
    case 119:
    case 121:
    case 123: {
      const int level = (Step_Scan_ - 109) / 2 + 1;
      // A garbled answer settles the wait only at its time-out: E5 or NO_SLAVE may still come.
      bool collision = false;
      const Wait_End wait = Look_At_Wait(answer);
      if (wait == Wait_End::Timed_Out) {
        collision = Take_Garbled(answer);
        if (!collision) Step_Scan_ = Digit_Step(level);
      } else if (wait == Wait_End::Answered) {
        if (mbus_frame::Is_Single_Character(answer)) {
          // Exactly one meter matches the pattern: read it, then go on at this level.
          Num_Frame_Read = 0;
          Sec_Add_Next_Step = Digit_Step(level);
          Step_Scan_ = 124;
        } else {
          Step_Scan_ = Digit_Step(level);  // NO_SLAVE: no meter
          Line_Answers();
        }
      }
      // Several meters answered; at the last digit no deeper level can split them.
      if (collision && (level < 8 ? Collision_Bearable() : Shared_Number_Bearable()))
        Step_Scan_ = Digit_Step(level < 8 ? level + 1 : level);
      break;
    }
    case 124:
      TimeOut_Calc = Frame_TimeOut(mbus_frame::kREQ_UD2_Bits);
      Step_Scan_ = 125;
      Pause_Then_Send(kSecondary_Pause, mbus_frame::REQ_UD2(REQ_UD2_C_Field(), 253), Polled_Meter{-1, Index});
      break;
    case 125: {
      ID_Dev_Found = false;
      bool hidden_collision = false;
      const Wait_End wait = Look_At_Wait(answer);
      if (wait == Wait_End::Timed_Out) {
        TimeOut_Calc = Frame_TimeOut(mbus_frame::kShort_Frame_Bits);
        // A meter already read once stays found when a later telegram does not come.
        if (Num_Frame_Read > 0) {
          Notify(2, Last_Secondary_Value(), 1, 2);
          Line_Answers();
        }
        hidden_collision = Take_Garbled(answer);
        if (!hidden_collision) Step_Scan_ = Sec_Add_Next_Step;
      } else if (wait == Wait_End::Answered) {
        if (mbus_frame::Is_Valid_Long_Frame(answer)) {
          if (Read_Telegram(answer)) {
            TimeOut_Calc = Frame_TimeOut(mbus_frame::kShort_Frame_Bits);
            Step_Scan_ = Sec_Add_Next_Step;
            ID_Dev_Found = true;
            Collisions_In_A_Row = 0;
            Notify(2, Last_Secondary_Value(), 1, 2);
            Line_Answers();
          } else {
            Step_Scan_ = 124;
          }
        } else {
          // NO_SLAVE: no meter is selected (the select's E5 was noise), which is no collision.
          TimeOut_Calc = Frame_TimeOut(mbus_frame::kShort_Frame_Bits);
          if (Num_Frame_Read > 0) Notify(2, Last_Secondary_Value(), 1, 2);
          Step_Scan_ = Sec_Add_Next_Step;
          Line_Answers();
        }
      }
      // A garbled reply of a selected meter is a hidden collision: look one digit deeper. At
      // the last digit (several meters took one E5 for the select's answer) none can be read.
      if (hidden_collision) {
        const bool last_digit = Sec_Add_Next_Step == Digit_Step(8) && Num_Frame_Read == 0;
        if (last_digit ? Shared_Number_Bearable() : Collision_Bearable()) {
          if (Sec_Add_Next_Step < Digit_Step(8)) Sec_Add_Next_Step += 2;
          Step_Scan_ = Sec_Add_Next_Step;
        }
      }
      break;
    }

    // End sequence.
    case 200:
      Count_Disable_Analyzer = 0;
      Disable_Answered = false;
      FAbortScan.store(false);
      Step_Scan_ = 201;
      break;
    case 201:
      if (serial || Count_Disable_Analyzer > 2) {
        // Not one answer to the closing command: the gateway may still be in its
        // analyzer mode, and whatever the scan found may not be the whole network.
        if (!serial && !Disable_Answered && FResult.load() != 2) {
          if (!Silence_Reported) Notify(4, 0, 0, ScanType == saSecondaryAddress ? 2 : 1);
          Gateway_Lost = true;
        }
        Step_Scan_ = 203;
        break;
      }
      ++Count_Disable_Analyzer;
      TimeOut_Calc = gateway_timeout;
      Step_Scan_ = 202;
      Send_Command(gateway::kDisable_Analyzer_Mode, Gateway_Command_Port, gateway::kAnalyzer_Mode_Disabled);
      break;
    case 202:
      if (const Wait_End wait = Look_At_Wait(answer); wait == Wait_End::Answered) {
        Disable_Answered = true;
        Step_Scan_ = 203;
      } else if (wait == Wait_End::Timed_Out) {
        if (Take_Garbled(answer)) Disable_Answered = true;
        Step_Scan_ = 201;
      }
      break;
    case 203:
      End_Scan();
      break;
    default:
      Step_Scan_ = 200;  // an unknown step cannot happen; end cleanly if it does
      break;
  }
}
