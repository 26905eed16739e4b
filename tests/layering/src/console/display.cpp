// The screen opening, which includes the keyboard.
#include "console/display.h"
#include "console/keyboard.h"
