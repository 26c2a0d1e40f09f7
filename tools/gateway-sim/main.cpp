// gateway-sim: a stand-in for the M-Bus gateway on the local machine, for tests and
// for trying the configurator without hardware.
//
//   gateway-sim --port <n> [--meters <file>] [--bind <address>] [--delay <ms>]
//               [--analyzer-answer <text>] [--radio telit|radiocrafts] [--verbose]
//               [--wmbus-frames <file>] [--frame-interval <ms>] [--exit-at <address>]
//               [--noise-after-telegram spoiled,empty,cut]
//               [--noise-kind garbled|e5|other-meter|cut-no-slave] [--noise-before-answer]
//               [--noise-after-answer] [--noise-on snd-nke,reset,select,req-ud2,radio]
//               [--noise-rate <n>] [--line-unanswered]
//
// Prints "port <n>" (the bound port; --port 0 picks a free one) as its first line on
// standard output, then answers the gateway protocol of scan/gateway_commands.h until
// it is terminated. It binds to 127.0.0.1 unless --bind says otherwise. The meters on
// its M-Bus line come from the file given with --meters (format in meter_script.h).
// --delay slows every answer down; --analyzer-answer replaces the confirmation of the
// analyzer mode (to play a gateway that refuses it). In configuration mode the radio
// module of --radio answers (radio_module_sim.h); while it receives, the datagrams of
// --wmbus-frames are sent to the scan in turn, one every --frame-interval ms (200).
// --noise-after-telegram plays a gateway that passes line noise on: after each meter
// telegram it sends, in the order listed, a copy with its checksum spoiled, an empty
// datagram, or the telegram's first half.
// --noise-before-answer sends one noise datagram before each answer from the M-Bus
// line (a telegram, E5, a collision, NO_SLAVE) or from the radio module, so that it comes
// first however slow the meter is; --noise-after-answer sends one right after it;
// --noise-on names the answers that get them (the frames answered: snd-nke, reset,
// select, req-ud2; radio: the radio module's answers), all of them unless given;
// --noise-rate sends n a second to the scan while the analyzer or the configuration mode is on.
// Their noise is --noise-kind: a long frame with a spoiled checksum (garbled, the
// default), a single E5, the valid telegram of a meter on no line (other-meter: address
// 251, identification 87654321) or "NO_SLAVE" without its LF CR (cut-no-slave).
// --line-unanswered passes on nothing of the M-Bus line, not even NO_SLAVE: a broken line
// where only the noise of --noise-before-answer comes back.
// --exit-at ends the simulator, unanswered, at the first short frame to that
// primary address: a gateway lost at a known point of a scan, however fast the
// scan runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mbus_line.h"
#include "meter_script.h"
#include "radio_module_sim.h"
#include "scan/engine/gateway_commands.h"
#include "scan/wireless/radio_module_commands.h"

namespace {

struct Options {
  int port = 0;
  std::string bind = "127.0.0.1";
  std::string meters_file;
  int delay_ms = 0;
  bool analyzer_answer_set = false;
  std::string analyzer_answer;
  bool radiocrafts = false;
  bool verbose = false;
  std::string wmbus_frames_file;
  int frame_interval_ms = 200;
  std::vector<std::string> noise_after_telegram;  // "spoiled", "empty", "cut"
  std::string noise_kind = "garbled";
  bool noise_before_answer = false;
  bool noise_after_answer = false;
  bool line_unanswered = false;
  std::vector<std::string> noise_on = {"snd-nke", "reset", "select", "req-ud2", "radio"};
  double noise_rate = 0;  // datagrams a second
  int exit_at = -1;
};

constexpr const char* kUsage =
    "usage: gateway-sim --port <n> [--meters <file>] [--bind <address>] [--delay <ms>]\n"
    "                   [--analyzer-answer <text>] [--radio telit|radiocrafts] [--verbose]\n"
    "                   [--wmbus-frames <file>] [--frame-interval <ms>] [--exit-at <address>]\n"
    "                   [--noise-after-telegram spoiled,empty,cut]\n"
    "                   [--noise-kind garbled|e5|other-meter|cut-no-slave] [--noise-before-answer]\n"
    "                   [--noise-after-answer] [--noise-on snd-nke,reset,select,req-ud2,radio]\n"
    "                   [--noise-rate <n>] [--line-unanswered]\n"
    "\n"
    "Wired scan: gateway-sim --port 10000 --meters tools/gateway-sim/sample-meters.txt\n"
    "  and give the scan window the address 127.0.0.1.\n"
    "Wireless scan on the same machine: the scan uses the port typed in its window both at\n"
    "  the gateway and locally, and binds it only on the address that routes to the gateway.\n"
    "  Bind the simulator to another loopback address, which routes from 127.0.0.1:\n"
    "    gateway-sim --bind 127.0.0.2 --port 5020 --wmbus-frames tools/gateway-sim/sample-wmbus-frames.txt\n"
    "  and give the scan window the address 127.0.0.2 and the port 5020 (a port below 1024\n"
    "  needs the right to bind it on both sides).\n";

int Usage(const char* why) {
  std::cerr << "gateway-sim: " << why << "\n" << kUsage;
  return 2;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// A comma-separated list of words, each one of `known`; false on an unknown one or none.
bool Parse_List(const std::string& list, const std::vector<std::string>& known, std::vector<std::string>& words) {
  words.clear();
  std::stringstream in(list);
  std::string word;
  while (std::getline(in, word, ',')) {
    if (std::find(known.begin(), known.end(), word) == known.end()) return false;
    words.push_back(word);
  }
  return !words.empty();
}

// What a noisy gateway sends after a meter's telegram.
std::string Noise_After(const std::string& telegram, const std::string& kind) {
  if (kind == "empty") return {};
  if (kind == "cut") return telegram.substr(0, telegram.size() / 2);
  std::string spoiled = telegram;
  spoiled[spoiled.size() - 2] = static_cast<char>(spoiled[spoiled.size() - 2] ^ 0x5A);
  return spoiled;
}

// The noise of --noise-before-answer, --noise-after-answer and --noise-rate (--noise-kind).
std::string Line_Noise(const std::string& kind) {
  if (kind == "e5") return "\xE5";
  if (kind == "cut-no-slave") return "NO_SLAVE";
  // The telegram of a meter at address 251, which no scan polls, identification 87654321.
  std::string telegram(
      "\x68\x15\x15\x68\x08\xFB\x72\x21\x43\x65\x87\x24\x40\x01\x07\x55\x00\x00\x00"
      "\x04\x13\x39\x30\x00\x00\x00\x16",
      27);
  uint8_t sum = 0;
  for (size_t i = 4; i + 2 < telegram.size(); ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(telegram[i]));
  telegram[telegram.size() - 2] = static_cast<char>(kind == "other-meter" ? sum : sum ^ 0x5A);
  return telegram;
}

// Which frame of --noise-on a datagram to the M-Bus line is; empty for none.
std::string Frame_Name(const std::string& in) {
  const auto at = [&](size_t i) { return static_cast<uint8_t>(in[i]); };
  if (in.size() == 5 && at(0) == 0x10) return at(1) == 0x40 ? "snd-nke" : (at(1) & 0xDF) == 0x5B ? "req-ud2" : "";
  if (in.size() >= 9 && at(0) == 0x68) return at(6) == 0x50 ? "reset" : at(6) == 0x52 ? "select" : "";
  return {};
}

bool Is_Telegram(const std::string& answer) {
  return answer.size() > 21 && static_cast<uint8_t>(answer[0]) == 0x68 && static_cast<uint8_t>(answer[3]) == 0x68;
}

class Gateway {
 public:
  Gateway(const Options& options, gateway_sim::MBus_Line line, gateway_sim::Radio_Module_Sim& radio)
      : options_(options), line_(std::move(line)), radio_(radio) {}

  // The answer to one datagram; `answer` empty means none is sent.
  void Handle(const std::string& in, std::string& answer, int& delay_ms) {
    delay_ms = options_.delay_ms;
    answer.clear();
    from_line_ = false;
    from_radio_ = false;
    if (in == gateway::kEnable_Analyzer_Mode) {
      analyzer_ = true;
      answer = options_.analyzer_answer_set ? options_.analyzer_answer : std::string(gateway::kAnalyzer_Mode_Enabled);
    } else if (in.size() == 17 && in.compare(0, gateway::kSet_MBus_Line.size(), gateway::kSet_MBus_Line) == 0 &&
               in[15] == ',') {
      answer = gateway::kDone;
    } else if (in == gateway::kDisable_Analyzer_Mode) {
      analyzer_ = false;
      answer = gateway::kAnalyzer_Mode_Disabled;
    } else if (in == gateway::kEnable_Configuration_Mode) {
      configuration_ = true;
      answer = gateway::kConfiguration_Mode_Enabled;
    } else if (in == gateway::kType_Radio_Module) {
      answer = options_.radiocrafts ? gateway::kRadio_Radiocrafts : gateway::kRadio_Telit;
    } else if (in == gateway::kDisable_Configuration_Mode) {
      configuration_ = false;
      radio_.Reset();
      answer = gateway::kConfiguration_Mode_Disabled;
    } else if (analyzer_ && Short_Frame_To(in, options_.exit_at)) {
      exiting_ = true;
    } else if (analyzer_) {
      const auto line_answer = line_.Handle_Frame(in);
      answer = line_answer.bytes.empty() ? std::string(gateway::kNo_Slave) : line_answer.bytes;
      delay_ms += line_answer.delay_ms;
      from_line_ = true;
    } else if (configuration_) {
      answer = radio_.Handle(in);
      from_radio_ = true;
    }
  }

  // The datagram asked for the end (--exit-at): nothing more is answered.
  bool Exiting() const { return exiting_; }
  // The last answer came from the M-Bus line (not from the gateway itself).
  bool From_Line() const { return from_line_; }
  // The last answer came from the radio module.
  bool From_Radio() const { return from_radio_; }
  // The analyzer or the configuration mode is on: the M-Bus line or the radio module's
  // line is passed on, and its noise with it.
  bool Passing_A_Line() const { return analyzer_ || configuration_; }

 private:
  static bool Short_Frame_To(const std::string& in, int address) {
    return address >= 0 && in.size() == 5 && static_cast<uint8_t>(in[0]) == 0x10 &&
           static_cast<uint8_t>(in[4]) == 0x16 && static_cast<uint8_t>(in[2]) == address;
  }

  const Options& options_;
  gateway_sim::MBus_Line line_;
  gateway_sim::Radio_Module_Sim& radio_;
  bool analyzer_ = false;
  bool configuration_ = false;
  bool exiting_ = false;
  bool from_line_ = false;
  bool from_radio_ = false;
};

// Sends --noise-rate datagrams a second to the scan that spoke last, from the gateway's
// own socket, while the analyzer or the configuration mode is on.
class Noise_Sender {
 public:
  Noise_Sender(int sock, double rate, const std::string& kind) : sock_(sock), rate_(rate), noise_(Line_Noise(kind)) {
    if (rate_ > 0) thread_ = std::thread([this] { Run(); });
  }
  ~Noise_Sender() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  void Set_Peer(const sockaddr_in& peer, socklen_t length, bool passing_a_line) {
    std::lock_guard lock(lock_);
    peer_ = peer;
    peer_length_ = length;
    passing_a_line_ = passing_a_line;
  }

 private:
  void Run() {
    const auto period = std::chrono::duration<double>(1.0 / rate_);
    auto next = std::chrono::steady_clock::now();
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
    while (!done_) {
      next += step;
      std::this_thread::sleep_until(next);
      // Woken late (a busy machine), it goes on from now instead of sending the datagrams
      // it missed in one burst: the rate asked for is never passed.
      if (const auto now = std::chrono::steady_clock::now(); now > next + step) next = now;
      std::lock_guard lock(lock_);
      if (passing_a_line_ && peer_length_ > 0)
        sendto(sock_, noise_.data(), noise_.size(), 0, reinterpret_cast<const sockaddr*>(&peer_), peer_length_);
    }
  }
  const int sock_;
  const double rate_;
  const std::string noise_;
  std::mutex lock_;
  sockaddr_in peer_{};
  socklen_t peer_length_ = 0;
  bool passing_a_line_ = false;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool port_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (arg == "--noise-before-answer") {
      options.noise_before_answer = true;
      continue;
    }
    if (arg == "--noise-after-answer") {
      options.noise_after_answer = true;
      continue;
    }
    if (arg == "--line-unanswered") {
      options.line_unanswered = true;
      continue;
    }
    // Asked for, the usage is an answer, not an error.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if ((v = value()) == nullptr) return Usage(("missing value for " + arg).c_str());
    try {
      if (arg == "--port") {
        options.port = std::stoi(v);
        port_given = true;
      } else if (arg == "--meters") {
        options.meters_file = v;
      } else if (arg == "--bind") {
        options.bind = v;
      } else if (arg == "--delay") {
        options.delay_ms = std::stoi(v);
      } else if (arg == "--analyzer-answer") {
        options.analyzer_answer = v;
        options.analyzer_answer_set = true;
      } else if (arg == "--wmbus-frames") {
        options.wmbus_frames_file = v;
      } else if (arg == "--frame-interval") {
        options.frame_interval_ms = std::stoi(v);
      } else if (arg == "--noise-after-telegram") {
        if (!Parse_List(v, {"spoiled", "empty", "cut"}, options.noise_after_telegram))
          return Usage("--noise-after-telegram takes a list of spoiled, empty and cut");
      } else if (arg == "--noise-kind") {
        options.noise_kind = v;
        if (options.noise_kind != "garbled" && options.noise_kind != "e5" && options.noise_kind != "other-meter" &&
            options.noise_kind != "cut-no-slave")
          return Usage("--noise-kind takes garbled, e5, other-meter or cut-no-slave");
      } else if (arg == "--noise-on") {
        if (!Parse_List(v, {"snd-nke", "reset", "select", "req-ud2", "radio"}, options.noise_on))
          return Usage("--noise-on takes a list of snd-nke, reset, select, req-ud2 and radio");
      } else if (arg == "--noise-rate") {
        options.noise_rate = std::stod(v);
        if (!(options.noise_rate > 0 && options.noise_rate <= 100000))
          return Usage("--noise-rate takes a number of datagrams a second, above 0 and at most 100000");
      } else if (arg == "--exit-at") {
        options.exit_at = std::stoi(v);
      } else if (arg == "--radio") {
        options.radiocrafts = std::string(v) == "radiocrafts";
      } else {
        return Usage(("unknown option " + arg).c_str());
      }
    } catch (...) {
      return Usage(("bad number for " + arg).c_str());
    }
  }
  if (!port_given || options.port < 0 || options.port > 65535) return Usage("--port <0..65535> is required");

  std::vector<gateway_sim::Scripted_Meter> meters;
  if (!options.meters_file.empty()) {
    std::ifstream file(options.meters_file);
    if (!file) return Usage(("cannot read " + options.meters_file).c_str());
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto parsed = gateway_sim::Parse_Meters(text.str(), error);
    if (!parsed) return Usage((options.meters_file + ", " + error).c_str());
    meters = std::move(*parsed);
  }

  std::vector<std::string> radio_frames;
  if (!options.wmbus_frames_file.empty()) {
    std::ifstream file(options.wmbus_frames_file);
    if (!file) return Usage(("cannot read " + options.wmbus_frames_file).c_str());
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto parsed = gateway_sim::Parse_Wireless_Frames(text.str(), error);
    if (!parsed) return Usage((options.wmbus_frames_file + ", " + error).c_str());
    radio_frames = std::move(*parsed);
  }
  if (options.frame_interval_ms < 1) return Usage("--frame-interval must be at least 1");
  if (options.delay_ms < 0) return Usage("--delay must not be negative");
  if (options.exit_at > 250) return Usage("--exit-at must be a primary address 0..250");
  gateway_sim::Radio_Module_Sim radio(options.radiocrafts, std::move(radio_frames));

  const int sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(options.port));
  if (sock < 0 || inet_pton(AF_INET, options.bind.c_str(), &address.sin_addr) != 1 ||
      bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::cerr << "gateway-sim: cannot bind " << options.bind << ":" << options.port << ": " << std::strerror(errno)
              << "\n";
    return 1;
  }
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  std::cout << "port " << ntohs(address.sin_port) << std::endl;

  Gateway gateway_state(options, gateway_sim::MBus_Line(std::move(meters)), radio);
  Noise_Sender noise_sender(sock, options.noise_rate, options.noise_kind);
  const std::string answer_noise = Line_Noise(options.noise_kind);
  std::string answer;
  char buffer[8192];
  // The scan that last spoke to the gateway: where received radio frames go.
  sockaddr_in last_peer{};
  socklen_t last_peer_length = 0;
  for (;;) {
    // While the module receives, a frame goes out whenever no datagram came for one interval.
    pollfd wait{sock, POLLIN, 0};
    const int ready = poll(&wait, 1, radio.Receiving() ? options.frame_interval_ms : -1);
    if (ready == 0) {
      const std::string frame = radio.Next_Frame();
      if (!frame.empty() && last_peer_length > 0) {
        if (options.verbose) std::cerr << "~> " << Hex(frame) << "\n";
        sendto(sock, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&last_peer), last_peer_length);
      }
      continue;
    }
    sockaddr_in peer{};
    socklen_t peer_length = sizeof peer;
    // MSG_TRUNC gives the datagram's real length: a longer one is cut, and said so.
    ssize_t n = recvfrom(sock, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&peer), &peer_length);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::cerr << "gateway-sim: receive failed: " << std::strerror(errno) << "\n";
      return 1;
    }
    if (static_cast<size_t>(n) > sizeof buffer) {
      std::cerr << "gateway-sim: a datagram of " << n << " bytes was cut to its first " << sizeof buffer << " bytes\n";
      n = static_cast<ssize_t>(sizeof buffer);
    }
    last_peer = peer;
    last_peer_length = peer_length;
    const std::string in(buffer, static_cast<size_t>(n));
    int delay_ms = 0;
    gateway_state.Handle(in, answer, delay_ms);
    noise_sender.Set_Peer(peer, peer_length, gateway_state.Passing_A_Line());
    if (options.verbose) std::cerr << "<- " << Hex(in) << "\n-> " << Hex(answer) << "\n";
    if (gateway_state.Exiting()) {
      close(sock);
      return 0;
    }
    if (answer.empty()) continue;
    const std::string noisy_name = gateway_state.From_Line()    ? Frame_Name(in)
                                   : gateway_state.From_Radio() ? "radio"
                                                                : "";
    const bool noisy = !noisy_name.empty() && std::find(options.noise_on.begin(), options.noise_on.end(), noisy_name) !=
                                                  options.noise_on.end();
    const auto send_noise = [&] {
      if (options.verbose) std::cerr << "-> (noise) " << Hex(answer_noise) << "\n";
      sendto(sock, answer_noise.data(), answer_noise.size(), 0, reinterpret_cast<sockaddr*>(&peer), peer_length);
    };
    if (noisy && options.noise_before_answer) send_noise();
    if (options.line_unanswered && gateway_state.From_Line()) continue;
    if (delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    sendto(sock, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&peer), peer_length);
    if (noisy && options.noise_after_answer) send_noise();
    if (!Is_Telegram(answer)) continue;
    for (const std::string& kind : options.noise_after_telegram) {
      const std::string noise = Noise_After(answer, kind);
      if (options.verbose) std::cerr << "-> (noise) " << Hex(noise) << "\n";
      sendto(sock, noise.data(), noise.size(), 0, reinterpret_cast<sockaddr*>(&peer), peer_length);
    }
  }
}
