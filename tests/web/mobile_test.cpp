// SPDX-License-Identifier: MIT
// The page on phones and tablets, with a gamepad, installed and offline. Phones
// and tablets are Chromium's device emulation: a mobile viewport, device pixels
// and touch. The scenarios that read pictures play on a tablet, where the canvas
// shows at its own 425 x 600 pixels and reads as the keyboard's scenarios read it.
#include "web_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace {

const std::string kTablet = "768x1024x1,touch";

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

bool overlap(const Box& a, const Box& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

struct Button {
    std::string key, name;
    bool shown = false;
    Box box;
};

// The driver's layout answer.
struct Layout {
    double windowWidth = 0, windowHeight = 0, pageWidth = 0, pageHeight = 0, zoom = 0, shifted = 0;
    bool loaded = false;
    Box canvas;
    bool keysTable = false;
    std::vector<Button> buttons;
};

double number(const std::string& json, const std::string& name)
{
    const size_t at = json.find("\"" + name + "\":");
    return at == std::string::npos ? NAN
                                   : std::strtod(json.c_str() + at + name.size() + 3, nullptr);
}

// The text of the object that follows "name": in the JSON.
std::string object(const std::string& json, const std::string& name)
{
    const size_t at = json.find("\"" + name + "\":{");
    return at == std::string::npos ? "" : json.substr(at, json.find('}', at) - at + 1);
}

Box boxIn(const std::string& json)
{
    return {number(json, "x"), number(json, "y"), number(json, "width"), number(json, "height")};
}

Layout layoutOf(const std::string& json)
{
    Layout layout;
    layout.windowWidth = number(object(json, "window"), "width");
    layout.windowHeight = number(object(json, "window"), "height");
    layout.pageWidth = number(object(json, "page"), "width");
    layout.pageHeight = number(object(json, "page"), "height");
    layout.zoom = number(json, "zoom");
    layout.shifted = number(json, "shifted");
    layout.loaded = json.find("\"loaded\":true") != std::string::npos;
    layout.canvas = boxIn(object(json, "canvas"));
    layout.keysTable = json.find("\"keysTable\":true") != std::string::npos;
    const std::regex button(
        R"re(\{"key":"([^"]*)","name":"([^"]*)","shown":(true|false),([^}]*)\})re");
    for (auto found = std::sregex_iterator(json.begin(), json.end(), button);
         found != std::sregex_iterator(); ++found)
        layout.buttons.push_back({(*found)[1], (*found)[2], (*found)[3] == "true",
                                  boxIn("{" + (*found)[4].str() + "}")});
    return layout;
}

std::string where(const Box& box)
{
    std::ostringstream words;
    words << box.width << " x " << box.height << " at " << box.x << ", " << box.y;
    return words.str();
}

// What each button is for, by its key.
const std::map<std::string, std::string> kButtonNames = {
    {"d", "Shift left"},          {"f", "Shift right"},          {"e", "Turn back"},
    {"space", "Turn forward"},    {"g", "Drop one row"},         {"p", "Pause"},
    {"a", "Swing the view left"}, {"s", "Swing the view right"},
};

// The shapes of the yellow L in the keyboard's scenario.
const Cells kLying = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
const Cells kUpright = {{0, 0}, {0, 1}, {0, 2}, {1, 2}};
const Cells kHanging = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};

}  // namespace

struct Screen {
    const char* device;  // as the driver takes it
    bool touch;
    bool roomForAll;  // 360 x 640 or larger, either way up: everything in view at once
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.device; }

class WebLayout : public Web, public testing::WithParamInterface<Screen> {};

TEST_P(WebLayout, NothingScrollsSidewaysOverlapsOrZoomsAndTheControlsSuitThePointer)
{
    const Screen screen = GetParam();
    BrowserOptions options{BRICKFALL_WEB_PAGE, kBlueSquares.time, {}, false, screen.device, false};
    page = std::make_unique<BrowserPage>(options);
    ASSERT_EQ(page->failure(), "");
    // Loaded: the page's scripts and the game's have run.
    Layout layout;
    ASSERT_TRUE(waitFor([&] { return (layout = layoutOf(page->ask("layout"))).loaded; }, 30s))
        << page->ask("layout");
    SCOPED_TRACE(page->ask("layout"));

    EXPECT_EQ(layout.shifted, 0) << "the page moved under the player's eyes as it started";
    EXPECT_LE(layout.pageWidth, layout.windowWidth) << "the page scrolls sideways";
    EXPECT_EQ(layout.zoom, 1);
    EXPECT_NEAR(layout.canvas.width * 600, layout.canvas.height * 425, 600)
        << "the canvas keeps its shape: " << where(layout.canvas);
    if (!screen.touch) {
        EXPECT_EQ(layout.canvas.width, 425);
        EXPECT_EQ(layout.canvas.height, 600);
        EXPECT_TRUE(layout.keysTable);
        for (const Button& button : layout.buttons)
            EXPECT_FALSE(button.shown) << button.key;
        return;
    }

    EXPECT_FALSE(layout.keysTable);
    std::set<std::string> keys;
    for (const Button& button : layout.buttons) {
        SCOPED_TRACE(button.key);
        keys.insert(button.key);
        EXPECT_TRUE(button.shown);
        EXPECT_EQ(button.name, kButtonNames.count(button.key) ? kButtonNames.at(button.key) : "");
        EXPECT_GE(button.box.width, 48);
        EXPECT_GE(button.box.height, 48);
        EXPECT_FALSE(overlap(button.box, layout.canvas)) << where(button.box);
        for (const Button& other : layout.buttons)
            EXPECT_TRUE(&other == &button || !overlap(button.box, other.box)) << other.key;
        if (screen.roomForAll) {
            EXPECT_GE(button.box.x, 0);
            EXPECT_LE(button.box.right(), layout.windowWidth);
            EXPECT_LE(button.box.bottom(), layout.windowHeight)
                << "out of view: " << where(button.box);
        }
    }
    EXPECT_EQ(keys, (std::set<std::string>{"a", "d", "e", "f", "g", "p", "s", "space"}));
    if (screen.roomForAll) {
        EXPECT_LE(layout.pageHeight, layout.windowHeight) << "the page scrolls";
        EXPECT_GE(layout.canvas.height, 250);
        EXPECT_GE(layout.canvas.y, 0);
        // As large as fits: its own size, or as wide or as tall as the window lets it be
        // beside the padding and the buttons.
        double lowest = layout.canvas.bottom();
        for (const Button& button : layout.buttons)
            lowest = std::max(lowest, button.box.bottom());
        EXPECT_TRUE(layout.canvas.width >= 425 || layout.canvas.width >= layout.windowWidth - 17 ||
                    lowest >= layout.windowHeight - 9)
            << "room left around a canvas of " << where(layout.canvas);
    }

    // Double taps on the canvas, on a button and on the page beside them.
    const Button& drop = layout.buttons.front();
    for (const std::string& at : {std::to_string(layout.canvas.x + layout.canvas.width / 2) + " " +
                                      std::to_string(layout.canvas.y + layout.canvas.height / 2),
                                  std::to_string(drop.box.x + drop.box.width / 2) + " " +
                                      std::to_string(drop.box.y + drop.box.height / 2),
                                  std::string("2 2")}) {
        ASSERT_TRUE(page->act("doubletap " + at)) << page->lastError();
        EXPECT_EQ(layoutOf(page->ask("layout")).zoom, 1) << "zoomed after a double tap at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WebLayout,
    testing::Values(Screen{"320x568x2,touch", true, false}, Screen{"360x640x3,touch", true, true},
                    Screen{"390x844x3,touch", true, true}, Screen{"844x390x3,touch", true, true},
                    Screen{"768x1024x2,touch", true, true},
                    Screen{"1280x800x1,mouse", false, true}),
    [](const testing::TestParamInfo<Screen>& screen) {
        std::string name = screen.param.device;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// A scenario for the touch buttons and the gamepad alike: each control, pressed
// once, does what its key does.
class WebControls : public Web {
protected:
    void openOnATablet(bool scriptedPad)
    {
        const BrowserOptions options{BRICKFALL_WEB_PAGE, kYellowLs.time, {}, false, kTablet,
                                     scriptedPad};
        ASSERT_NO_FATAL_FAILURE(open(options, kYellowLs));
        ASSERT_NO_FATAL_FAILURE(bringPieceIntoView());
        ASSERT_EQ(normalised(falling()), kLying);
        ASSERT_EQ(minColumn(falling()), 4);
    }

    testing::AssertionResult pieceIs(const std::string& after, const Cells& shape, int column)
    {
        return shows(
            "the piece after " + after,
            [&](const Screenshot& shot) {
                const Cells now = cellsOf(shot, CellLook::kFalling);
                return normalised(now) == shape && minColumn(now) == column;
            },
            5s);
    }

    // Drops the piece until it settles and the next one is in view.
    void nextPiece()
    {
        const size_t settled = count(page->capture(), CellLook::kSettled);
        ASSERT_TRUE(tapUntil(
            "the piece settled", "g",
            [&](const Screenshot& shot) { return count(shot, CellLook::kSettled) >= settled + 4; },
            40));
        ASSERT_NO_FATAL_FAILURE(bringPieceIntoView());
        ASSERT_EQ(normalised(falling()), kLying);
    }

    // press(key) gives the game that key once, the control's way.
    // The falling piece has come four rows down from `before`, one a press. Gravity
    // may add a row or two on a busy machine; a press taken twice would add four.
    void expectFourRowsDown(const std::string& what, int before)
    {
        EXPECT_TRUE(shows(
            what,
            [&](const Screenshot& shot) {
                return minRow(cellsOf(shot, CellLook::kFalling)) - before >= 4;
            },
            2s));
        EXPECT_LE(minRow(falling()) - before, 6);
    }

    void eachControlDoesWhatItsKeyDoes(const std::function<void(const std::string&)>& press)
    {
        // The view swings as the key swings it: the same picture. The game holds
        // still meanwhile.
        page->tap("p");
        for (const char* key : {"a", "s"}) {
            SCOPED_TRACE(key);
            const Screenshot before = page->capture();
            press(key);
            Screenshot swung;
            EXPECT_TRUE(waitForPicture(
                [&] { return page->capture(); }, std::string("the view swung by ") + key,
                [&](const Screenshot& shot) { return !(shot == before); }, 5s, describe, &swung));
            std::this_thread::sleep_for(200ms);
            EXPECT_TRUE(page->capture() == swung) << "one press swings the view once";
            page->tap(key == std::string("a") ? "s" : "a");
            EXPECT_TRUE(shows(
                "the view back", [&](const Screenshot& shot) { return shot == before; }, 5s));
            page->tap(key);
            EXPECT_TRUE(shows(
                std::string("the key's swing: the same picture as the control's, by ") + key,
                [&](const Screenshot& shot) { return shot == swung; }, 5s));
        }
        page->tap("p");

        struct Step {
            const char* key;
            Cells shape;
            int column;
        };
        for (const Step& step : {Step{"d", kLying, 3}, Step{"f", kLying, 4}, Step{"e", kUpright, 5},
                                 Step{"space", kLying, 4}}) {
            press(step.key);
            EXPECT_TRUE(pieceIs(step.key, step.shape, step.column));
        }
        // One row a press, as the key's scenario drops.
        const int before = minRow(falling());
        for (int drop = 0; drop < 4; ++drop) {
            press("g");
            std::this_thread::sleep_for(150ms);
        }
        expectFourRowsDown("four rows down after four drops", before);

        press("p");
        std::this_thread::sleep_for(300ms);
        const Screenshot frozen = page->capture();
        std::this_thread::sleep_for(1500ms);  // two gravity steps would have fallen by now
        EXPECT_TRUE(page->capture() == frozen) << "the picture changed while paused";
        press("p");
        EXPECT_TRUE(shows(
            "the piece falling again", [&](const Screenshot& shot) { return !(shot == frozen); },
            5s));
    }
};

TEST_F(WebControls, EachTouchButtonDoesWhatItsKeyDoes)
{
    ASSERT_NO_FATAL_FAILURE(openOnATablet(false));
    eachControlDoesWhatItsKeyDoes([&](const std::string& key) {
        EXPECT_TRUE(page->act("touch " + key)) << page->lastError();
    });
}

TEST_F(WebControls, AHeldButtonRepeatsAndTwoFingersPlayTogether)
{
    ASSERT_NO_FATAL_FAILURE(openOnATablet(false));
    // A second of shift right takes the piece from column 4 to the wall, where one
    // press would take it one column.
    ASSERT_TRUE(page->act("touch f 1000")) << page->lastError();
    EXPECT_TRUE(pieceIs("a held shift right", kLying, 7));
    // One finger holds drop while another taps shift left.
    const int before = minRow(falling());
    ASSERT_TRUE(page->act("touch2 g 700 d")) << page->lastError();
    EXPECT_TRUE(pieceIs("shift left tapped while drop was held", kLying, 6));
    EXPECT_GE(minRow(falling()) - before, 4) << "the held drop repeated";
}

TEST_F(WebControls, ATapTurnsADragShiftsAndDrops)
{
    ASSERT_NO_FATAL_FAILURE(openOnATablet(false));
    // A cell's width at the front of the well is 25 pixels; the canvas is at its own size.
    struct Gesture {
        const char* action;  // a drag of dx dy CSS pixels, or a key that turns back
        Cells shape;
        int column;
    };
    const Gesture gestures[] = {
        {"drag 0 0", kHanging, 4},  // a tap turns forward
        {"key e", kLying, 4},
        {"drag 6 -5", kHanging, 4},  // a finger that jitters still taps, and does not shift
        {"key e", kLying, 4},
        {"drag 55 0", kLying, 6},   // two cells right
        {"drag -80 3", kLying, 3},  // three cells left
    };
    for (const Gesture& gesture : gestures) {
        ASSERT_TRUE(page->act(gesture.action)) << page->lastError();
        EXPECT_TRUE(pieceIs(std::string("a ") + gesture.action, gesture.shape, gesture.column));
    }
    const int before = minRow(falling());
    ASSERT_TRUE(page->act("drag 2 105")) << page->lastError();
    expectFourRowsDown("four rows down after a drag of four cells", before);
    EXPECT_EQ(minColumn(falling()), 3) << "a drag down does not shift";
}

TEST_F(WebControls, EachGamepadButtonDoesWhatItsKeyDoesAndHeldOnesRepeat)
{
    ASSERT_NO_FATAL_FAILURE(openOnATablet(true));
    const std::map<std::string, int> buttons = {{"d", 14}, {"f", 15}, {"e", 12}, {"space", 0},
                                                {"g", 13}, {"p", 9},  {"a", 4},  {"s", 5}};
    eachControlDoesWhatItsKeyDoes([&](const std::string& key) {
        EXPECT_TRUE(page->act("padtap " + std::to_string(buttons.at(key)))) << page->lastError();
    });
    ASSERT_NO_FATAL_FAILURE(nextPiece());
    // Button 1 turns back too, and the stick past half-way shifts.
    const int column = minColumn(falling());
    ASSERT_TRUE(page->act("padtap 1")) << page->lastError();
    EXPECT_TRUE(pieceIs("button 1", kUpright, column + 1));
    ASSERT_TRUE(page->act("padtap 0")) << page->lastError();
    EXPECT_TRUE(pieceIs("button 0", kLying, column));
    for (const auto& [stick, shifted] : {std::pair{"-0.4", column}, {"-0.8", column - 1}}) {
        // Moved for two animation frames, so that the page reads it, and back
        // before a held stick would repeat.
        ASSERT_TRUE(page->act(std::string("pad x=") + stick)) << page->lastError();
        ASSERT_TRUE(page->act("pad")) << page->lastError();
        EXPECT_TRUE(pieceIs(std::string("the stick at ") + stick, kLying, shifted));
    }
    // Held for a second, shift right repeats to the wall.
    ASSERT_TRUE(page->act("pad 15")) << page->lastError();
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(page->act("pad")) << page->lastError();
    EXPECT_TRUE(pieceIs("d-pad right held", kLying, 7));
}

TEST_F(Web, AfterOneVisitThePagePlaysOfflineAndTakesUpANewReleaseWhole)
{
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares));
    const std::string kept = page->ask("worker");
    ASSERT_NE(kept.find("brickfall-"), std::string::npos) << kept;

    ASSERT_TRUE(page->act("server stop")) << page->lastError();
    ASSERT_TRUE(page->act("reload")) << page->lastError();
    ASSERT_TRUE(firstFrame(kBlueSquares)) << "offline";
    ASSERT_NO_FATAL_FAILURE(shiftTo(1)) << "offline";

    // A changed release: its page and style marked, and its worker's cache named anew.
    char folderTemplate[] = "/tmp/brickfall-release-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder = folderTemplate;
    const std::filesystem::path built = std::filesystem::path(BRICKFALL_WEB_PAGE).parent_path();
    for (const auto& file : std::filesystem::directory_iterator(built))
        if (file.is_regular_file())
            std::filesystem::copy_file(file.path(), folder / file.path().filename());
    const auto edit = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(folder / name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << name;
        text.replace(at, from.size(), to);
        std::ofstream(folder / name, std::ios::trunc) << text;
    };
    ASSERT_NO_FATAL_FAILURE(
        edit("brickfall.html", "<html lang=\"en\">", "<html lang=\"en\" data-build=\"2\">"));
    ASSERT_NO_FATAL_FAILURE(edit("page.css", "html {", "html {\n    --build: 2;"));
    ASSERT_NO_FATAL_FAILURE(
        edit("sw.js", "var cacheName = 'brickfall-", "var cacheName = 'brickfall-2-"));
    ASSERT_TRUE(page->act("server start " + folder.string())) << page->lastError();

    // Each load is one release or the other, never a mix; the new one comes
    // by the load after the one that finds it.
    std::string seen;
    int load = 0;
    for (; load < 3 && seen.find(R"("html":"2")") == std::string::npos; ++load) {
        ASSERT_TRUE(page->act("reload")) << page->lastError();
        ASSERT_TRUE(firstFrame(kBlueSquares)) << "load " << load;
        seen = page->ask("build");
        // The new release found and taken up, or none found.
        const std::string worker = page->ask("worker");
        EXPECT_EQ(worker.find("(no answer"), std::string::npos) << worker;
        const bool newPage = seen.find(R"("html":"2")") != std::string::npos;
        const bool newStyle = seen.find(R"("style":"2")") != std::string::npos;
        EXPECT_EQ(newPage, newStyle) << "a load mixed two releases: " << seen;
    }
    EXPECT_NE(seen.find(R"("html":"2")"), std::string::npos)
        << "the new release never came: " << seen;
    EXPECT_EQ(load, 2) << "loads until the new release showed";
    std::string caches;
    EXPECT_TRUE(waitFor(
        [&] {
            caches = page->ask("worker");
            return caches.find("brickfall-2-") != std::string::npos &&
                   caches.find(',') == std::string::npos;
        },
        10s))
        << "the old release's cache is kept beside the new one: " << caches;
    std::filesystem::remove_all(folder);
}

TEST_F(Web, ChromiumFindsThePageInstallableWithIconsOfTheSizesTheyClaim)
{
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares));
    ASSERT_NE(page->ask("worker").find("brickfall-"), std::string::npos);
    const std::string found = page->ask("installable");
    EXPECT_NE(found.find(R"("errors":[])"), std::string::npos) << found;
    const std::regex icon(R"re(\{"claimed":"([^"]*)","real":"([^"]*)","differ":(\d+)\})re");
    std::set<std::string> sizes;
    for (auto each = std::sregex_iterator(found.begin(), found.end(), icon);
         each != std::sregex_iterator(); ++each) {
        EXPECT_EQ((*each)[1], (*each)[2]) << "an icon is not the size it claims";
        EXPECT_EQ((*each)[3], "0")
            << "pixels of the " << (*each)[2]
            << " icon that are not the small icon's, scaled up pixel for pixel";
        sizes.insert((*each)[2]);
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"192x192", "512x512"})) << found;
}
