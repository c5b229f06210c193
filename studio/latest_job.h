#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace hintloom {

// Stops the work once it returns true.
using AbortHook = std::function<bool()>;

// Runs the latest of a series of jobs in a worker thread: a new one cancels the one before it, and
// a result that is not the latest job's is dropped, never delivered.
class LatestJob : public QObject {
    Q_OBJECT

  public:
    explicit LatestJob(QObject* parent = nullptr);
    ~LatestJob() override;

    // `deliver` is called on this object's thread with the result, if the job is still the latest.
    template <typename Result>
    void Start(std::function<Result(const AbortHook&)> work,
               std::function<void(const Result&)> deliver) {
        auto cancel = Renew();
        uint64_t generation = generation_;
        auto* watcher = new QFutureWatcher<Result>(this);
        connect(watcher, &QFutureWatcherBase::finished, this,
                [this, watcher, generation, cancel, deliver = std::move(deliver)] {
                    watcher->deleteLater();
                    // One stopped waits, busy, for the job that replaces it.
                    if (!cancel->load() && Finished(generation)) deliver(watcher->result());
                });
        bool wasBusy = Busy();
        pending_ = watcher;
        watcher->setFuture(QtConcurrent::run(&pool_, [work = std::move(work), cancel] {
            // One cancelled while it waited for a thread is dropped unseen anyway.
            if (cancel->load()) return Result{};
            return work([cancel] { return cancel->load(); });
        }));
        if (!wasBusy) emit busyChanged(true);
    }

    // Drops the job in flight, if any, as a new one would.
    void Cancel();
    // Tells the job in flight to stop at once, for the next one on its way: its result is
    // dropped, and it stays busy until the next job starts or Cancel.
    void Stop();
    bool Busy() const { return pending_ != nullptr; }
    // Counts the jobs started and cancelled, so that a watcher can tell which one a result is of.
    uint64_t Generation() const { return generation_; }

  signals:
    void busyChanged(bool busy);

  private:
    // Cancels the job before, and gives the flag of the next one.
    std::shared_ptr<std::atomic<bool>> Renew();
    // Whether the job of `generation` is the latest, which is then no longer pending.
    bool Finished(uint64_t generation);

    QThreadPool pool_;
    uint64_t generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QObject* pending_ = nullptr;
};

}  // namespace hintloom
