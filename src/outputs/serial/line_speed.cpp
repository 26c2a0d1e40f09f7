#include "outputs/serial/line_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>

int Set_Line_Speed(int fd, int rate) {
  termios2 tio{};
  if (ioctl(fd, TCGETS2, &tio) != 0) return errno;
  // The input rate field is cleared (B0): the input then runs at the output
  // rate, also after a later change through the C library's calls, which
  // set the output field only.
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER;
  tio.c_ospeed = static_cast<speed_t>(rate);
  tio.c_ispeed = static_cast<speed_t>(rate);
  if (ioctl(fd, TCSETS2, &tio) != 0) return errno;
  return 0;
}
