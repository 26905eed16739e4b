// A platform source that reaches up into the shell, which the layering check must name, beside a
// library header that the platform may include.
#include <SDL.h>
#include "shell/menu.h"
