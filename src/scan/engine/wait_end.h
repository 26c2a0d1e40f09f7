#pragma once

// What one look at the wait of the last send found: nothing yet, the answer, or the end
// of the time-out with no answer. A look reads the clock before it looks for the answer,
// so an answer that came before the time-out ran out is taken however late the scan
// thread looks, or however long it was held up between the two.
enum class Wait_End { Waiting, Answered, Timed_Out };
