#include "scan/engine/mbus_scan_decode.h"

#include <algorithm>
#include <cstring>

#include "scan/decode/long_frame.h"
#include "scan/engine/mbus_frames.h"
#include "scan/engine/scan_report.h"
#include "scan/engine/serial_link.h"
#include "scan/engine/udp_server.h"

TMBusScanDecode::TMBusScanDecode(TList_Slave_MBus& wired_list, TList_Slave_wMBus& wireless_list, Scan_Platform platform)
    : Gateway_Command_Port(platform.gateway_command_port),
      wired_list_(wired_list),
      wireless_list_(wireless_list),
      udp_(platform.udp ? std::move(platform.udp) : std::make_unique<Udp_Server>()),
      serial_(platform.serial ? std::move(platform.serial) : std::make_unique<Serial_Link>()),
      clock_(platform.clock ? platform.clock : std::make_shared<Monotonic_Ticks>()),
      sleeper_(platform.sleeper ? platform.sleeper : std::make_shared<Interruptible_Sleeper>()) {
  const auto receiver = [this](const uint8_t* data, size_t length) { UDP_Read(data, length); };
  Gateway_Wireless_Port = platform.gateway_wireless_port;
  udp_->Set_Receiver(receiver);
  serial_->Set_Receiver(receiver);
  if (platform.start_thread) thread_ = std::thread([this] { Execute(); });
}

TMBusScanDecode::~TMBusScanDecode() {
  FExit.store(true);
  event_run_.Release();
  sleeper_->Interrupt();
  if (thread_.joinable()) thread_.join();
  udp_->Deactivate();
  serial_->Deactivate();
}

void TMBusScanDecode::Execute() {
  while (!FExit.load()) {
    // A hidden window resets the event between passes; no step may run after that.
    if (FInScan.load() && event_run_.Is_Set()) {
      Run_Step();
      sleeper_->Sleep(kLoop_Step_Ms);
    } else {
      sleeper_->Sleep(kLoop_Idle_Ms);
    }
    event_run_.Wait();
  }
}

QString TMBusScanDecode::Error_Text() const {
  std::lock_guard lock(text_lock_);
  return error_text_;
}

std::vector<QString> TMBusScanDecode::Shared_Numbers() const {
  std::lock_guard lock(text_lock_);
  return {shared_numbers_.begin(), shared_numbers_.begin() + static_cast<std::ptrdiff_t>(shared_named_)};
}

std::vector<int32_t> TMBusScanDecode::Shared_Addresses() const {
  std::lock_guard lock(text_lock_);
  return shared_addresses_;
}

void TMBusScanDecode::Set_SaveXMLFile(const QString& path) {
  std::lock_guard lock(text_lock_);
  SaveXMLFile = path;
}

bool TMBusScanDecode::Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString& IP_COM, int32_t Baud, int32_t Par,
                                 bool AppReset, bool SNDNKE, int32_t CutAfter, bool FixCField, uint8_t FixCFieldValue,
                                 bool RemoteTimeout, TNotify_Slave_List Proc_Slave_List) {
  std::lock_guard lock(step_lock_);
  if (FInScan.load()) return false;
  Update_Slave_List = std::move(Proc_Slave_List);
  MBusType.store(mtWired);
  ScanType = ScanT;
  Select_Hardware = SelHard;
  if (SelHard == shSerial) {
    ComPort = IP_COM;
    IP_Address.clear();
  } else {
    IP_Address = IP_COM;
    ComPort.clear();
  }
  Baudrate = Baud;
  Parity = Par;
  App_Reset = AppReset;
  SND_NKE = SNDNKE;
  Cut_After = CutAfter;
  Fix_C_Field = FixCField;
  Fix_C_Field_Value = FixCFieldValue;
  Add_TimeOut = RemoteTimeout ? 10000 : 0;
  {
    std::lock_guard text(text_lock_);
    error_text_.clear();
    shared_numbers_.clear();
    shared_named_ = 0;
    shared_addresses_.clear();
  }
  {
    std::lock_guard answer(answer_lock_);
    polled_.reset();
    confirmation_ = {};
    meter_wait_ = false;
    expected_ = nullptr;
    slot_worth_ = Worth::Noise;
    garbled_held_ = false;
  }
  noise_count_.store(0);
  Reset_End_Reason();
  Link().Activate(SelHard == shSerial ? ComPort : IP_Address, Port_Wireless);
  Step_Scan_ = 0;
  FStopScan.store(false);
  FAbortScan.store(false);
  FInScan.store(true);
  return true;
}

Gateway_Link& TMBusScanDecode::Link() { return Select_Hardware == shSerial ? *serial_ : *udp_; }

bool TMBusScanDecode::Start_Scan_Wireless(TSelectHard SelHard, const QString& IP_COM, uint16_t Port, int32_t wMBus_Mode,
                                          int32_t wMBus_Radio_Channel, bool RemoteTimeout,
                                          TNotify_Wireless_Slave Proc_Wireless, bool FromDLL) {
  std::lock_guard lock(step_lock_);
  if (FInScan.load()) return false;
  MBusType.store(mtWireless);
  Select_Hardware = SelHard;
  if (SelHard == shSerial) {
    ComPort = IP_COM;
    IP_Address.clear();
  } else {
    IP_Address = IP_COM;
    ComPort.clear();
  }
  Add_TimeOut = RemoteTimeout ? 10000 : 0;
  Enable_Send_In_Last_Step = false;
  Wireless_Receive_Message.store(false);
  {
    std::lock_guard text(text_lock_);
    error_text_.clear();
    shared_numbers_.clear();
    shared_named_ = 0;
    shared_addresses_.clear();
  }
  {
    std::lock_guard answer(answer_lock_);
    polled_.reset();
    confirmation_ = {};
    meter_wait_ = false;
    expected_ = nullptr;
    slot_worth_ = Worth::Noise;
    garbled_held_ = false;
  }
  noise_count_.store(0);
  Reset_End_Reason();
  wireless_decoder_.Set_Callback(std::move(Proc_Wireless), FromDLL);
  // The wireless port is both the gateway's and the local one. A port that cannot be
  // bound leaves the binding of the next wired scan as it was.
  Link().Activate(SelHard == shSerial ? ComPort : IP_Address, Port);
  Port_Wireless = Port;
  wireless_machine_.Start(wMBus_Mode, wMBus_Radio_Channel, Add_TimeOut);
  Step_Scan_ = 0;
  FStopScan.store(false);
  FAbortScan.store(false);
  FInScan.store(true);
  return true;
}

void TMBusScanDecode::Reset_End_Reason() {
  Silent_Waits = 0;
  Disable_Answered = false;
  Silence_Reported = false;
  Gateway_Lost = false;
  Ended_By_Stop = false;
  Ended_By_Abort = false;
  Ended_By_Noise = false;
  end_reason_.store(Scan_End::None);
}

bool TMBusScanDecode::Insert_Wireless_Key(int32_t Index, const std::array<uint8_t, 16>& Key) {
  return wireless_machine_.Insert_Wireless_Key(Index, Key);
}

void TMBusScanDecode::Run_Step() {
  std::lock_guard lock(step_lock_);
  if (!FInScan.load()) return;
  try {
    if (MBusType.load() == mtWireless) {
      // The machine clears both requests when it begins its end sequence.
      if (FAbortScan.load())
        Ended_By_Abort = true;
      else if (FStopScan.load())
        Ended_By_Stop = true;
      wireless_machine_.Scan_Decode_Wireless();
      Step_Scan_ = wireless_machine_.Step_Scan();
      return;
    }
    Scan_Decode();
  } catch (const std::exception& e) {
    Fail_Scan(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Fail_Scan(QStringLiteral("Unknown error during the scan"));
  }
}

void TMBusScanDecode::Set_Error_Text(const QString& text) {
  std::lock_guard lock(text_lock_);
  error_text_ = text;
}

// The wireless machine says only that it failed: a command of the gateway or of its
// radio module was refused or not answered.
void TMBusScanDecode::Set_Result(int32_t result) {
  FResult.store(result);
  if (result == 2 && Error_Text().isEmpty())
    Set_Error_Text(QStringLiteral("The gateway or its radio module refused a command or did not answer in time."));
}

// A link that fails mid-scan ends the scan as a failure; the thread stays usable.
void TMBusScanDecode::Fail_Scan(const QString& reason) {
  FResult.store(2);
  Set_Error_Text(reason.isEmpty() ? QStringLiteral("The scan failed on its link to the gateway.") : reason);
  Enable_Send_In_Last_Step = false;
  Step_Scan_ = 203;
  end_reason_.store(Scan_End::Failed);
  try {
    End_Scan();
  } catch (...) {
    FInScan.store(false);
  }
}

Scan_End TMBusScanDecode::Reason_Of_End() const {
  if (FResult.load() == 2) return Scan_End::Failed;
  if (Gateway_Lost || Silence_Reported) return Scan_End::Gateway_Lost;
  if (Ended_By_Noise) return Scan_End::Too_Noisy;
  if (Ended_By_Abort) return Scan_End::Aborted;
  if (Ended_By_Stop) return Scan_End::Stopped;
  return Scan_End::Finished;
}

void TMBusScanDecode::End_Scan() {
  Link().Deactivate();
  // Known before the scan counts as ended, so whoever sees it ended also sees why.
  if (end_reason_.load() == Scan_End::None) end_reason_.store(Reason_Of_End());
  QString report;
  {
    std::lock_guard lock(text_lock_);
    report = SaveXMLFile;
  }
  if (!report.isEmpty()) {
    try {
      const std::vector<QString> shared = Shared_Numbers();
      const std::vector<int32_t> addresses = Shared_Addresses();
      std::lock_guard lists(list_lock_);
      if (MBusType.load() == mtWireless)
        Save_Wireless_XML_File_DLL(wireless_list_, report);
      else
        Save_XML_File_DLL(wired_list_, report, shared, addresses);
    } catch (const std::exception& e) {
      std::lock_guard lock(text_lock_);
      error_text_ = QString::fromLocal8Bit(e.what());
    }
  }
  // The end report goes out while the scan still counts as running: whoever sees it
  // ended (the window's poll, a test) has had every report, the end report last.
  if (Enable_Send_In_Last_Step) Notify(3, 0, 0, static_cast<int32_t>(Type_To_Send_In_Last_Step));
  FInScan.store(false);
}

void TMBusScanDecode::Notify(int32_t event, int32_t value, int32_t found, int32_t kind) {
  if (!Update_Slave_List) return;
  try {
    Update_Slave_List(event, value, found, kind);
  } catch (...) {
    // A failing listener must not stop the scan.
  }
}

// `data` is a valid long frame.
bool TMBusScanDecode::Is_Answer_Of(const Polled_Meter& meter, const uint8_t* data, size_t) {
  if (meter.primary >= 0) return data[5] == meter.primary;
  // The identification number, LSB first in bytes 7..10: byte 10 holds digits 1 and 2.
  for (int digit = 0; digit < 8; ++digit) {
    if (meter.digits[size_t(digit)] < 0) continue;
    const uint8_t byte = data[10 - digit / 2];
    const int nibble = digit % 2 == 0 ? byte >> 4 : byte & 0x0F;
    if (nibble != meter.digits[size_t(digit)]) return false;
  }
  return true;
}

void TMBusScanDecode::UDP_Read(const uint8_t* data, size_t length) {
  if (length > kAns_Array_Size) return;  // no gateway answer is this long
  if (MBusType.load() == mtWireless && Wireless_Receive_Message.load() &&
      Wireless_Frame_Decoder::Length_Matches(data, static_cast<int>(length), wireless_machine_.RadioModule())) {
    // While the module receives, a datagram is a radio frame, decoded here on the receive thread.
    // Anything else is the module's answer: reception is switched on and off around the
    // commands that start and end it, so frames and answers can cross there.
    wireless_decoder_.Decode_Wireless_Frame(data, static_cast<int>(length), wireless_machine_.RadioModule());
    return;
  }
  {
    std::lock_guard lock(answer_lock_);
    if ((meter_wait_ || !confirmation_.empty() || expected_ != nullptr) && !Takes_Slot(data, length)) return;
    if (length > 0) std::memcpy(Ans_Array.data(), data, length);
    Ans_Len = static_cast<int32_t>(length);
    // Under the lock: flagged after it, a datagram judged for one wait could be flagged
    // after the next send has cleared the flag, as the next wait's answer.
    Answer_Arrived.store(true, std::memory_order_release);
  }
}

// Under answer_lock_: what a datagram is worth to the wait of the last send.
TMBusScanDecode::Worth TMBusScanDecode::Judge(const uint8_t* data, size_t length) const {
  const std::string_view text(reinterpret_cast<const char*>(data), length);
  if (!confirmation_.empty()) return text == confirmation_ ? Worth::Definite : Worth::Garbled;
  if (expected_ != nullptr)
    return expected_(QByteArray::fromRawData(text.data(), qsizetype(length))) ? Worth::Definite : Worth::Garbled;
  if (text == gateway::kNo_Slave) return Worth::Definite;
  // A telegram of a meter that was not polled (a stray or forged datagram, an answer
  // come too late) is nobody's answer.
  if (long_frame::Is_Valid(data, static_cast<int>(length)))
    return polled_ && Is_Answer_Of(*polled_, data, length) ? Worth::Telegram : Worth::Noise;
  // A meter answers a REQ_UD2 with its telegram, never with E5: an E5 there is noise, or
  // a slow meter's late answer to the frame before, and must not hide the telegram. No
  // meter answers a frame to address 255 at all: an E5 there must not hide the gateway's
  // NO_SLAVE, which tells that the line answers.
  if (text == "\xE5" && !polled_ && !broadcast_) return Worth::Definite;
  return Worth::Garbled;
}

// Under answer_lock_, for the wait of a meter frame, a gateway command or a wireless command.
// Something the wait does not expect (line noise the gateway passes on, a spoiled copy, a
// cut or empty datagram, several meters at once, E5 after a REQ_UD2) may come before the
// real answer of a slow meter: it is held, not handed on, and a definite answer that follows
// replaces it. Once the best answer the wait can have is in the slot (the polled telegram
// after a REQ_UD2, E5 or NO_SLAVE after any other frame, the expected answer of a command),
// everything else before the next send is noise.
bool TMBusScanDecode::Takes_Slot(const uint8_t* data, size_t length) {
  const Worth worth = Judge(data, length);
  const Worth best = polled_ ? Worth::Telegram : Worth::Definite;
  if (worth == Worth::Noise || slot_worth_ >= best) {
    noise_count_.fetch_add(1);
    return false;
  }
  if (worth == Worth::Garbled) {
    if (slot_worth_ != Worth::Noise || garbled_held_) {
      noise_count_.fetch_add(1);
    } else {
      garbled_ = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
      garbled_held_ = true;
    }
    return false;
  }
  if (worth <= slot_worth_) {
    noise_count_.fetch_add(1);
    return false;
  }
  // The garbled datagram, or the E5 / NO_SLAVE, that this answer replaces.
  if (garbled_held_ || slot_worth_ != Worth::Noise) noise_count_.fetch_add(1);
  garbled_held_ = false;
  slot_worth_ = worth;
  return true;
}

bool TMBusScanDecode::Take_Garbled(QByteArray& answer) {
  std::lock_guard lock(answer_lock_);
  if (!garbled_held_) return false;
  answer = garbled_;
  return true;
}

bool TMBusScanDecode::Take_Answer(QByteArray& answer) {
  if (!Answer_Arrived.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(answer_lock_);
  answer = QByteArray(reinterpret_cast<const char*>(Ans_Array.data()), Ans_Len);
  Silent_Waits = 0;
  Silence_Reported = false;  // the gateway is back
  return true;
}

Wait_End TMBusScanDecode::Look_At_Wait(QByteArray& answer) {
  const bool expired = TimeOut_Expired();
  if (Take_Answer(answer)) return Wait_End::Answered;
  if (!expired) return Wait_End::Waiting;
  bool heard = false;
  {
    std::lock_guard lock(answer_lock_);
    heard = garbled_held_;
  }
  if (heard) {
    // Garbled, but the gateway is there.
    Silent_Waits = 0;
    Silence_Reported = false;
  } else {
    ++Silent_Waits;
  }
  return Wait_End::Timed_Out;
}

void TMBusScanDecode::Send_Command(const QByteArray& bytes, uint16_t port, std::optional<Polled_Meter> polled,
                                   std::string_view confirmation, bool meter_wait, Answer_Test expected) {
  {
    std::lock_guard lock(answer_lock_);
    polled_ = polled;
    confirmation_ = confirmation;
    meter_wait_ = meter_wait;
    expected_ = expected;
    broadcast_ = meter_wait && mbus_frame::Address_Of(bytes) == 255;
    slot_worth_ = Worth::Noise;
    garbled_held_ = false;
    Answer_Arrived.store(false, std::memory_order_release);
  }
  Link().Send(bytes, port);
  Start_Send = clock_->Ticks();
}

void TMBusScanDecode::Send_Command(std::string_view text, uint16_t port, std::string_view confirmation) {
  Send_Command(QByteArray(text.data(), static_cast<qsizetype>(text.size())), port, std::nullopt, confirmation);
}

void TMBusScanDecode::Pause_Then_Send(int pause_ms, const QByteArray& bytes, std::optional<Polled_Meter> polled) {
  sleeper_->Sleep(pause_ms);
  if (FExit.load()) return;
  Send_Command(bytes, Gateway_Command_Port, polled, {}, true);
}

bool TMBusScanDecode::TimeOut_Expired() {
  const uint32_t now = clock_->Ticks();
  if (now < Start_Send) return true;  // the counter wrapped
  return now - Start_Send > static_cast<uint32_t>(std::max<int32_t>(TimeOut_Calc, 0));
}
