// The page's calls for the desktop hosts, POSIX and Windows alike: a window or a headless run has
// no page around its screen, so it keeps no game for a next run and says nothing.
#include "console/page.h"

void ShowPageState(const PageState&) {}
void ShowEndWithoutScreen() {}
void KeepGame(std::string_view) {}
std::optional<KeptGame> TakeKeptGame() { return std::nullopt; }
void SayOnPage(Spoken, std::initializer_list<std::string_view>, bool) {}
