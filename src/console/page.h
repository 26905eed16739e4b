// What the page around the web build's screen shows besides the screen: its words, in the
// language of the game's texts and naming the direction keys in force, and while a game is in
// progress the browser's question before the page is left, with the hint button in practice
// mode. The desktop build has no page around its screen, and this changes nothing there.
#pragma once

#include <string_view>

struct PageState {
  std::string_view languageFile;   // the language file in force, whose name says the words
  std::string_view directionKeys;  // the six direction keys in force, as CP850 bytes
  bool gameInProgress = false;     // leaving the page would throw a game or its result away
  bool practiceMode = false;       // the hint key works
};

void ShowPageState(const PageState& state);
