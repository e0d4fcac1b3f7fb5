// SPDX-License-Identifier: MIT
// The zip for a static host: what it holds, and that the page plays from the
// folder it unpacks to, with nothing else of the build beside it.
#include "browser_page.h"
#include "camera.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#if !defined(BRICKFALL_WEB_ZIP) || !defined(BRICKFALL_CMAKE)
#error "BRICKFALL_WEB_ZIP must name the web zip, BRICKFALL_CMAKE the cmake program"
#endif

using namespace std::chrono_literals;

namespace {

// The names in the zip, as cmake's own unpacker lists them.
std::set<std::string> namesIn(const std::string& zip)
{
    std::set<std::string> names;
    // cmake -E tar tf prints one member name per line; if popen fails the set comes back empty,
    // which then fails the comparison with the expected names.
    FILE* listing = popen((std::string(BRICKFALL_CMAKE) + " -E tar tf '" + zip + "'").c_str(), "r");
    if (listing == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        std::string name(line);
        // Drops the trailing newline and any carriage return so names compare equal to the
        // expected strings; a line of only line-ends gives npos + 1 = 0 and becomes empty.
        name.erase(name.find_last_not_of("\r\n") + 1);
        names.insert(name);
    }
    pclose(listing);
    return names;
}

}  // namespace

TEST(WebPackage, TheZipHoldsThePageAndItPlaysFromTheUnpackedFolder)
{
    const std::string top = "brickfall-1.0.0-web/";
    const std::set<std::string> expected{
        top + "brickfall.html",
        top + "brickfall.js",
        top + "brickfall.wasm",
        top + "page.js",
        top + "page.css",
        top + "brickfall-32.png",
        top + "LICENSE.txt",
        top + "sw.js",
        top + "brickfall.webmanifest",
        top + "brickfall-192.png",
        top + "brickfall-512.png",
    };
    ASSERT_TRUE(std::filesystem::exists(BRICKFALL_WEB_ZIP)) << BRICKFALL_WEB_ZIP;
    // Whole sets are compared, so an extra file in the zip fails as surely as a missing one.
    EXPECT_EQ(namesIn(BRICKFALL_WEB_ZIP), expected);

    char folderTemplate[] = "/tmp/brickfall-web-zip-XXXXXX";
    // mkdtemp replaces the six X's in place, so folderTemplate itself then names the new folder.
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder = folderTemplate;
    // The zip is unpacked inside the fresh folder, so the page there has only the zip's files
    // beside it.
    const std::string unpack = "cd '" + folder.string() + "' && " + BRICKFALL_CMAKE +
                               " -E tar xf '" + BRICKFALL_WEB_ZIP + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0) << unpack;
    {
        // With the clock frozen at 00:00:00 each piece is a blue square, which the wait looks for
        // in the preview.
        BrowserPage page({(folder / top / "brickfall.html").string(), "1970-01-01 00:00:00", {}});
        ASSERT_EQ(page.failure(), "");
        Screenshot last;
        EXPECT_TRUE(waitFor(
            [&] {
                last = page.capture();
                // The first frame has arrived once the canvas is 425 x 600, the back wall's middle
                // is 95% grey and the first preview cell's front face is blue; (205, -20) is that
                // cell's corner and +14 reaches its middle.
                return last.width == 425 && last.height == 600 &&
                       near(pixelAt(last, View{}, 0, 0, 0), grey(0.95)) &&
                       near(pixelAt(last, View{}, 205 + 14, -20 + 14, -28), {0, 0, 255});
            },
            30s))
            << "awaited the first frame from the unpacked page; the last picture was saved as "
            << saveShot(last, "package-last") << "; " << page.lastError();
        EXPECT_EQ(page.problems(), "[]");
    }
    // The page was closed at the end of the block above, before the folder it was served from is
    // removed.
    std::filesystem::remove_all(folder);
}
