#include "resources/mainicon.h"

#include "resources/mainicon.xpm"
#include "resources/mainicon128.xpm"
#include "resources/mainicon16.xpm"
#include "resources/mainicon48.xpm"
#include "resources/mainicon64.xpm"

const TIcon MAINICON{
    {mainicon16_xpm}, {mainicon_xpm}, {mainicon48_xpm}, {mainicon64_xpm}, {mainicon128_xpm}};
