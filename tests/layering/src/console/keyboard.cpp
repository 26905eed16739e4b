// A keyboard that includes the screen opening, which includes the keyboard: a circle.
#include "console/keyboard.h"
#include "console/display.h"
