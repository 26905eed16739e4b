// The help viewer: the current language's help file, wrapped and scrolled by text lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kHelpPageLines = 22;
// The page being shown: display lines 1 to 22 (index 0 unused).
extern std::array<std::string, kHelpPageLines + 1> HelpPage;
// The first text line of the file that the page shows; 1 when the viewer opens.
extern std::int16_t topLine;

void ShowHelp(bool practiceMode);
// One key of the viewer: Down and Up scroll by a text line and redraw; false on Esc.
bool HandleHelpKey(std::uint8_t key);
void ReadHelpPage();
void DrawHelpPage();
