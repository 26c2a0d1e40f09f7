/*
 * Runs the wireless scan as a state machine: a call does the work of one step code, mostly sending
 * one command or taking one look at the wait for its answer. Gateway set-up finds the radio
 * module's type, which selects the Telit or the Radiocrafts dialogue, and both lead to a receiving
 * step. From there a pending key starts a registration that returns to reception by the command
 * that first started it. A failure or a stop request leads to the end sequence at 500. The scan
 * thread moves the steps; the window's thread only leaves a key request under request_lock_.
 */
#include "scan/wireless/wireless_scan_machine.h"

#include "scan/engine/gateway_commands.h"
#include "scan/wireless/radio_module_commands.h"

namespace {

// The size is passed on, so a zero byte inside a command does not cut it short.
QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

template <size_t N>
QByteArray Bytes(const std::array<uint8_t, N>& block) {
  return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(N));
}

bool Is(const QByteArray& answer, std::string_view expected) { return answer == Bytes(expected); }
bool Telit_OK(const QByteArray& answer) { return Is(answer, radio_module::kTelit_OK); }
bool Prompt(const QByteArray& answer) { return Is(answer, radio_module::kRadiocrafts_Prompt); }
// Looser than Prompt: bytes may follow the prompt character.
bool Prompt_First(const QByteArray& answer) { return !answer.isEmpty() && answer[0] == '>'; }
// The module's memory: 256 bytes, then its prompt.
bool Memory_Read(const QByteArray& answer) {
  // The size is tested first, so back() is never reached with an empty answer.
  return answer.size() == static_cast<qsizetype>(radio_module::kRadiocrafts_Memory_Size + 1) && answer.back() == '>';
}
bool Configuration_Enabled(const QByteArray& answer) { return Is(answer, gateway::kConfiguration_Mode_Enabled); }
bool Configuration_Disabled(const QByteArray& answer) { return Is(answer, gateway::kConfiguration_Mode_Disabled); }
// Accepts both module types; step 3 tells them apart.
bool Radio_Type(const QByteArray& answer) {
  return Is(answer, gateway::kRadio_Telit) || Is(answer, gateway::kRadio_Radiocrafts);
}

bool N_Mode(int32_t mode) { return mode == radio_module::kMode_N1 || mode == radio_module::kMode_N2; }

}  // namespace

Wireless_Scan_Machine::Wireless_Scan_Machine(Wireless_Scan_Host& host, TList_Slave_wMBus& list, std::mutex& list_lock)
    : host_(host), list_(list), list_lock_(list_lock) {}

// Every time-out grows with add_timeout: 200 gives gateway_ = 1200 ms.
void Wireless_Scan_Machine::Start(int32_t mode, int32_t channel, int32_t add_timeout) {
  wMBusMode = mode;
  wMBusRadioChannel = channel;
  Add_TimeOut = add_timeout;
  gateway_ = add_timeout + 1000;
  {
    std::lock_guard lock(request_lock_);
    // A request left from an earlier scan would otherwise be registered at this scan's first
    // receiving step.
    pending_key_.reset();
  }
  Go(0);
}

// The time-out is set before the send because sending restarts its clock. The test is kept in
// awaited_ for Expect, which runs in a later call.
void Wireless_Scan_Machine::Send(const QByteArray& bytes, int32_t timeout_ms, Answer_Test expected) {
  awaited_ = expected;
  host_.Set_TimeOut(timeout_ms);
  host_.Send_Wireless(bytes, expected);
}

void Wireless_Scan_Machine::Send_Byte(uint8_t byte, int32_t timeout_ms, Answer_Test expected) {
  Send(QByteArray(1, static_cast<char>(byte)), timeout_ms, expected);
}

// Goes through the end sequence, not straight to kFinished, so that the gateway is still told to
// leave configuration mode.
void Wireless_Scan_Machine::Fail() {
  host_.Set_Result(2);
  Go(kEnd);
}

// Answered alone is not enough: after the time-out the host also hands over a datagram that failed
// the test, so the answer is tested again here. A send without a test must not be followed by this
// wait, which would then fail on any answer.
void Wireless_Scan_Machine::Expect(int32_t next) {
  QByteArray answer;
  const Wait_End wait = host_.Look_At_Wireless_Wait(answer);
  if (wait == Wait_End::Waiting) return;
  if (wait == Wait_End::Answered && awaited_ != nullptr && awaited_(answer)) {
    Go(next);
  } else {
    Fail();
  }
}

// A wait that takes any answer or none (after the configuration block and the key-table
// positions). Its send names the module's prompt as the answer it expects: line noise that
// comes first settles it only when its time-out ends, so the prompt that follows is not
// taken for the answer to the next command.
void Wireless_Scan_Machine::Either(int32_t next) {
  QByteArray answer;
  if (host_.Look_At_Wireless_Wait(answer) != Wait_End::Waiting) Go(next);
}

void Wireless_Scan_Machine::Scan_Decode_Wireless() {
  // A stop is taken up only before the end sequence; otherwise a repeated request would start that
  // sequence again. The step is loaded afterwards, because Go may just have changed it.
  if (host_.Stop_Requested() && step_.load() < kEnd) Go(kEnd);
  const int32_t step = step_.load();

  // 134 and 320 lie inside the ranges tested below and must be caught first: neither has a command
  // there, so both would end in Fail.
  if (step == kTelit_Receive || step == kRadiocrafts_Receive) {
    Start_Pending_Key();
    return;
  }
  // The ranges are tested from the top down, so key registration shares the module's handler: 400
  // goes to Radiocrafts_Step and 200 to Telit_Step.
  if (step >= kEnd) {
    End_Step(step);
  } else if (step >= 300) {
    Radiocrafts_Step(step);
  } else if (step >= 100) {
    Telit_Step(step);
  } else {
    QByteArray answer;
    switch (step) {
      case 0:
        // A wireless scan over the serial port is never asked for: nothing is sent.
        if (host_.Serial()) return;
        // While this flag is set, datagrams count as radio frames, so it must be off before the
        // first command waits for its answer.
        host_.Set_Receive_Message(false);
        host_.Set_Result(1);
        Go(1);
        Send(gateway::kEnable_Configuration_Mode, Configuration_Enabled);
        break;
      case 1:
        Expect(2);
        break;
      case 2:
        host_.Set_Result(1);
        Go(3);
        Send(gateway::kType_Radio_Module, Radio_Type);
        break;
      // Expect knows only one next step, while here the answer chooses between two. The type is
      // stored before the step moves on, since Insert_Wireless_Key reads it from the window's
      // thread.
      case 3: {
        const Wait_End wait = host_.Look_At_Wireless_Wait(answer);
        if (wait == Wait_End::Waiting) break;
        if (wait == Wait_End::Answered && Is(answer, gateway::kRadio_Telit)) {
          radio_module_.store(rmTelit);
          Go(100);
        } else if (wait == Wait_End::Answered && Is(answer, gateway::kRadio_Radiocrafts)) {
          radio_module_.store(rmRadioCrafts);
          Go(300);
        } else {
          Fail();
        }
        break;
      }
      default:
        Fail();
        break;
    }
  }
}

// Key registration waits for the receiving step: the window's thread never moves the
// step itself. The meter already has its key; here the module learns it.
bool Wireless_Scan_Machine::Start_Pending_Key() {
  // The swap empties the slot, so a request is started once. The request lock is released before
  // the list lock is taken; Insert_Wireless_Key, which holds both, takes them in the order
  // request, then list.
  std::optional<Key_Request> request;
  {
    std::lock_guard lock(request_lock_);
    request.swap(pending_key_);
  }
  if (!request) return false;
  {
    std::lock_guard lock(list_lock_);
    // The index is checked again because the list may have changed since the request. The identity
    // is copied under the lock, so the registration steps need no further access to the list.
    if (request->index < 0 || static_cast<size_t>(request->index) >= list_.size()) return false;
    const TSlave_wMBus& meter = *list_[static_cast<size_t>(request->index)];
    key_manufacturer_ = meter.ALA_Manufacturer;
    key_address_ = meter.ALA_Address;
    key_version_ = meter.ALA_Version;
    key_device_type_ = meter.ALA_DeviceType;
    key_position_ = static_cast<uint8_t>(meter.RadioCrafts_Ind_Tab_Decript);
  }
  Wireless_Key = request->key;
  Wireless_Key_Index = request->index;
  Go(step_.load() == kTelit_Receive ? 200 : 400);
  return true;
}

bool Wireless_Scan_Machine::Insert_Wireless_Key(int32_t Index, const std::array<uint8_t, 16>& Key) {
  std::lock_guard request(request_lock_);
  std::lock_guard lock(list_lock_);
  if (Index < 0 || static_cast<size_t>(Index) >= list_.size()) return false;
  TSlave_wMBus& meter = *list_[static_cast<size_t>(Index)];
  if (radio_module_.load() == rmRadioCrafts && meter.RadioCrafts_Ind_Tab_Decript < 1) {
    // The counter holds the next free position. A meter that already has one skips this block and
    // keeps it, so it can be given a new key even when the table is full.
    if (Index_RadioCrafts_Position_Used > radio_module::kRadiocrafts_Last_Position) return false;
    // The position stays given even when the key is refused below.
    meter.RadioCrafts_Ind_Tab_Decript = Index_RadioCrafts_Position_Used++;
  }
  // The step can still change after this look. The request then waits for the next receiving step,
  // or is dropped by the next Start.
  const int32_t step = step_.load();
  if (step != kTelit_Receive && step != kRadiocrafts_Receive) return false;
  if (pending_key_) return false;  // one registration at a time
  meter.Enable_Key = true;
  meter.Key = Key;
  pending_key_ = Key_Request{Index, Key};
  return true;
}

// Gives the command that follows a confirmed one, normally two codes on. The N modes leave out
// 112, 124 and 130, so registers 421, 442 and 454 are not written: 110 leads to 114, 122 to 126
// and 128 to 132.
int32_t Wireless_Scan_Machine::Telit_After_OK(int32_t command_step) const {
  const bool n_mode = N_Mode(wMBusMode);
  switch (command_step) {
    case 110:
      return n_mode ? 114 : 112;
    case 122:
      return n_mode ? 126 : 124;
    case 124:
      return 126;
    case 128:
      return n_mode ? 132 : 130;
    case 130:
      return 132;
    case 132:
      return kTelit_Receive;
    default:
      return command_step + 2;
  }
}

// Builds the command text for an even step. An empty result means the step has no command, which
// Telit_Step turns into a failure.
QByteArray Wireless_Scan_Machine::Telit_Command(int32_t command_step) const {
  using radio_module::Telit_Register;
  switch (command_step) {
    case 100:
    case 200:
      return Bytes(radio_module::kTelit_Command_Mode);
    case 102:
      return Bytes(radio_module::kTelit_Reset);
    case 104:
      return Bytes(Telit_Register(400, wMBusMode));
    case 106:
      return Bytes(Telit_Register(401, 0));
    case 108:
      return Bytes(Telit_Register(402, 191));
    case 110:
      return Bytes(Telit_Register(420, wMBusRadioChannel));
    case 112:
      return Bytes(Telit_Register(421, 0));
    case 114:
      return Bytes(Telit_Register(422, 3));
    case 116:
      return Bytes(Telit_Register(430, 5));
    case 118:
      return Bytes(Telit_Register(431, 5));
    case 120:
      return Bytes(Telit_Register(440, 0));
    case 122:
      return Bytes(Telit_Register(441, 0));
    case 124:
      return Bytes(Telit_Register(442, 0));
    case 126:
      return Bytes(Telit_Register(452, 0));
    case 128:
      return Bytes(Telit_Register(453, 0));
    case 130:
      return Bytes(Telit_Register(454, 0));
    case 132:
      return Bytes(radio_module::kTelit_Online);
    case 202:
      // The manufacturer goes low byte first: 0x1234 writes 0x34 to register 461 and 0x12 to 462.
      return Bytes(Telit_Register(461, key_manufacturer_ & 0xFF));
    case 204:
      return Bytes(Telit_Register(462, key_manufacturer_ >> 8));
    case 206:
    case 208:
    case 210:
    case 212: {
      // The address also goes low byte first, one byte per step. Step 210 gives shift 16 and
      // register 465, so 0x12345678 sends 0x34 there. The unsigned cast keeps a negative address
      // from being shifted with its sign.
      const int shift = 8 * ((command_step - 206) / 2);
      return Bytes(Telit_Register(463 + (command_step - 206) / 2,
                                  static_cast<int>((static_cast<uint32_t>(key_address_) >> shift) & 0xFF)));
    }
    case 214:
      return Bytes(Telit_Register(467, key_version_));
    case 216:
      return Bytes(Telit_Register(468, key_device_type_));
    case 218:
      // This step is repeated for the 16 key bytes, registers 470 to 485; the mask keeps the index
      // inside the array.
      return Bytes(Telit_Register(470 + Index_Key_Send, Wireless_Key[static_cast<size_t>(Index_Key_Send & 15)]));
    case 220:
      return Bytes(Telit_Register(460, 5));
    default:
      return {};
  }
}

// Even steps send and the odd step after each waits for its "OK"; command_step names the command
// in both cases, so 133 still refers to 132.
void Wireless_Scan_Machine::Telit_Step(int32_t step) {
  const bool command = step % 2 == 0;
  const int32_t command_step = command ? step : step - 1;
  if (command) {
    const QByteArray text = Telit_Command(step);
    if (text.isEmpty()) return Fail();
    // The module passes frames as soon as it takes "ATO", maybe before its "OK" is read:
    // reception starts with the command, and the engine tells frames from answers.
    if (step == 132) host_.Set_Receive_Message(true);
    Go(step + 1);
    Send(text, gateway_, Telit_OK);
    return;
  }
  QByteArray answer;
  const Wait_End wait = host_.Look_At_Wireless_Wait(answer);
  if (wait == Wait_End::Waiting) return;
  // Holds for key registration too: a refused register ends the whole scan, not just the
  // registration.
  if (wait == Wait_End::Timed_Out || !Telit_OK(answer)) return Fail();
  switch (command_step) {
    case 132:
      Go(kTelit_Receive);
      break;
    case 200:
      // Frames sent before the module left reception have arrived by its "OK".
      host_.Set_Receive_Message(false);
      Go(202);
      break;
    case 216:
      Index_Key_Send = 0;
      Go(218);
      break;
    case 218:
      ++Index_Key_Send;
      // The index is already raised: after the first "OK" it is 1 and 218 runs again, after the
      // sixteenth it is 16 and 220 follows.
      Go(Index_Key_Send < 16 ? 218 : 220);
      break;
    case 220:
      Index_Key_Send = 0;
      // Reuses the set-up's last command, which also switches the receive flag on again.
      Go(132);
      break;
    default:
      Go(Telit_After_OK(command_step));
      break;
  }
}

// Steps 300 to 309 configure the module, 310 to 317 loop over the key table to erase it, and 318
// starts reception. Registration, 400 to 419, rejoins at 318. The short wait serves the position
// bytes, whose wait goes on even without an answer.
void Wireless_Scan_Machine::Radiocrafts_Step(int32_t step) {
  const int32_t short_wait = Add_TimeOut + 100;
  switch (step) {
    // Set-up.
    case 300:
      Go(301);
      Send_Byte(radio_module::kRadiocrafts_Wake, gateway_, Prompt);
      {
        // The window's thread hands out positions from this counter, so even the scan thread
        // resets it under the lock.
        std::lock_guard lock(request_lock_);
        Index_RadioCrafts_Position_Used = 1;
      }
      break;
    case 301:
      Expect(302);
      break;
    case 302:
      Go(303);
      // Only the size and closing prompt of the memory dump are checked; its content is not used.
      Send_Byte(radio_module::kRadiocrafts_Memory_Read, gateway_, Memory_Read);
      break;
    case 303:
      Expect(304);
      break;
    case 304:
      Go(305);
      Send_Byte(radio_module::kRadiocrafts_Memory_Config, gateway_, Prompt);
      break;
    case 305:
      Expect(306);
      break;
    case 306:
      Go(307);
      Send(Bytes(radio_module::Radiocrafts_Config_Block(wMBusMode)), Add_TimeOut + 500, Prompt_First);
      break;
    case 307:
      Either(308);
      break;
    case 308:
      Go(309);
      Send_Byte(radio_module::kRadiocrafts_Config_End, gateway_, Prompt);
      break;
    case 309:
      Expect(310);
      // Step 310 is entered again after each erased entry, so the counter cannot be reset there.
      // The step is tested because Expect may still be waiting or may have failed.
      if (step_.load() == 310) Index_RadioCrafts_Erase_Position = 0;
      break;
    case 310:
      if (Index_RadioCrafts_Erase_Position >= radio_module::kRadiocrafts_Erase_Last) {
        Go(318);
        break;
      }
      Go(311);
      Send_Byte(radio_module::kRadiocrafts_Key_Address, gateway_, Prompt);
      break;
    case 311:
      Expect(313);
      break;
    case 313:
      if (Index_RadioCrafts_Erase_Position >= radio_module::kRadiocrafts_Last_Position) {
        Go(318);
        break;
      }
      // Raised before it is sent, so the first position erased is 1, the first one
      // Insert_Wireless_Key gives out.
      ++Index_RadioCrafts_Erase_Position;
      Go(314);
      break;
    case 314:
      Go(315);
      Send_Byte(static_cast<uint8_t>(Index_RadioCrafts_Erase_Position), short_wait, Prompt_First);
      break;
    case 315:
      Either(316);
      break;
    case 316:
      Go(317);
      // Takes the place of the address block that step 406 sends for a meter, so the entry is
      // overwritten with zeros.
      Send(QByteArray(8, '\0'), gateway_, Prompt_First);
      break;
    case 317:
      Expect(310);
      break;
    case 318:
      // The module answers nothing to "X": frames follow at once.
      host_.Set_Receive_Message(true);
      Go(319);
      Send_Byte(radio_module::kRadiocrafts_Receive, gateway_, nullptr);
      break;
    case 319:
      // No look at the wait, since no answer is expected.
      Go(kRadiocrafts_Receive);
      break;

    // Key registration of the meter at Wireless_Key_Index, key-table position P.
    case 400:
      Go(401);
      Send_Byte(radio_module::kRadiocrafts_Wake, gateway_, Prompt);
      break;
    case 401:
      // Reception ends with the module's prompt: frames sent before it still decode.
      Expect(402);
      // Expect may have stayed at 401, where frames must still decode, or have failed, in which
      // case step 500 clears the flag.
      if (step_.load() == 402) host_.Set_Receive_Message(false);
      break;
    case 402:
      Go(403);
      Send_Byte(radio_module::kRadiocrafts_Key_Address, gateway_, Prompt);
      break;
    case 403:
      Expect(404);
      break;
    case 404:
      Go(405);
      // The position is sent three times, before the address block, the key and the final two
      // bytes, and must be the same each time.
      Send_Byte(key_position_, short_wait, Prompt_First);
      break;
    case 405:
      Either(406);
      break;
    case 406:
      Go(407);
      Send(Bytes(radio_module::Key_Address_Block(key_address_, key_manufacturer_, key_version_, key_device_type_)),
           gateway_, Prompt_First);
      break;
    case 407:
      Expect(408);
      break;
    case 408:
      Go(409);
      Send_Byte(radio_module::kRadiocrafts_Key, gateway_, Prompt);
      break;
    case 409:
      Expect(410);
      break;
    case 410:
      Go(411);
      Send_Byte(key_position_, short_wait, Prompt_First);
      break;
    case 411:
      Either(412);
      break;
    case 412:
      Go(413);
      Send(Bytes(Wireless_Key), gateway_, Prompt_First);
      break;
    case 413:
      Expect(414);
      break;
    case 414:
      Go(415);
      Send_Byte(radio_module::kRadiocrafts_Key_Activate, gateway_, Prompt);
      break;
    case 415:
      Expect(416);
      break;
    case 416:
      Go(417);
      Send_Byte(key_position_, short_wait, Prompt_First);
      break;
    case 417:
      Either(418);
      break;
    case 418:
      Go(419);
      // The length is given because the first byte is zero and would otherwise end the text.
      Send(QByteArray("\x00\x40", 2), gateway_, Prompt);
      break;
    case 419:
      Expect(318);
      break;
    default:
      Fail();
      break;
  }
}

// Sends the disable command until it is confirmed, at most three times, and finishes in any case,
// so a silent gateway cannot hold up the end of the scan.
void Wireless_Scan_Machine::End_Step(int32_t step) {
  QByteArray answer;
  switch (step) {
    case 500:
      Count_Disable_Analyzer = 0;
      End_Answered = false;
      host_.Clear_Stop_Requests();
      host_.Set_Receive_Message(false);
      Go(501);
      break;
    case 501:
      // The count is 0, 1 and 2 before the three sends; at 3 the sequence gives up. A serial link
      // sends none.
      if (host_.Serial() || Count_Disable_Analyzer > 2) {
        // During reception nothing is asked of the gateway: a silent end is the
        // first sign that it stopped answering.
        if (!host_.Serial() && !End_Answered) host_.Gateway_Silent_At_End();
        Go(kFinished);
        break;
      }
      ++Count_Disable_Analyzer;
      Go(502);
      Send(gateway::kDisable_Configuration_Mode, Configuration_Disabled);
      break;
    case 502:
      switch (host_.Look_At_Wireless_Wait(answer)) {
        case Wait_End::Waiting:
          break;
        case Wait_End::Answered:
          // A wrong answer also counts as a sign of life: the command is repeated, but the gateway
          // is not reported silent.
          End_Answered = true;
          Go(Is(answer, gateway::kConfiguration_Mode_Disabled) ? kFinished : 501);
          break;
        case Wait_End::Timed_Out:
          Go(501);
          break;
      }
      break;
    case kFinished:
      // The step stays at 503, so each further call would run this again until Start sets step 0.
      host_.Finish_Scan();
      break;
    default:
      Go(kFinished);
      break;
  }
}
