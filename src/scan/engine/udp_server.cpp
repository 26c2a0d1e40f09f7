/*
 * Exchanges datagrams with one IPv4 peer. Activation builds the socket and a wake eventfd, stores
 * them and starts the receive thread, which hands datagrams from the peer to the receiver. Sending
 * runs on the caller's thread and tells the receive thread the expected answer port through an
 * atomic. The receiver is read without a lock, so it has to be set before activation. Deactivation
 * wakes the thread, joins it and only then closes both descriptors.
 */
#include "scan/engine/udp_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

Gateway_Link_Error Error(const QString& what, int error) {
  return Gateway_Link_Error((what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))).toStdString());
}

// The local address the system sends from to reach `peer`, found by connecting a
// datagram socket (nothing is sent); any address when there is no route. Binding
// only that address leaves the port free on the others, so a gateway simulator on
// another loopback address (127.0.0.2) can own the same port on this machine.
in_addr Route_Source(const sockaddr_in& peer) {
  in_addr any{};
  any.s_addr = htonl(INADDR_ANY);
  const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return any;
  sockaddr_in to = peer;
  to.sin_port = htons(9);  // any port: connect only picks the route
  sockaddr_in from{};
  socklen_t length = sizeof from;
  // Once connected, the socket's own name holds the source address the kernel chose for the route.
  const bool routed = connect(probe, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
                      getsockname(probe, reinterpret_cast<sockaddr*>(&from), &length) == 0 &&
                      from.sin_addr.s_addr != htonl(INADDR_ANY);
  close(probe);
  return routed ? from.sin_addr : any;
}

}  // namespace

Udp_Server::~Udp_Server() { Deactivate(); }

void Udp_Server::Activate(const QString& peer, uint16_t local_port) {
  // An earlier link has to end first: assigning to thread_ while it is still joinable would
  // terminate the process.
  Deactivate();
  sockaddr_in peer_address{};
  peer_address.sin_family = AF_INET;
  if (inet_pton(AF_INET, peer.toLatin1().constData(), &peer_address.sin_addr) != 1)
    throw Gateway_Link_Error(QStringLiteral("Invalid gateway address \"%1\"").arg(peer).toStdString());

  const int sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sock < 0) throw Error(QStringLiteral("Cannot create the UDP socket"), errno);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr = Route_Source(peer_address);
  local.sin_port = htons(local_port);
  if (bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    // Kept before close, which may change errno.
    const int error = errno;
    close(sock);
    throw Error(QStringLiteral("Cannot bind UDP port %1").arg(local_port), error);
  }
  // Best effort: a smaller queue than asked only loses more of a burst.
  const int queue = kSocket_Queue_Bytes;
  setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &queue, sizeof queue);
  const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    const int error = errno;
    close(sock);
    throw Error(QStringLiteral("Cannot create the UDP receive thread"), error);
  }
  // The members are set only after the socket, bind and eventfd steps have passed, so a throw from
  // those leaves the link inactive. They are set before the thread starts, because it reads them
  // without a lock.
  socket_ = sock;
  wake_ = wake;
  peer_ = peer_address;
  answer_port_.store(0);
  thread_ = std::thread([this] { Receive_Loop(); });
}

void Udp_Server::Deactivate() {
  if (!Active()) return;
  const uint64_t one = 1;
  // Makes wake_ readable, which ends the thread's endless poll. The join has to come before the
  // closes, or the thread could poll a descriptor already closed or reused.
  [[maybe_unused]] auto written = write(wake_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
  close(socket_);
  close(wake_);
  socket_ = -1;
  wake_ = -1;
}

// Asks the socket rather than remembering the request, so activation with port 0 still reports the
// port the system picked. Returns 0 while inactive.
uint16_t Udp_Server::Local_Port() const {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (!Active() || getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

void Udp_Server::Send(const QByteArray& bytes, uint16_t remote_port) {
  if (!Active()) throw Gateway_Link_Error("The UDP link to the gateway is not open");
  sockaddr_in to = peer_;
  to.sin_port = htons(remote_port);
  // Stored before sending, so that an answer arriving at once already passes the receive thread's
  // port check.
  answer_port_.store(to.sin_port);
  for (;;) {
    const ssize_t sent = sendto(socket_, bytes.constData(), static_cast<size_t>(bytes.size()), 0,
                                reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (sent == bytes.size()) return;
    if (sent < 0 && errno == EINTR) continue;
    char address[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &to.sin_addr, address, sizeof address);
    // A short send sets no errno, so it is reported as EMSGSIZE.
    throw Error(QStringLiteral("Cannot send to %1:%2").arg(QString::fromLatin1(address)).arg(remote_port),
                sent < 0 ? errno : EMSGSIZE);
  }
}

void Udp_Server::Receive_Loop() {
  std::vector<uint8_t> buffer(kReceive_Buffer);
  for (;;) {
    pollfd fds[2] = {{wake_, POLLIN, 0}, {socket_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // Checked before the socket, so that waiting datagrams cannot delay the end of the thread.
    if (fds[0].revents != 0) return;
    if ((fds[1].revents & POLLIN) == 0) continue;
    sockaddr_in from{};
    socklen_t from_length = sizeof from;
    // MSG_TRUNC gives the datagram's real length, so a longer one is recognised and dropped.
    const ssize_t n = recvfrom(socket_, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &from_length);
    // With the 8192-byte buffer a 9000-byte datagram gives n = 9000 and is dropped. An empty
    // datagram gives 0 and goes on to the checks below.
    if (n < 0 || static_cast<size_t>(n) > buffer.size()) continue;
    if (from.sin_family != AF_INET || from.sin_addr.s_addr != peer_.sin_addr.s_addr || from.sin_port == 0 ||
        from.sin_port != answer_port_.load())
      continue;
    if (receiver_) receiver_(buffer.data(), static_cast<size_t>(n));
  }
}
