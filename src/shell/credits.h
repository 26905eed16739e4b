// The two credits screens.
#pragma once

void ShowCredits(bool practiceMode);
