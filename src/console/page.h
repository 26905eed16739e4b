// What the page around the web build's screen does besides the screen. It shows its words, in the
// language of the game's texts and naming the direction keys in force, and the buttons that work
// on the screen shown; it asks before it is left while a result waits to be recorded. It keeps
// the game in progress in the browser's storage at every move, so that the next load of the page
// goes on with it. The desktop build has no page around its screen, and this changes nothing
// there: it keeps no game.
#pragma once

#include <cstdint>
#include <initializer_list>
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
// The program has ended before its screen opened (a run-time error while the settings are read,
// say): the page shows what the program wrote and offers to start again, instead of a screen
// that stays black.
void ShowEndWithoutScreen();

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

// What the page says for a player who cannot see the screen. The program names what a key changed
// on the screen, with the texts and figures that go into it (the game's texts and names as CP850
// bytes, holes and numbers), and the page says it in the language of the game's texts, with its
// own small table of words for the rest (web/index.html). What is said for one key is spoken
// together once the program waits for the next. Words `onRequest` are not spoken: they are what
// the screen holds, which the page's read-back key says until the next key; without them that key
// says the last words again. The desktop build has nothing to say them with.
enum class Spoken : std::uint8_t {
  kSentence,        // %1, a sentence: a text of the game, a line of the credits
  kAsItStands,      // %1 without a full stop: a line of the help, a character typed
  kHeading,         // %1 %2: a heading that ends in its own colon, and what stands under it
  kFigure,          // %1: %2, a label and its figure (Pegs left: 35)
  kSeconds,         // %1: %2 seconds, the time under its label
  kEntry,           // %1, %2 of %3: the highlighted entry of a list and where it stands
  kEmpty,           // an empty line of the help, an empty table
  kNameEmpty,       // %1: empty, the name entry's label and no name yet
  kKeyCode,         // %1: code %2, a direction whose key types no character that can be said
  kHolePeg,         // %1, a hole that holds a peg
  kHoleEmpty,       // %1, a hole without one
  kCentreEmpty,     // the centre hole %1 is empty, at the start
  kSelected,        // %1, the hole of the peg selected
  kCancelled,       // the selection cancelled
  kNoJump,          // %1, a direction in which the selected peg has no jump
  kJump,            // from %1 over %2 to %3
  kUndone,          // the last jump taken back, the cursor on %1
  kUndoRefused,     // a second undo in a row in a normal game
  kNothingToUndo,   // Backspace on the start position
  kNoJumpLeft,
  kGivenUp,
  kHint,            // the jump from %1 over %2 to %3 that keeps the best finish within reach
  kBestFinish,      // that finish: %1 pegs, %2 the word of the table's column
  kTableRow,        // rank %1: name %2, %3 %4 pegs, %5 %6 seconds, under their column heads
  kAnyKeyGoesOn,
  kEnterGoesOn,
  kReadBackName,    // how to hear the name typed so far
};
void SayOnPage(Spoken what, std::initializer_list<std::string_view> parts = {},
               bool onRequest = false);
