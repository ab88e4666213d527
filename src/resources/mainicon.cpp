#include "resources/mainicon.h"

#include "resources/mainicon.xpm"

const TPicture MAINICON{mainicon_xpm};
