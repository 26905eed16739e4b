// A keyboard that includes the screen opening, which includes the keyboard: a circle.
#include "platform/keyboard.h"
#include "platform/display.h"
