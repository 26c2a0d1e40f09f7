// Apart from the tests: <asm/termbits.h> cannot share a file with <termios.h>.
#include "line_speed_probe.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool Read_Line_Speed(int fd, unsigned& input_rate, unsigned& output_rate) {
  termios2 tio{};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  input_rate = tio.c_ispeed;
  output_rate = tio.c_ospeed;
  return true;
}
