// SPDX-License-Identifier: GPL-3.0-or-later
// A progress line on standard error for runs that last over a second.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <ostream>
#include <string>

namespace kivra::par {

// Prints nothing during the first second. After that it redraws one line in place with a carriage
// return, at most every quarter second. finish, which the destructor also calls, closes the line
// with a newline only if something was shown.
class ProgressLine {
public:
    ProgressLine(std::ostream* out, std::string what) : out_(out), what_(std::move(what)) {}
    ~ProgressLine() { finish(); }

    // A null stream silences it. For example, 30 of 120 done after 4 s gives share 0.25 and 4 ×
    // 0.75 / 0.25 = 12 s left. A total of 0 counts as all done, and a share of 0 shows 0 s left.
    void update(std::uint64_t done, std::uint64_t total) {
        if (!out_) return;
        const double elapsed = secondsSince(start_);
        if (elapsed < 1.0 || (shown_ && secondsSince(last_) < 0.25)) return;
        last_ = Clock::now();
        shown_ = true;
        const double share = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
        const double left = share > 0 ? elapsed * (1 - share) / share : 0;
        char text[200];
        std::snprintf(text, sizeof text, "\r%s: %5.1f%% (%llu of %llu), %.0f s gone, about %.0f s left   ",
                      what_.c_str(), 100 * share, static_cast<unsigned long long>(done),
                      static_cast<unsigned long long>(total), elapsed, left);
        *out_ << text << std::flush;
    }

    // Clearing shown_ means a second call, such as the destructor after an explicit finish, prints
    // nothing.
    void finish() {
        if (out_ && shown_) {
            char text[120];
            // The forty trailing spaces overwrite what is left of the longer progress text on the
            // same line.
            std::snprintf(text, sizeof text, "\r%s: done in %.2f s%40s\n", what_.c_str(), secondsSince(start_), "");
            *out_ << text << std::flush;
        }
        shown_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double secondsSince(Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    }
    std::ostream* out_;
    std::string what_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_ = start_;
    bool shown_ = false;
};

}  // namespace kivra::par
