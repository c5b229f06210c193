#include "cli/staged_inputs.h"

#include <sys/resource.h>

#include <algorithm>

#include "cli/cli.h"
#include "workbench/ordered_jobs.h"

namespace hintloom {

namespace {

// How many staged files wait for one flush to disk. Each keeps a file open until it is put in
// place, and as many again may be in the works, so a batch stays well inside the open-file limit.
size_t FlushBatchSize() {
    constexpr size_t kLargest = 1024;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kLargest;
    return std::clamp<size_t>(static_cast<size_t>(limit.rlim_cur) / 8, 1, kLargest);
}

// A flush that failed for any of an input's files keeps all of them from their places.
void Commit(StagedInput& staged) {
    if (staged.files.empty()) return;
    InputReport committed = Guarded(staged.input, [&](InputReport&) {
        for (StagedFile& file : staged.files) file.RequireFlushed();
        for (StagedFile& file : staged.files) file.Commit();
    });
    if (!committed.succeeded) staged.report = committed;
}

void FinishBatch(std::vector<StagedInput>& batch, std::optional<BatchProgress>& progress,
                 int& status, std::ostream& out, std::ostream& err) {
    std::vector<StagedFile*> files;
    for (StagedInput& staged : batch) {
        for (StagedFile& file : staged.files) files.push_back(&file);
    }
    FlushStagedFiles(files);
    for (StagedInput& staged : batch) {
        Commit(staged);
        PrintAside(progress, staged.report, status, out, err);
    }
    batch.clear();
}

}  // namespace

int RunStagedInputs(const std::vector<std::string>& inputs, unsigned jobs,
                    const std::function<StagedInput(const std::string&)>& work, std::ostream& out,
                    std::ostream& err, bool showProgress) {
    int status = kExitOk;
    std::optional<BatchProgress> progress;
    StartProgress(progress, inputs, showProgress, err);
    std::function<StagedInput(size_t)> job = [&](size_t i) { return work(inputs[i]); };
    size_t batchSize = FlushBatchSize();
    std::vector<StagedInput> batch;
    size_t files = 0;
    RunOrderedJobs<StagedInput>(
        inputs.size(), jobs, batchSize, [&](size_t i) { return Tracked(progress, i, job); },
        [&](StagedInput& staged) {
            files += staged.files.size();
            batch.push_back(std::move(staged));
            if (batch.size() < batchSize && files < batchSize) return;
            FinishBatch(batch, progress, status, out, err);
            files = 0;
        });
    FinishBatch(batch, progress, status, out, err);
    return status;
}

}  // namespace hintloom
