// A game source with two host headers, which the layering check must name, among includes it
// allows.
#include <poll.h>
#include <iconv.h>
#include <vector>
#include "game/board.h"
