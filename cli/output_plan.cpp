#include "cli/output_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>

#include "base/removed_on_signal.h"
#include "base/text.h"
#include "cli/inputs.h"
#include "cli/outputs.h"
#include "cli/reports.h"

namespace hintloom {

namespace {

namespace fs = std::filesystem;

using FileKey = std::pair<dev_t, ino_t>;
using NameKey = std::pair<std::string, std::string>;  // folder, name

std::optional<FileKey> KeyOf(const std::optional<FileIdentity>& identity) {
    if (!identity) return std::nullopt;
    return FileKey{identity->device, identity->inode};
}

// Where an output leads: the file there, else the name it would take, in its folder with the
// folder's links resolved.
struct Place {
    std::optional<FileKey> file;
    std::string folder;
    std::string name;
};

// Empty when it is gone, and then relative names are compared as they are spelled.
fs::path WorkingFolder() {
    std::error_code error;
    return fs::current_path(error);
}

// Whether names in `folder` that differ only in case lead to one file, as on FAT and in folders
// that fold case: a file is made and looked for under the other spelling.
bool FoldsCase(const std::string& folder) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string stem = ".hintloom-case." + std::to_string(random() % 1'000'000'000);
    fs::path lower = fs::path(folder) / (stem + ".x.tmp");
    fs::path upper = fs::path(folder) / (stem + ".X.tmp");
    // Held as a staged file's temporary name is, so that Ctrl-C at this moment leaves nothing.
    RemovedOnSignal probe;
    bool created = probe.Create(lower, [&] {
        int fd = open(lower.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) close(fd);
        return fd >= 0;
    });
    if (!created) return false;
    std::optional<FileIdentity> made = IdentityOf(lower);
    bool folds = made && IdentityOf(upper) == made;
    unlink(lower.c_str());
    probe.Release();
    return folds;
}

struct Claim {
    size_t input;
    std::string output;
    std::string name;  // as it leads there
};

class ClashFinder {
  public:
    explicit ClashFinder(const std::vector<PlannedInput>& plan) : plan_(plan) {
        for (size_t i = 0; i < plan.size(); ++i) {
            identities_.push_back(KeyOf(IdentityOfInput(plan[i].input)));
            if (identities_.back()) inputs_.try_emplace(*identities_.back(), i);
        }
    }

    std::vector<std::string> Find() {
        std::vector<std::string> clashes;
        for (size_t i = 0; i < plan_.size(); ++i) {
            for (const std::string& output : plan_[i].outputs) {
                if (output == kStandardOutput) continue;
                if (std::string clash = ClashOf(i, output); !clash.empty()) {
                    clashes.push_back(clash);
                }
            }
        }
        return clashes;
    }

  private:
    // The same file named twice writes the same bytes twice, which loses nothing.
    bool SameInput(size_t a, size_t b) const {
        return a == b || (identities_[a] && identities_[a] == identities_[b]);
    }

    // Each folder is resolved once, for a batch of thousands in a few folders.
    Place PlaceOf(const std::string& path) {
        // Not normalised before the links are resolved: "link/.." is where the link leads, up one.
        fs::path full = cwd_ / path;
        auto [folder, added] = folders_.try_emplace(full.parent_path().string());
        if (added) {
            std::error_code error;
            fs::path resolved = fs::weakly_canonical(folder->first, error);
            folder->second =
                (error ? fs::path(folder->first) : resolved).lexically_normal().string();
        }
        return {KeyOf(IdentityOf(fs::path(path))), folder->second, full.filename().string()};
    }

    std::string ClashOf(size_t i, const std::string& output) {
        Place place = PlaceOf(output);
        if (place.file) {
            auto input = inputs_.find(*place.file);
            if (input != inputs_.end() && !SameInput(input->second, i)) {
                return InputClash(i, output, plan_[input->second].input);
            }
            return Claimed(files_, *place.file, {i, output, place.name});
        }
        Claim claim{i, output, place.name};
        if (std::string clash = Claimed(names_, {place.folder, place.name}, claim);
            !clash.empty()) {
            return clash;
        }
        auto [folded, added] =
            foldedNames_.try_emplace({place.folder, AsciiLowerCase(place.name)}, claim);
        if (added || SameInput(folded->second.input, i) || folded->second.name == place.name ||
            !FoldsCaseCached(place.folder)) {
            return {};
        }
        return OutputClash(folded->second, i, output);
    }

    template <typename Key>
    std::string Claimed(std::map<Key, Claim>& claims, const Key& key, const Claim& claim) {
        auto [earlier, added] = claims.try_emplace(key, claim);
        if (added || SameInput(earlier->second.input, claim.input)) return {};
        return OutputClash(earlier->second, claim.input, claim.output);
    }

    bool FoldsCaseCached(const std::string& folder) {
        auto [known, added] = folds_.try_emplace(folder, false);
        if (added) known->second = FoldsCase(folder);
        return known->second;
    }

    std::string InputClash(size_t i, const std::string& output, const std::string& input) const {
        std::string reason = output == input ? "is an input too" : "leads to the input " + input;
        return LocatedLine(output, 0,
                           reason + ", so " + ShownName(plan_[i].input) +
                               " may not write it; nothing was written");
    }

    std::string OutputClash(const Claim& first, size_t i, const std::string& output) const {
        std::string earlier = ShownName(plan_[first.input].input);
        std::string later = ShownName(plan_[i].input);
        if (first.output == output) {
            return LocatedLine(
                output, 0,
                "both " + earlier + " and " + later + " would write it; nothing was written");
        }
        return LocatedLine(output, 0,
                           "leads to " + first.output + ", which " + earlier + " writes, so " +
                               later + " may not write it; nothing was written");
    }

    const std::vector<PlannedInput>& plan_;
    fs::path cwd_ = WorkingFolder();
    std::map<std::string, std::string> folders_;
    std::vector<std::optional<FileKey>> identities_;
    std::map<FileKey, size_t> inputs_;
    std::map<FileKey, Claim> files_;
    std::map<NameKey, Claim> names_;
    std::map<NameKey, Claim> foldedNames_;
    std::map<std::string, bool> folds_;
};

}  // namespace

bool RefuseClashingOutputs(const std::vector<PlannedInput>& plan, std::ostream& err) {
    std::vector<std::string> clashes = ClashFinder(plan).Find();
    for (const std::string& clash : clashes) err << ErrorLine(clash);
    return !clashes.empty();
}

}  // namespace hintloom
