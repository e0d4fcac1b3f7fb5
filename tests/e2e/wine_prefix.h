// SPDX-License-Identifier: MIT
// The Wine prefix of the build, in which the tests play the Windows program. The
// CTest fixture wine_prefix (make_wine_prefix) makes it before any scenario runs,
// so that no scenario's deadline pays for Wine setting itself up.
#pragma once

// The folder of the prefix.
const char* winePrefix();

// Wine's settings for everything started from here on: the build's prefix, no
// debug output, and no menu entries or file associations written into the home.
void useWinePrefix();

// True when the prefix has been made (its registry is there).
bool winePrefixMade();
