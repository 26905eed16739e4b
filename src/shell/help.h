// The help viewer: the current language's help file, wrapped and scrolled by text lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kHelpPageLines = 22;

// What the viewer shows: the page, and where in the file it starts.
struct HelpViewer {
  // The first text line of the file that the page shows; 1 when the viewer opens.
  std::int16_t topLine = 1;
  // Display lines 1 to 22 (index 0 unused).
  std::array<std::string, kHelpPageLines + 1> HelpPage;
};

void ShowHelp(bool practiceMode);
// One key of the viewer: Down and Up scroll by a text line and redraw; false on Esc.
bool HandleHelpKey(HelpViewer& viewer, std::uint8_t key);
// Builds the page at the viewer's topLine from the help file.
void ReadHelpPage(HelpViewer& viewer);
void DrawHelpPage(const HelpViewer& viewer);
