#include "workbench/progress.h"

#include <cstdio>

#include "base/failure.h"

namespace hintloom {

namespace {

// Often enough for a clock that seems to run, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kRedraw{200};

std::string Seconds(std::chrono::steady_clock::duration time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(time).count());
    return text;
}

}  // namespace

BatchProgress::BatchProgress(std::ostream& err, std::vector<std::string> names)
    : err_(err), names_(std::move(names)), running_(names_.size()) {
    {
        std::lock_guard lock(mutex_);
        DrawLocked();
    }
    ticker_ = std::jthread([this](std::stop_token stop) {
        std::unique_lock lock(mutex_);
        while (!stop.stop_requested()) {
            tick_.wait_for(lock, stop, kRedraw, [] { return false; });
            if (!stop.stop_requested()) DrawLocked();
        }
    });
}

BatchProgress::~BatchProgress() {
    ticker_.request_stop();
    ticker_.join();
    std::lock_guard lock(mutex_);
    ClearLocked();
}

void BatchProgress::Started(size_t index) {
    std::lock_guard lock(mutex_);
    running_[index] = Clock::now();
}

void BatchProgress::Finished(size_t index) {
    std::lock_guard lock(mutex_);
    running_[index].reset();
    ++done_;
}

void BatchProgress::Aside(const std::function<void()>& print) {
    std::lock_guard lock(mutex_);
    ClearLocked();
    print();
    DrawLocked();
}

std::string BatchProgress::Line(Clock::time_point now) const {
    std::string line = std::to_string(done_) + "/" + std::to_string(names_.size()) + " done, " +
                       Seconds(now - begun_);
    std::optional<size_t> slowest;
    for (size_t i = 0; i < running_.size(); ++i) {
        if (running_[i] && (!slowest || *running_[i] < *running_[*slowest])) slowest = i;
    }
    if (slowest) {
        line += "; slowest running: " + Clipped(names_[*slowest]) + " (" +
                Seconds(now - *running_[*slowest]) + ")";
    }
    return line;
}

void BatchProgress::DrawLocked() { err_ << "\r" << Line(Clock::now()) << "\x1b[K" << std::flush; }

void BatchProgress::ClearLocked() { err_ << "\r\x1b[K" << std::flush; }

}  // namespace hintloom
