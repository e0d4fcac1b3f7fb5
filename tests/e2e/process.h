// SPDX-License-Identifier: MIT
// Child processes of the tests: each one is started by the test, waited for with
// a bound on the time, and stopped by its own id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

// Polls the condition until it holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The exit status once the process has ended within the time given; a process
// ended by a signal reports 128 + the signal, as a shell would.
std::optional<int> waitForExitOf(pid_t pid, std::chrono::milliseconds timeout);

// Asks the process to end, and kills it when it has not within two seconds.
void stopProcess(pid_t pid);

// Runs a command to its end, its output going where ours goes, or stops it when
// the time is up: its exit status, or nothing when it had to be stopped (or could
// not be started: 127, as a shell reports a missing command).
std::optional<int> runToEnd(const char* file, const char* argument,
                            std::chrono::milliseconds timeout);
