// SPDX-License-Identifier: MIT
// The CTest fixture that makes (or brings up to date) the build's Wine prefix once,
// before the scenarios that play the Windows program. Wine's own messages pass
// through, so a broken Wine fails here with its own words and CTest skips the
// scenarios that need the prefix.
#include "process.h"
#include "wine_prefix.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace std::chrono_literals;

namespace {

// A failure of one step: what ran and how it ended.
int failed(const char* step, const std::optional<int>& status)
{
    std::string how = "ended with status " + std::to_string(status.value_or(0));
    if (!status)
        how = "did not end in time and was stopped";
    else if (*status == 127)
        how = "could not be started (is Wine installed?)";
    std::fprintf(stderr, "make_wine_prefix: %s %s; the Wine prefix %s is not usable\n", step,
                 how.c_str(), winePrefix());
    return 1;
}

}  // namespace

int main()
{
    useWinePrefix();
    // Made without a display, as the tests' own X servers come and go with them.
    unsetenv("DISPLAY");
    const bool existed = winePrefixMade();
    // wineboot makes a missing prefix, updates one an earlier Wine made, and starts
    // the prefix's services; the server then writes the prefix out as it ends.
    const std::optional<int> booted = runToEnd("wineboot", "-i", 240s);
    if (booted != 0)
        return failed("wineboot -i", booted);
    const std::optional<int> ended = runToEnd("wineserver", "-w", 60s);
    if (ended != 0)
        return failed("wineserver -w", ended);
    if (!winePrefixMade()) {
        std::fprintf(stderr, "make_wine_prefix: wineboot ended well, but %s has no system.reg\n",
                     winePrefix());
        return 1;
    }
    std::printf("Wine prefix %s %s\n", winePrefix(), existed ? "checked" : "made");
    return 0;
}
