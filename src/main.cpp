// Program entry: hands the command line to the platform, runs the game, and turns the way it
// ended into the exit code.
#include "console/display.h"
#include "dos/system.h"
#include "shell/menu.h"

int main(int argc, char** argv) {
  PrepareProcess();
  SetCommandLine(argc, argv);
  int code = 0;
  try {
    RunZelvara();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  FinishPlatform();
  return code;
}
