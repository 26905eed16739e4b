// The language selection screen: the installed languages listed, one chosen and stored.
#pragma once

void ChooseLanguage(bool practiceMode);
