#pragma once

// Sets the port's output rate to `rate` bits per second and the input rate to
// follow it, through the kernel's termios2 and BOTHER, which take any rate, not
// only those that have a B-constant. Kept in a file of its own: the kernel's
// <asm/termbits.h> and the C library's <termios.h> cannot both be included.
// Returns 0, or the errno of the failure.
int Set_Line_Speed(int fd, int rate);
