// SPDX-License-Identifier: MIT
#include "wine_prefix.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#ifndef BRICKFALL_WINE_PREFIX
#error "BRICKFALL_WINE_PREFIX must name a folder for Wine"
#endif

const char* winePrefix() { return BRICKFALL_WINE_PREFIX; }

void useWinePrefix()
{
    // Overwriting is forced, and children started later inherit these values.
    setenv("WINEPREFIX", winePrefix(), 1);
    setenv("WINEARCH", "win64", 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "winemenubuilder.exe=d", 1);
}

bool winePrefixMade()
{
    // The prefix counts as made once its system.reg exists.
    return access((std::string(winePrefix()) + "/system.reg").c_str(), F_OK) == 0;
}
