// A game header that the game's sources may include.
#pragma once
