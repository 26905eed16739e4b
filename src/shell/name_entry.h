// The name entry screen: the player types a name for a result that earned a place.
#pragma once

#include <string>

// The name typed up to Enter, at most 40 characters.
std::string EnterName(bool practiceMode);
