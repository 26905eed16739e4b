// The screen opening, which includes the keyboard.
#include "platform/display.h"
#include "platform/keyboard.h"
