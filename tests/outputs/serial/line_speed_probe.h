#pragma once

// The rates the kernel holds for a terminal, read with TCGETS2 (the numbers,
// whatever way they were set); false when the call fails.
bool Read_Line_Speed(int fd, unsigned& input_rate, unsigned& output_rate);
