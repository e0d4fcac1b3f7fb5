// SPDX-License-Identifier: MIT
#include "browser_page.h"

#include "process.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#if !defined(BRICKFALL_WEB_DRIVER) || !defined(BRICKFALL_WEB_SHOTS)
#error "BRICKFALL_WEB_DRIVER must name driver.mjs, BRICKFALL_WEB_SHOTS a folder for pictures"
#endif

using namespace std::chrono_literals;

namespace {

constexpr auto kTick = 70ms;  // one game tick of 50 ms sleep, with room to spare
// The wait for the driver's answer to most commands; the constructor and stopRecording use longer
// ones.
constexpr auto kCommandTimeout = 30s;

// Writes all of text, looping over partial writes and retrying when a signal interrupts. Any other
// error, or a write of zero bytes, returns false.
bool writeAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t now = write(fd, text.data() + written, text.size() - written);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return false;
        written += static_cast<size_t>(now);
    }
    return true;
}

}  // namespace

BrowserPage::BrowserPage(const BrowserOptions& options)
{
    // mkdtemp fills in the XXXXXX in place, so profile then holds the new folder's name.
    char profile[] = "/tmp/brickfall-chromium-XXXXXX";
    if (mkdtemp(profile) == nullptr) {
        failure_ = "no folder for the browser's profile";
        return;
    }
    // Kept before the pipes are made, so the destructor removes the folder even when the
    // constructor gives up next.
    profile_ = profile;
    // in carries commands from the test to the driver's stdin, and out carries the driver's stdout
    // back.
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        failure_ = "no pipes for the driver";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        setpgid(0, 0);  // the driver and its browser form a group that is stopped as one
        // After the dup2 calls the driver reads and writes the pipes as stdin and stdout. All four
        // original ends are then closed, so no stray copy keeps a pipe open.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        // The arguments are built in the child after fork; argv points into words, which stays
        // alive up to execvp.
        std::vector<std::string> words{"node", BRICKFALL_WEB_DRIVER, options.page};
        if (!options.time.empty())
            words.insert(words.end(), {"--time", options.time});
        if (options.watchPaints)
            words.emplace_back("--watch-paints");
        if (!options.device.empty())
            words.insert(words.end(), {"--device", options.device});
        if (options.scriptedPad)
            words.emplace_back("--scripted-pad");
        words.insert(words.end(), {"--profile", profile_});
        words.emplace_back("--");
        words.insert(words.end(), options.chromiumArguments.begin(),
                     options.chromiumArguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp("node", argv.data());
        // Reached only if execvp failed; _exit ends the child at once, without running the copied
        // process's exit handlers.
        _exit(127);
    }
    // The parent closes the child's ends. Once the driver ends, reads from fromDriver_ then see
    // end of file, instead of waiting on the parent's own write end.
    close(in[0]);
    close(out[1]);
    toDriver_ = in[1];
    fromDriver_ = out[0];
    signal(SIGPIPE, SIG_IGN);  // a driver that ended is seen in its answers
    // The driver says "ready" once the page is open. Anything else, or nothing within 60 s, sets
    // failure_, and every later command then fails at once.
    const auto said = readLine(std::chrono::steady_clock::now() + 60s);
    if (!said || *said != "ready")
        failure_ = "the driver did not open the page within 60 s: " + said.value_or(lastError_);
}

BrowserPage::~BrowserPage()
{
    // pid_ stays -1 when the constructor stopped before fork, and then there is no driver to stop.
    if (pid_ > 0) {
        writeAll(toDriver_, "quit\n");
        close(toDriver_);
        close(fromDriver_);
        // Polls for the driver's exit for up to 15 s after asking it to quit. Only then does it
        // kill the whole group and reap it.
        if (!waitFor([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 15s)) {
            kill(-pid_, SIGKILL);  // the driver's group: node and the browser it started
            waitpid(pid_, nullptr, 0);
        }
    }
    if (!profile_.empty()) {
        std::error_code ignored;
        // The error_code form reports an error instead of throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(profile_, ignored);
    }
}

// Returns one line without its newline, taking it from buffered_ first. Bytes read past that line
// stay in buffered_ for the next read, and readBytes relies on this for pictures. Returns nullopt
// at the deadline or at end of file, with lastError_ saying which.
std::optional<std::string> BrowserPage::readLine(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            lastError_ = "no answer in time";
            return std::nullopt;
        }
        pollfd waiting{fromDriver_, POLLIN, 0};
        // A poll that timed out or was interrupted goes round again, and the deadline check there
        // ends the wait.
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = read(fromDriver_, chunk, sizeof chunk);
        if (got <= 0) {
            lastError_ = "the driver ended";
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<size_t>(got));
    }
}

bool BrowserPage::readBytes(std::vector<unsigned char>& bytes,
                            std::chrono::steady_clock::time_point deadline)
{
    // Any picture bytes that readLine read along with the header come first, out of buffered_.
    size_t have = std::min(bytes.size(), buffered_.size());
    std::copy(buffered_.begin(), buffered_.begin() + static_cast<long>(have), bytes.begin());
    buffered_.erase(0, have);
    while (have < bytes.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{fromDriver_, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) < 0) {
            lastError_ = "a picture came back short";
            return false;
        }
        // No event means poll timed out; the deadline check on the next round ends the loop.
        if (waiting.revents == 0)
            continue;
        const ssize_t got = read(fromDriver_, bytes.data() + have, bytes.size() - have);
        if (got <= 0) {
            lastError_ = "the driver ended inside a picture";
            return false;
        }
        have += static_cast<size_t>(got);
    }
    return true;
}

// Sends one line and returns the driver's one-line answer. An answer starting "error " becomes a
// failure, and lastError_ joins the command with the driver's words. Any other answer, including
// "ok ..." and picture headers, is returned as it is.
std::optional<std::string> BrowserPage::command(const std::string& line,
                                                std::chrono::milliseconds timeout)
{
    if (!failure_.empty()) {
        lastError_ = failure_;
        return std::nullopt;
    }
    if (!writeAll(toDriver_, line + "\n")) {
        lastError_ = "the driver is gone";
        return std::nullopt;
    }
    auto said = readLine(std::chrono::steady_clock::now() + timeout);
    if (said && said->rfind("error ", 0) == 0) {
        lastError_ = line + ": " + said->substr(6);
        return std::nullopt;
    }
    return said;
}

bool BrowserPage::tap(const std::string& key)
{
    // The pause of one tick follows even when the command failed.
    const bool done = command("key " + key, kCommandTimeout).has_value();
    std::this_thread::sleep_for(kTick);
    return done;
}

bool BrowserPage::click() { return command("click", kCommandTimeout).has_value(); }

bool BrowserPage::clickOutside() { return command("click page", kCommandTimeout).has_value(); }

// Parses a header "shot width height size", then reads that many bytes, three per pixel. The size
// must equal width * height * 3, so a 425 x 600 picture has 765000 bytes. A bad header or a short
// read returns an empty Screenshot with lastError_ set.
Screenshot BrowserPage::readShot(const std::string& header,
                                 std::chrono::steady_clock::time_point deadline)
{
    Screenshot shot;
    std::istringstream words(header);
    std::string word;
    size_t size = 0;
    if (!(words >> word >> shot.width >> shot.height >> size) || word != "shot" ||
        size != static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3) {
        lastError_ = "not a picture: " + header;
        return {};
    }
    std::vector<unsigned char> bytes(size);
    if (!readBytes(bytes, deadline))
        return {};
    shot.pixels.reserve(size / 3);
    for (size_t i = 0; i < size; i += 3)
        shot.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    return shot;
}

Screenshot BrowserPage::capture()
{
    // One deadline covers both the command and the picture bytes, so a whole capture takes at most
    // kCommandTimeout.
    const auto deadline = std::chrono::steady_clock::now() + kCommandTimeout;
    const auto header = command("shot", kCommandTimeout);
    Screenshot shot = header ? readShot(*header, deadline) : Screenshot{};
    // Keeps any problem the shot already carries, and only otherwise names the last error.
    if (!shot.whole() && shot.problem.empty())
        shot.problem = "no picture of the canvas: " + lastError_;
    return shot;
}

bool BrowserPage::startRecording() { return command("cast start", kCommandTimeout).has_value(); }

std::vector<Screenshot> BrowserPage::stopRecording()
{
    // One 120 s deadline covers every frame's header and bytes together, while the cast stop
    // answer itself gets kCommandTimeout.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    const auto header = command("cast stop", kCommandTimeout);
    size_t count = 0;
    // The answer "cast N" gives the frame count; each frame then arrives as its own shot header
    // line followed by its bytes.
    if (!header || std::sscanf(header->c_str(), "cast %zu", &count) != 1)
        return {};
    std::vector<Screenshot> frames;
    for (size_t i = 0; i < count; ++i) {
        const auto line = readLine(deadline);
        // A missing header ends the list early, so fewer frames than announced can come back; a
        // bad frame is kept as an empty Screenshot.
        if (!line)
            break;
        frames.push_back(readShot(*line, deadline));
    }
    return frames;
}

bool BrowserPage::hide() { return command("hide", kCommandTimeout).has_value(); }

bool BrowserPage::show() { return command("show", kCommandTimeout).has_value(); }

std::string BrowserPage::answer(const std::string& line)
{
    const auto said = command(line, kCommandTimeout);
    // Only an answer starting "ok " counts, and the rest of it is returned. Otherwise the result
    // is a text beginning "(no answer: " with the last error.
    return said && said->rfind("ok ", 0) == 0 ? said->substr(3) : "(no answer: " + lastError_ + ")";
}

std::string BrowserPage::text() { return answer("text"); }

bool BrowserPage::act(const std::string& line)
{
    return command(line, kCommandTimeout).has_value();
}

std::string BrowserPage::ask(const std::string& line) { return answer(line); }

std::string BrowserPage::problems() { return answer("errors"); }

std::string BrowserPage::focus() { return answer("focus"); }

std::vector<int> BrowserPage::paints()
{
    std::istringstream list(answer("paints"));
    std::vector<int> counts;
    char separator = 0;
    int count = 0;
    // Reads a separator character and then a number, over and over. "[2,0,3]" gives 2, 0, 3, while
    // "[]" stops at the ']' and gives none. A "(no answer" text also gives none, because no number
    // follows its first character.
    while (list >> separator && separator != ']' && list >> count)
        counts.push_back(count);
    return counts;
}

std::string saveShot(const Screenshot& shot, const std::string& name)
{
    // The picture goes to BRICKFALL_WEB_SHOTS/name.ppm, and the path is returned whatever writePpm
    // did.
    const std::string path = std::string(BRICKFALL_WEB_SHOTS) + "/" + name + ".ppm";
    writePpm(shot, path);
    return path;
}
