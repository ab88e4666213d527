#pragma once

#include "components/core/graphics.h"

// The program's icon.
extern const TPicture MAINICON;
