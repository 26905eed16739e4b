// What the page says for a player who cannot see the screen (SayOnPage, console/page.h): what
// each screen shows as it opens and what a key changed on it, briefly, as a person would read the
// screen aloud. The screens call these with what they show; the page puts the words together in
// the game's language.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "game/game.h"
#include "settings/language.h"

// The main menu with its highlighted item, of `items`; entered, with the title and the banner.
void SayMenu(int item, int items, bool entered, bool practiceMode);
// The language list with its highlighted entry; entered, with the headings and every entry.
void SayLanguageList(const LanguageListStore& list, int highlighted, bool entered);
// The help page's lines as the viewer opens it, and a line of them scrolled into it.
void SayHelpPage(std::span<const std::string> lines);
void SayHelpLine(std::span<const std::string> lines, const std::string& line);
// The key assignment: the list of keys with the question, a prompt, the key taken for a
// direction, the question whether to store them.
void SayKeyList();
void SayKeyPrompt(int direction);
void SayKeyTaken(int direction);
void SayStoreKeysQuestion();
// A credits screen: its lines as they stand.
void SayCreditsPage(std::initializer_list<std::string_view> lines);
// The name entry: its prompt; a key typed into the name, or Backspace, with the name it left.
void SayNameEntry();
void SayNameTyped(std::uint8_t key, const std::string& name);
// The hiscore table: the title, each row as it is read, then the end.
void SayTableTitle();
void SayTableRow(int rank, const std::string& name, const std::string& pegs,
                 const std::string& seconds);
void SayTableEnd(int rows);

// The board's words: the whole board at the start or as a kept game goes on; the hole under the
// cursor and what it holds; a selection and its cancel; a direction of no jump for the selected
// peg; a jump from the hole given, with the pegs left; an undo and its refusal; the end; the hint.
// Until the end the read-back key says the cursor's hole with the pegs left and the time. A hole is
// said as the help and zelvara-solve name it: the row's letter, a to g from the top, and the hole's
// number in its row from 1 at the left ("d4", the centre).
void SayStart(const Game& game);
void SayBoard(const Game& game);
void SayCursor(const Game& game);
void SaySelection(const Game& game, bool selected);
void SayNoJump(std::uint8_t direction);
void SayJump(const Game& game, std::uint8_t fromRow, std::uint8_t fromColumn,
             std::uint8_t direction);
void SayUndo(const Game& game);
void SayUndoRefused(const Game& game);
void SayEnd(const Game& game, bool gaveUp, std::int32_t seconds);
void SayHint(const BestFinish& hint);
