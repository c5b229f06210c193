/*
 * Tells the newest job's result from older ones by a generation number checked on the owner's
 * thread, while a flag shared with the worker lets superseded work end early.
 */
#include "studio/latest_job.h"

namespace hintloom {

LatestJob::LatestJob(QObject* parent) : QObject(parent) {
    // Room for a cancelled job to wind down beside the one that replaced it.
    pool_.setMaxThreadCount(4);
}

LatestJob::~LatestJob() {
    if (cancel_) cancel_->store(true);
    pool_.waitForDone();
}

void LatestJob::Cancel() {
    if (cancel_) cancel_->store(true);
    // A finish already queued now carries an old number, so Finished turns it down.
    ++generation_;
    if (pending_ == nullptr) return;
    pending_ = nullptr;
    emit busyChanged(false);
}

void LatestJob::Stop() {
    if (cancel_) cancel_->store(true);
}

std::shared_ptr<std::atomic<bool>> LatestJob::Renew() {
    if (cancel_) cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    ++generation_;
    return cancel_;
}

bool LatestJob::Finished(uint64_t generation) {
    if (generation != generation_) return false;
    pending_ = nullptr;
    emit busyChanged(false);
    return true;
}

}  // namespace hintloom
