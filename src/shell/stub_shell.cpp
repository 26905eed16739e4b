// TEMPORARY stand-ins until the shell lands.
#include "shell/credits.h"
#include "shell/help.h"
#include "shell/menu.h"
void RunZelvara() {}
void ShowHelp() {}
void ShowCredits() {}
