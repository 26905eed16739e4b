// A host source that reaches up into the shell, which the layering check must name, beside a
// library header that a host may include.
#include <SDL.h>
#include "shell/menu.h"
