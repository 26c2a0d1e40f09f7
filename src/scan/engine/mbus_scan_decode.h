#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "scan/decode/mbus_type.h"
#include "scan/decode/slave_lists.h"
#include "scan/decode/telegram_decoder.h"
#include "scan/engine/gateway_commands.h"
#include "scan/engine/gateway_link.h"
#include "scan/engine/run_event.h"
#include "scan/engine/scan_clock.h"
#include "scan/engine/wait_end.h"
#include "scan/wireless/radio_module.h"
#include "scan/wireless/wireless_frame_decoder.h"
#include "scan/wireless/wireless_scan_host.h"
#include "scan/wireless/wireless_scan_machine.h"

enum TScanType { saPrimaryAddress, saSecondaryAddress };

// Why the last scan ended. A scan that lost its gateway keeps what it found so far,
// which may not be the whole network; so does a secondary search that noise on the
// line cut short (Too_Noisy, Error_Text says why).
enum class Scan_End { None, Finished, Stopped, Aborted, Gateway_Lost, Failed, Too_Noisy };
enum TSelectHard { shEthernet, shSerial };

// Wired progress: (Event, Value, Found, Kind). Event 1 a scan began (Kind 1 primary,
// 2 secondary); 2 one result (Kind 1: Value the primary address, Found 1/0; Kind 2:
// Value the identification number's BCD digits read as hexadecimal, Found 1);
// 3 the scan ended; 4 the gateway stopped answering (Kind as for event 1); 5 several
// meters answered at once, so none of them was read (Found 0): Kind 1 at the primary
// address Value, which this event reports in place of event 2; Kind 2 to one
// identification number (Value as for event 2). Runs on the scan thread.
using TNotify_Slave_List = std::function<void(int32_t Event, int32_t Value, int32_t Found, int32_t Kind)>;

// What the engine runs on. Every part left empty gets the real one: the UDP socket,
// the serial port, the monotonic tick counter and an interruptible sleep.
struct Scan_Platform {
  std::unique_ptr<Gateway_Link> udp;
  std::unique_ptr<Gateway_Link> serial;
  std::shared_ptr<Tick_Source> clock;
  std::shared_ptr<Sleeper> sleeper;
  // False: no scan thread; the caller drives the machine with Run_Step (tests).
  bool start_thread = true;
  // The gateway's UDP command port; tests point it at a simulator's ephemeral port.
  uint16_t gateway_command_port = gateway::kGateway_Command_Port;
  // The gateway's port of the wireless scan; 0: the port typed for the scan, which is the
  // local one as well. Tests point it at a simulator, which cannot share the local port.
  uint16_t gateway_wireless_port = 0;
};

// The scan engine: a thread that drives the gateway through a scan one step at a time
// and owns the links to it. The scan window starts and stops scans and reads the state
// flags; the thread runs steps only while the run event is set (the window is shown).
//
// Threads: the window's thread calls the public operations; the scan thread runs the
// steps; the link's receive thread delivers answers through UDP_Read. An answer is
// copied and flagged under one lock, so the scan thread reads a whole datagram.
// Both meter lists are changed only under List_Lock().
class TMBusScanDecode : private Wireless_Scan_Host {
 public:
  static constexpr size_t kAns_Array_Size = 2051;
  static constexpr int kLoop_Step_Ms = 40;
  static constexpr int kLoop_Idle_Ms = 10;
  // Waits in a row that ended by their time-out without any datagram from the gateway,
  // after which the gateway counts as lost until it answers again. A working gateway
  // answers every frame (a missing meter with "NO_SLAVE"), so silence means the gateway
  // or the way to it is gone.
  static constexpr int32_t kLost_After_Silent_Waits = 5;
  // Collisions in a row (with no meter read between them, nor a number that several meters
  // share) after which the secondary search gives up. On the way down to the next meter,
  // meters that share digits collide at most once a level, seven times; more come only from
  // noise that answers the selects. A collision at the last digit, on a line that has given
  // definite answers, is meters sharing a number and does not count.
  static constexpr int32_t kMost_Collisions_In_A_Row = 24;
  // Identification numbers that several meters answered to, after which the secondary search
  // gives up. A line carries at most 250 meters, so at most 125 numbers can be shared; more
  // are noise that answers the selects.
  static constexpr size_t kMost_Shared_Numbers = 125;

  TMBusScanDecode(TList_Slave_MBus& wired_list, TList_Slave_wMBus& wireless_list, Scan_Platform platform = {});
  // Stops the scan and receive threads and joins them; ends promptly even mid-scan.
  ~TMBusScanDecode() override;
  TMBusScanDecode(const TMBusScanDecode&) = delete;
  TMBusScanDecode& operator=(const TMBusScanDecode&) = delete;

  // Starts a wired scan; false while one runs. Link errors reach the caller as
  // Gateway_Link_Error or ECommError, and no scan is then running. IP_COM is the
  // gateway's IPv4 address, or the serial device path for shSerial.
  bool Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString& IP_COM, int32_t Baud, int32_t Par, bool AppReset,
                  bool SNDNKE, int32_t CutAfter, bool FixCField, uint8_t FixCFieldValue, bool RemoteTimeout,
                  TNotify_Slave_List Proc_Slave_List);
  // Starts a wireless scan on UDP port Port (the gateway's and the local one); false while
  // a scan runs. Proc_Wireless runs on the receive thread for every frame decoded.
  bool Start_Scan_Wireless(TSelectHard SelHard, const QString& IP_COM, uint16_t Port, int32_t wMBus_Mode,
                           int32_t wMBus_Radio_Channel, bool RemoteTimeout, TNotify_Wireless_Slave Proc_Wireless,
                           bool FromDLL);
  // Registers a meter's key in the radio module while the wireless scan receives.
  bool Insert_Wireless_Key(int32_t Index, const std::array<uint8_t, 16>& Key);
  void Stop_Scan() { FStopScan.store(true); }
  void Abort_Scan() { FAbortScan.store(true); }

  bool InScan() const { return FInScan.load(); }
  void Set_InScan(bool value) { FInScan.store(value); }
  int32_t Result() const { return FResult.load(); }
  bool StopScan() const { return FStopScan.load(); }
  bool AbortScan() const { return FAbortScan.load(); }
  void Set_AbortScan(bool value) { FAbortScan.store(value); }
  bool Exit() const { return FExit.load(); }
  // Why the last scan ended; None before the first end and while a scan runs.
  Scan_End End_Reason() const { return end_reason_.load(); }
  // Why the last scan failed (Result 2): the link's error, or the gateway's answer that
  // was not the one expected, or its silence. Never empty after a failed scan, nor after
  // one that ended as Too_Noisy.
  QString Error_Text() const;
  // Answers dropped as noise since the scan began: valid telegrams of a meter that was not
  // the one polled (stray or forged datagrams, or answers that came too late), whatever
  // came after the answer a wait expects before the next send, and garbled datagrams (E5
  // after a REQ_UD2 among them) that a definite answer of the same wait replaced.
  int32_t Noise_Count() const { return noise_count_.load(); }
  // The identification numbers (eight digits) that several meters answered to in the last
  // secondary search, in search order: no select can single those meters out, so none of
  // them was read. Named only on a line that also gave definite answers; on one that never
  // did, such answers were noise.
  std::vector<QString> Shared_Numbers() const;
  // The primary addresses at which several meters answered in the last primary scan, in
  // scan order: their answers collided, so none of those meters was read. Named only on a
  // line that also gave definite answers (NO_SLAVE or a telegram).
  std::vector<int32_t> Shared_Addresses() const;

  // Set while the scan window is shown; reset freezes the loop.
  Run_Event& Event_Run() { return event_run_; }
  std::mutex& List_Lock() { return list_lock_; }

  // When not empty at the end of a scan, the scan report is written to this path.
  void Set_SaveXMLFile(const QString& path);

  // One step of the running machine (the thread calls it every pass while scanning).
  void Run_Step();
  int32_t Step_Scan() const { return Step_Scan_.load(); }
  // The receive thread's handler, public so that links and tests can deliver datagrams.
  void UDP_Read(const uint8_t* data, size_t length);
  bool TimeOut_Expired();

 private:
  void Execute();
  void Scan_Decode();

  // What the wireless machine uses of the engine.
  void Send_Wireless(const QByteArray& bytes, Answer_Test expected) override {
    Send_Command(bytes, Gateway_Wireless_Port != 0 ? Gateway_Wireless_Port : Port_Wireless, std::nullopt, {}, false,
                 expected);
  }
  // The wired scan's look at a wait; once the time-out has ended, the garbled datagram the
  // wait held is its answer.
  Wait_End Look_At_Wireless_Wait(QByteArray& answer) override {
    const Wait_End wait = Look_At_Wait(answer);
    return wait == Wait_End::Timed_Out && Take_Garbled(answer) ? Wait_End::Answered : wait;
  }
  void Set_TimeOut(int32_t ms) override { TimeOut_Calc = ms; }
  void Set_Result(int32_t result) override;
  bool Stop_Requested() override { return FStopScan.load() || FAbortScan.load(); }
  // The machine takes the requests as it begins its end: what it takes names
  // the end, also a request made after this step's own look at them.
  void Clear_Stop_Requests() override {
    const bool stop = FStopScan.exchange(false);
    if (FAbortScan.exchange(false))
      Ended_By_Abort = true;
    else if (stop)
      Ended_By_Stop = true;
  }
  void Set_Receive_Message(bool receiving) override { Wireless_Receive_Message.store(receiving); }
  bool Serial() override { return Select_Hardware == shSerial; }
  void Finish_Scan() override { End_Scan(); }
  void Gateway_Silent_At_End() override { Gateway_Lost = true; }

  // The meter a REQ_UD2 asks for: its primary address, or (address 253, the selected
  // meter) the search pattern of the select, -1 a wildcard digit.
  struct Polled_Meter {
    int32_t primary = -1;
    std::array<int32_t, 8> digits{-1, -1, -1, -1, -1, -1, -1, -1};
  };
  static bool Is_Answer_Of(const Polled_Meter& meter, const uint8_t* data, size_t length);

  // What a datagram is worth to the wait of the last send. Definite: NO_SLAVE after any
  // meter frame, E5 after one that E5 answers (SND_NKE, application reset, select), the
  // gateway's confirmation after its command, the expected answer of a wireless wait.
  // Telegram: the polled meter's after a REQ_UD2. Noise: a valid telegram that is not.
  enum class Worth { Noise, Garbled, Definite, Telegram };
  Worth Judge(const uint8_t* data, size_t length) const;
  bool Takes_Slot(const uint8_t* data, size_t length);

  void Send_Command(const QByteArray& bytes, uint16_t port, std::optional<Polled_Meter> polled = std::nullopt,
                    std::string_view confirmation = {}, bool meter_wait = false, Answer_Test expected = nullptr);
  void Send_Command(std::string_view text, uint16_t port, std::string_view confirmation = {});
  void Pause_Then_Send(int pause_ms, const QByteArray& bytes, std::optional<Polled_Meter> polled = std::nullopt);
  void Set_Error_Text(const QString& text);
  void Gateway_Failed(const QString& command, const QByteArray& answer, bool answered);
  bool Take_Answer(QByteArray& answer);
  // After a wait timed out: the garbled datagram it held, if any.
  bool Take_Garbled(QByteArray& answer);
  // One look at the wait of the last send in the wired scan (wait_end.h). A wait that timed
  // out in silence is counted.
  Wait_End Look_At_Wait(QByteArray& answer);
  // The secondary search met a collision; false when that was one too many since the last
  // meter read (the scan then ends as Too_Noisy).
  bool Collision_Bearable();
  // Several meters answered to all eight digits of the pattern (a collision at the last level,
  // or a garbled reply of the meter selected there); false when the search ends on it.
  bool Shared_Number_Bearable();
  // The line gave a definite answer during the search (NO_SLAVE, or a meter read).
  void Line_Answers();
  // One look at a wait no meter needs to answer (a reset, SND_NKE): true once it was
  // answered or timed out. The gateway's NO_SLAVE there is Line_Answers.
  bool Line_Wait_Ended(QByteArray& answer);
  // The REQ_UD2 of a primary address ended with no telegram: reports the address as one
  // where several meters answered (a garbled answer on a line that answers), else as empty.
  void Primary_Unread();
  // Reports the shared numbers not reported yet.
  void Name_Shared_Numbers();
  // After a run of silent waits: reports, once, that the gateway stopped answering.
  void Gateway_Silent();
  Scan_End Reason_Of_End() const;
  void Reset_End_Reason();
  void Notify(int32_t event, int32_t value, int32_t found, int32_t kind);
  void Fail_Scan(const QString& reason);
  void End_Scan();
  Gateway_Link& Link();
  int32_t Frame_TimeOut(int32_t bits) const;
  uint8_t REQ_UD2_C_Field() const;
  uint8_t Control_C_Field() const;
  bool Read_Telegram(const QByteArray& answer);
  int32_t Last_Secondary_Value();

  // State flags shared with the window's thread.
  std::atomic<bool> FExit{false};
  std::atomic<bool> FInScan{false};
  std::atomic<int32_t> FResult{-1};
  std::atomic<bool> FStopScan{false};
  std::atomic<bool> FAbortScan{false};

  // Settings of the running scan (written by Start_Scan under step_lock_).
  TRadioModule RadioModule = rmTelit;
  TScanType ScanType = saPrimaryAddress;
  TSelectHard Select_Hardware = shEthernet;
  QString IP_Address;
  QString ComPort;
  int32_t Baudrate = 2400;
  int32_t Parity = 1;
  bool App_Reset = false;
  bool SND_NKE = false;
  int32_t Cut_After = 0;
  bool Fix_C_Field = false;
  uint8_t Fix_C_Field_Value = 0;
  std::atomic<int32_t> Step_Scan_{0};  // read by tests and the window while the thread runs

  // Answer hand-over from the receive thread.
  std::atomic<bool> Answer_Arrived{false};
  std::mutex answer_lock_;
  std::array<uint8_t, kAns_Array_Size> Ans_Array{};
  int32_t Ans_Len = 0;
  // What settles the wait of the last send (under answer_lock_): what the wait expects (the
  // polled meter's telegram or NO_SLAVE after a REQ_UD2, E5 or NO_SLAVE after another meter
  // frame, the confirmation after a gateway command, a wireless wait's answer) takes the slot
  // at once, the better one when two come; anything else is only held, and settles the wait
  // when its time-out ends with nothing better.
  std::optional<Polled_Meter> polled_;
  std::string_view confirmation_;
  bool meter_wait_ = false;
  Answer_Test expected_ = nullptr;   // of a wireless wait
  bool broadcast_ = false;           // the last meter frame went to address 255, which no meter answers
  Worth slot_worth_ = Worth::Noise;  // Noise: the slot is empty
  QByteArray garbled_;
  bool garbled_held_ = false;
  std::atomic<int32_t> noise_count_{0};

  int32_t TimeOut_Calc = 0;
  uint32_t Start_Send = 0;
  int32_t ID_Dev_Primary = -1;
  bool ID_Dev_Found = false;
  int32_t Num_Frame_Read = 0;
  std::array<int32_t, 8> Index{-1, -1, -1, -1, -1, -1, -1, -1};  // Index_A .. Index_H
  int32_t Index_Device = -1;
  int32_t Sec_Add_Next_Step = 108;
  int32_t Collisions_In_A_Row = 0;
  bool Line_Answered = false;              // in this search
  std::vector<QString> shared_numbers_;    // under text_lock_
  std::vector<int32_t> shared_addresses_;  // under text_lock_
  size_t shared_named_ = 0;                // under text_lock_: how many of them are reported
  int32_t Count_Disable_Analyzer = 0;
  // Why this scan is ending: set on the scan thread, read by End_Scan.
  int32_t Silent_Waits = 0;
  bool Disable_Answered = false;
  bool Silence_Reported = false;  // since the gateway's last answer
  bool Gateway_Lost = false;      // the closing command went unanswered
  bool Ended_By_Stop = false;
  bool Ended_By_Abort = false;
  bool Ended_By_Noise = false;
  std::atomic<Scan_End> end_reason_{Scan_End::None};
  uint16_t Port_Wireless = 0;  // local port of the last wireless scan: the link's binding
  // Seams of the wireless scan: while the radio module receives, datagrams are radio frames.
  std::atomic<bool> Wireless_Receive_Message{false};
  std::atomic<TMBusType> MBusType{mtWired};
  bool Enable_Send_In_Last_Step = false;
  uint32_t Type_To_Send_In_Last_Step = 0;
  int32_t Add_TimeOut = 0;
  TNotify_Slave_List Update_Slave_List;
  QString SaveXMLFile;
  QString error_text_;
  mutable std::mutex text_lock_;  // error_text_, SaveXMLFile and the shared numbers

  const uint16_t Gateway_Command_Port;
  uint16_t Gateway_Wireless_Port = 0;  // set once by the constructor
  TList_Slave_MBus& wired_list_;
  TList_Slave_wMBus& wireless_list_;
  Telegram_Decoder decoder_;
  std::mutex list_lock_;
  std::mutex step_lock_;  // one step, or Start_Scan, at a time
  Wireless_Frame_Decoder wireless_decoder_{wireless_list_, list_lock_};
  Wireless_Scan_Machine wireless_machine_{*this, wireless_list_, list_lock_};

  std::unique_ptr<Gateway_Link> udp_;
  std::unique_ptr<Gateway_Link> serial_;
  std::shared_ptr<Tick_Source> clock_;
  std::shared_ptr<Sleeper> sleeper_;
  Run_Event event_run_;
  std::thread thread_;
};
