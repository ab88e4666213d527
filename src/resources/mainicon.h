#pragma once

#include "components/core/graphics.h"

// The program's icon, at 16, 32, 48, 64 and 128 pixels.
extern const TIcon MAINICON;
