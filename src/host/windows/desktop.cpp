// The Windows build's display back end: the window, or headless, as the driver file says.
#include "console/page.h"
#include "host/windows/backends.h"

std::unique_ptr<DisplayBackend> MakeDisplayBackend(const DriverConfig& config) {
  return config.output == DriverConfig::Output::kHeadless ? MakeHeadlessBackend(config)
                                                          : MakeWindowBackend(config);
}

// A window or a headless run has no page around its screen: it keeps no game for a next run and
// says nothing.
void ShowPageState(const PageState&) {}
void ShowEndWithoutScreen() {}
void KeepGame(std::string_view) {}
std::optional<KeptGame> TakeKeptGame() { return std::nullopt; }
void SayOnPage(Spoken, std::initializer_list<std::string_view>, bool) {}
