// The keyboard.
#pragma once
