// SPDX-License-Identifier: MIT
#include "process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

using namespace std::chrono_literals;

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The do-while tests at least once even with a zero timeout, and the last test after the loop
    // catches a condition that came true during the final 30 ms sleep.
    do {
        if (condition())
            return true;
        std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return condition();
}

std::optional<int> waitForExitOf(pid_t pid, std::chrono::milliseconds timeout)
{
    int status = 0;
    // WNOHANG keeps each poll from blocking; a successful waitpid also reaps the child, so its
    // status can be collected only once.
    if (pid <= 0 || !waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeout))
        return std::nullopt;
    // For example, a child ended by SIGKILL (9) reports 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stopProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (waitForExitOf(pid, 2s))
        return;
    // After SIGKILL the blocking waitpid reaps the child so no zombie is left.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::optional<int> runToEnd(const char* file, const char* argument,
                            std::chrono::milliseconds timeout)
{
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execlp(file, file, argument, static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit leaves the test's exit handlers and buffers alone in
        // the child.
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;
    const std::optional<int> status = waitForExitOf(pid, timeout);
    // A run past its deadline reports nothing, even if it ends while being stopped.
    if (!status)
        stopProcess(pid);
    return status;
}
