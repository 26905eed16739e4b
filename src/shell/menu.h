// Start-up of the graphics screen, the main menu and the main loop of the whole program.
#pragma once

#include <cstdint>

std::int16_t DetectSvga();  // always mode 2: 640 x 480 with 256 colours
void StartGraphics();
std::int16_t MainMenu(bool practiceMode);  // the chosen item, 1 to 7
// The practice-mode test: whether the first command-line parameter is the practice word. Practice
// mode means unlimited undo, the banner on every screen and no results recorded.
bool TestPracticeMode();

// The main menu and the screens it leads to, again and again until the exit item is chosen.
void PlayMainMenu(bool practiceMode);

// The whole program after the command line is known: settings, graphics, the menu loop.
// Returns normally after the exit item; ends by ProgramExit otherwise.
void RunZelvara();
