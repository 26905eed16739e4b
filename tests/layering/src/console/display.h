// The screen opening, which the keyboard must not include back.
#pragma once
