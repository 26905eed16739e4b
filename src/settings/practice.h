// The practice mode: unlimited undo, the banner on every screen, no results recorded.
#pragma once

// False at start; true, and never false again, once the test has found the first command-line
// parameter to be exactly "vexil".
extern bool practiceMode;

// The practice-mode test, made when the settings' language section is read and at the set-up of
// every game.
void TestPracticeMode();
