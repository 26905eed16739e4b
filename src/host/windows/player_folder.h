// The player's own game folder for the installed game (player_folder.cpp).
#pragma once

// Sets up %APPDATA%\Zelvara from the shipped files beside the program and makes it the current
// folder; does nothing for a program without them. Ends the program with 1, after a message on
// standard error, when the folder cannot be set up.
void EnterPlayerFolder();
