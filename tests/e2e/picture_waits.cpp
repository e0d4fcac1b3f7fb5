// SPDX-License-Identifier: MIT
#include "picture_waits.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <thread>

#ifndef BRICKFALL_FAILURE_FOLDER
#error "BRICKFALL_FAILURE_FOLDER must name the folder for the captures of failed waits"
#endif

using namespace std::chrono_literals;

namespace {

// How long a tap waits for its press to change the picture before the next.
constexpr auto kPressShows = 300ms;

// The running test's name as CTest lists it, for file names.
std::string testName()
{
    // current_test_info is null when nothing is running, such as in a global fixture, so the name
    // falls back to a fixed label.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                       : std::string("outside-a-test");
    // The prefix keeps captures of the same test played under Wine or under Qemu apart from the
    // native run's files in the shared failure folder.
    return playsUnderWine() ? "Wine." + name : playsUnderQemu() ? "Arm64." + name : name;
}

// Letters and digits kept, every other run of characters one dash.
std::string forAFileName(const std::string& text)
{
    // Example: "the well, empty!" gives "the-well-empty". The comma and space become one dash, and
    // the dash from the trailing "!" is trimmed below. Leading non-alphanumerics add nothing
    // because no dash goes into an empty name.
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    // The name is cut to 80 characters, and that cut can leave a trailing dash.
    return name.substr(0, 80);
}

std::string seconds(std::chrono::milliseconds time)
{
    const long long ms = time.count();
    // Whole seconds read as seconds, so 5000 ms gives "5 s", while 1500 ms stays "1500 ms".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

testing::AssertionResult notSeen(const std::string& what, const std::string& within,
                                 const Screenshot& last, const PictureSummary& describe)
{
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << what << ": not seen " << within << "; the last capture: ";
    // A capture that failed has no pixels to summarise or save, so the message carries only its
    // problem text.
    if (!last.whole())
        return failure << last.problem;
    return failure << describe(last) << "; saved as " << saveForALook(last, what);
}

}  // namespace

// Counts pixels per packed colour and reports the commonest with its share. For 425 x 600 = 255000
// pixels, 200000 of one colour gives 200000*100/255000 = 78%, truncated. On a tie, max_element
// keeps the first maximum, which in the ordered map is the lowest packed colour.
std::string summary(const Screenshot& shot)
{
    if (!shot.whole())
        return shot.problem;
    std::map<int, size_t> counts;  // packed 0xRRGGBB -> pixels
    for (const Pixel& pixel : shot.pixels)
        ++counts[(pixel.red << 16) | (pixel.green << 8) | pixel.blue];
    const auto commonest =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const int colour = commonest->first;
    return std::to_string(shot.width) + " x " + std::to_string(shot.height) + ", " +
           std::to_string(counts.size()) + " colours, mostly (" + std::to_string(colour >> 16) +
           ", " + std::to_string((colour >> 8) & 0xFF) + ", " + std::to_string(colour & 0xFF) +
           ") over " + std::to_string(commonest->second * 100 / shot.pixels.size()) + "%";
}

testing::AssertionResult whole(const Screenshot& shot)
{
    if (shot.whole())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "capture failed: " << shot.problem;
}

std::string saveForALook(const Screenshot& shot, const std::string& what)
{
    if (!shot.whole())
        return "nothing (" + shot.problem + ")";
    // The error_code overload keeps a folder that cannot be made from throwing. writePpm's failure
    // then shows in the returned text instead.
    std::error_code error;
    std::filesystem::create_directories(BRICKFALL_FAILURE_FOLDER, error);
    const std::string path = std::string(BRICKFALL_FAILURE_FOLDER) + "/" + testName() + "-" +
                             forAFileName(what) + ".ppm";
    // The result always reads sensibly after "saved as": either the path or a reason nothing was
    // written.
    return writePpm(shot, path) ? path : "nothing (" + path + " could not be written)";
}

testing::AssertionResult windowShown(GameWindow& game, VirtualDisplay& x)
{
    if (game.found())
        return testing::AssertionSuccess();
    // When the window is missing, the whole screen is captured instead, to show what was on
    // display.
    const Screenshot screen = x.captureScreen();
    return testing::AssertionFailure() << game.whyNotFound() << "; the screen: " << summary(screen)
                                       << ", saved as " << saveForALook(screen, "the screen");
}

testing::AssertionResult waitForPicture(GameWindow& game, const std::string& what,
                                        const PictureTest& shows,
                                        std::chrono::milliseconds deadline,
                                        const PictureSummary& describe, Screenshot* seen)
{
    // Adapts the window to a picture source so both overloads share one polling loop.
    return waitForPicture([&] { return game.capture(); }, what, shows, deadline, describe, seen);
}

testing::AssertionResult waitForPicture(const PictureSource& capture, const std::string& what,
                                        const PictureTest& shows,
                                        std::chrono::milliseconds deadline,
                                        const PictureSummary& describe, Screenshot* seen)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    Screenshot last;
    // The do-while takes at least one capture even with a zero deadline, then retries every 30 ms.
    // The last capture is kept for the failure message.
    do {
        last = capture();
        if (last.whole() && shows(last)) {
            if (seen != nullptr)
                *seen = std::move(last);
            return testing::AssertionSuccess();
        }
        std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < end);
    // The deadline printed is the one asked for, not the time the polling actually took.
    return notSeen(what, "within " + seconds(deadline), last, describe);
}

testing::AssertionResult tapUntil(GameWindow& game, unsigned long key, const std::string& what,
                                  const PictureTest& shows, int maxTaps,
                                  const PictureSummary& describe, Screenshot* seen)
{
    return tapUntil([&] { return game.capture(); }, [&] { game.tap(key); }, what, shows, maxTaps,
                    describe, seen);
}

testing::AssertionResult tapUntil(const PictureSource& capture, const Press& press,
                                  const std::string& what, const PictureTest& shows, int maxTaps,
                                  const PictureSummary& describe, Screenshot* seen)
{
    // The picture is tested before any press, so a state that already shows costs no tap. With
    // maxTaps 3 there are checks at 0, 1, 2 and 3 presses.
    Screenshot last = capture();
    for (int tap = 0; tap <= maxTaps; ++tap) {
        if (tap > 0) {
            // A press that falls into the same tick as the one before is lost, and
            // on a busy machine ticks grow long: the next press goes in once this
            // one has changed the picture. Some presses show nothing (a piece
            // above the well), so the wait for a change is short and no failure.
            const Screenshot before = std::move(last);
            press();
            const auto until = std::chrono::steady_clock::now() + kPressShows;
            // This polls every 20 ms until the capture differs from before or 300 ms pass. If
            // nothing changed, last equals before and is still tested below.
            for (last = capture(); last == before && std::chrono::steady_clock::now() < until;
                 last = capture())
                std::this_thread::sleep_for(20ms);
        }
        if (last.whole() && shows(last)) {
            if (seen != nullptr)
                *seen = std::move(last);
            return testing::AssertionSuccess();
        }
    }
    // The capture described is the one after the final press, or the first capture when maxTaps is
    // zero or less.
    return notSeen(what, "after " + std::to_string(maxTaps) + " taps", last, describe);
}
