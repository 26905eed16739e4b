// What the page around the web build's screen does besides the screen. It shows its words, in the
// language of the game's texts and naming the direction keys in force, and the buttons that work
// on the screen shown; it asks before it is left while a result waits to be recorded. It keeps
// the game in progress in the browser's storage at every move, so that the next load of the page
// goes on with it. The desktop build has no page around its screen, and this changes nothing
// there: it keeps no game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The screen shown, as far as the page's buttons care.
enum class PageScreen : std::uint8_t {
  kMenu,          // Undo does nothing
  kGame,          // Back gives the game up; Undo and (in practice mode) Hint work
  kGameEnd,       // from the final board on: a normal game's result waits to be recorded
  kNameEntry,     // the phone's keyboard types the name; the result still waits
  kLanguageList,  // Back does nothing
  kOther,         // the table, the help text, the credits, the key assignment
};

struct PageState {
  std::string_view languageFile;   // the language file in force, whose name says the words
  std::string_view directionKeys;  // the six direction keys in force, as CP850 bytes
  PageScreen screen = PageScreen::kMenu;
  bool practiceMode = false;  // the hint key works in a game, and no result is ever recorded
};

void ShowPageState(const PageState& state);

// The game kept at the page's last load, and the whole seconds the page stayed open after it was
// kept (its last moments before it was closed or put away count as time played).
struct KeptGame {
  std::string bytes;
  std::int32_t secondsMore = 0;
};
// Replaces the kept game with these bytes, as a replaced file is stored; empty bytes drop it.
void KeepGame(std::string_view bytes);
// The kept game, for the one tab of the site that holds it; none in any other.
std::optional<KeptGame> TakeKeptGame();
