#pragma once
// The drop-down edit lives in dropdowns/edit/; this name stays for code that
// still includes it here.
#include "dropdowns/edit/zad_custom_drop_down.h"
