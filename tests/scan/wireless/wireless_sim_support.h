#pragma once
// What the wireless scan's tests against the simulator process share: the engine's local
// port and the simulator's frame script.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <cstdint>
#include <vector>

// A free local UDP port for the engine's side of the wireless scan.
inline uint16_t Free_Udp_Port() {
  const int sock = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);
  return ntohs(address.sin_port);
}

// One line of the simulator's frame script (--wmbus-frames).
inline QString Hex_Line(const std::vector<uint8_t>& bytes) {
  QString line;
  for (uint8_t b : bytes) line += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
  return line.trimmed() + QLatin1Char('\n');
}
