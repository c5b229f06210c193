// The least any converter must spend on the disk, measured beside the real one.
//
//   hintloom-bench-floor INPUT PASSES OUTPUT BYTES
//       reads INPUT PASSES times, then writes BYTES bytes in large blocks, flushes them to disk and
//       renames the file to OUTPUT, as the converter's writer does;
//   hintloom-bench-floor --batch THREADS FOLDER BYTES
//       for every description in FOLDER, on THREADS threads: reads it 3 times and writes BYTES
//       bytes beside it; then flushes them all to disk at once, as the converter does with a batch.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBlock = size_t{1} << 20;
constexpr int kPassesPerDescription = 3;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Looks at every byte read, as a reader that looks for line ends must.
uint64_t ReadOnce(const std::string& path, std::vector<char>& buffer) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open " + path);
    uint64_t lineEnds = 0;
    for (;;) {
        ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) Fail("cannot read " + path);
        if (got == 0) break;
        const char* end = buffer.data() + got;
        for (const char* at = buffer.data();
             (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))));
             ++at) {
            ++lineEnds;
        }
    }
    close(fd);
    return lineEnds;
}

void WriteAll(int fd, uint64_t bytes, const std::string& name) {
    std::vector<char> block(static_cast<size_t>(std::min<uint64_t>(bytes, kBlock)), '\xFF');
    while (bytes > 0) {
        size_t size = static_cast<size_t>(std::min<uint64_t>(bytes, block.size()));
        ssize_t written = write(fd, block.data(), size);
        if (written < 0) Fail("cannot write " + name);
        bytes -= static_cast<uint64_t>(written);
    }
}

void FlushFileSystemOf(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open " + folder.string());
    if (syncfs(fd) != 0) Fail("cannot flush " + folder.string());
    close(fd);
}

uint64_t Number(std::string_view text, const char* what) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(std::string(what) + " must be a whole number");
    }
    return value;
}

uint64_t OneFile(const std::string& input, uint64_t passes, const std::string& output,
                 uint64_t bytes) {
    std::vector<char> buffer(kBlock);
    uint64_t lineEnds = 0;
    for (uint64_t pass = 0; pass < passes; ++pass) lineEnds += ReadOnce(input, buffer);
    std::string temporary = output + ".floor.tmp";
    int fd = open(temporary.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) Fail("cannot create " + temporary);
    WriteAll(fd, bytes, temporary);
    if (fsync(fd) != 0) Fail("cannot flush " + temporary);
    close(fd);
    if (rename(temporary.c_str(), output.c_str()) != 0) Fail("cannot rename " + temporary);
    return lineEnds;
}

uint64_t Batch(unsigned threads, const std::filesystem::path& folder, uint64_t bytes) {
    std::vector<std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".non") inputs.push_back(entry.path().string());
    }
    std::atomic<size_t> next{0};
    std::atomic<uint64_t> lineEnds{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        std::vector<char> buffer(kBlock);
        try {
            for (size_t i = next++; i < inputs.size() && !failed; i = next++) {
                for (int pass = 0; pass < kPassesPerDescription; ++pass) {
                    lineEnds += ReadOnce(inputs[i], buffer);
                }
                std::string output = inputs[i] + ".floor";
                int fd = open(output.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
                if (fd < 0) Fail("cannot create " + output);
                WriteAll(fd, bytes, output);
                close(fd);
            }
        } catch (const std::exception& error) {
            if (!failed.exchange(true))
                std::fprintf(stderr, "hintloom-bench-floor: %s\n", error.what());
        }
    };
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    }
    if (failed) throw std::runtime_error("the batch did not finish");
    FlushFileSystemOf(folder);
    return lineEnds;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The count is printed so that no reading can be left out as unused.
        if (argc == 5 && std::string_view(argv[1]) == "--batch") {
            auto threads = static_cast<unsigned>(Number(argv[2], "THREADS"));
            uint64_t lineEnds = Batch(std::max(threads, 1u), argv[3], Number(argv[4], "BYTES"));
            std::printf("%llu line ends read\n", static_cast<unsigned long long>(lineEnds));
            return 0;
        }
        if (argc == 5) {
            uint64_t lineEnds =
                OneFile(argv[1], Number(argv[2], "PASSES"), argv[3], Number(argv[4], "BYTES"));
            std::printf("%llu line ends read\n", static_cast<unsigned long long>(lineEnds));
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hintloom-bench-floor: %s\n", error.what());
        return 1;
    }
    std::fputs(
        "usage: hintloom-bench-floor INPUT PASSES OUTPUT BYTES\n"
        "       hintloom-bench-floor --batch THREADS FOLDER BYTES\n",
        stderr);
    return 2;
}
