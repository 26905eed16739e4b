// The key assignment screen: the six direction keys shown, changed and stored.
#pragma once

void AssignKeys(bool practiceMode);
// The list of the six directions with their keys, under its heading.
void ShowKeys();
// Asks whether to store the keys, and stores them in the settings file on yes.
void SaveKeys();
