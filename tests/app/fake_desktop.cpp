/*
 * Plays the desktop for tests without opening a window, and gives GoogleTest the means to compare
 * and print what was recorded. Messages and warnings go into one list, so a test can check the
 * order in which they were shown.
 */
#include "fake_desktop.h"

#include <gtest/gtest.h>

namespace hintloom {

bool operator==(const FileDialogRequest& a, const FileDialogRequest& b) {
    return a.kind == b.kind && a.filter == b.filter && a.flags == b.flags &&
           a.fileName == b.fileName;
}

// The stream belongs to GoogleTest, so it is set back to decimal after the flags.
void PrintTo(const FileDialogRequest& request, std::ostream* out) {
    *out << (request.kind == DialogKind::Open ? "Open" : "Save") << " filter ";
    PrintTo(request.filter, out);
    *out << " flags 0x" << std::hex << request.flags << std::dec << " name ";
    PrintTo(request.fileName, out);
}

namespace testing {

void PrintTo(const Box& box, std::ostream* out) {
    *out << (box.kind == BoxKind::Message ? "message " : "warning ");
    PrintTo(box.text, out);
}

std::optional<QString> FakeDesktop::ChooseFile(const FileDialogRequest& request) {
    requests.push_back(request);
    if (answers_.empty()) {
        // Marks the test as failed but returns a cancel, so that the run can still end.
        ADD_FAILURE() << "one file dialog more than expected";
        return std::nullopt;
    }
    const QString answer = answers_.takeFirst();
    if (answer.isEmpty()) {
        return std::nullopt;
    }
    return answer;
}

void FakeDesktop::ShowMessage(const QString& text) { boxes.push_back({BoxKind::Message, text}); }

void FakeDesktop::ShowWarning(const QString& text) { boxes.push_back({BoxKind::Warning, text}); }

}  // namespace testing
}  // namespace hintloom
