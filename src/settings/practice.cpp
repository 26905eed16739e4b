// The practice-mode test.
#include "settings/practice.h"

#include "platform/system.h"

bool practiceMode = false;

void TestPracticeMode() {
  // Exactly "vexil": same length, same characters, letter case distinguished.
  if (ParamStr(1) == "vexil") practiceMode = true;
}
