#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>
#include <vector>

#include "app/desktop.h"
#include "print_qt.h"

namespace hintloom {

bool operator==(const FileDialogRequest& a, const FileDialogRequest& b);
void PrintTo(const FileDialogRequest& request, std::ostream* out);

namespace testing {

enum class BoxKind { Message, Warning };

struct Box {
    BoxKind kind;
    QString text;

    bool operator==(const Box&) const = default;
};
void PrintTo(const Box& box, std::ostream* out);

// Answers each file dialog with the next of its answers (an empty one = Cancel) and records what
// the run asked for and showed.
class FakeDesktop : public Desktop {
  public:
    explicit FakeDesktop(QStringList answers) : answers_(std::move(answers)) {}

    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    void ShowMessage(const QString& text) override;
    void ShowWarning(const QString& text) override;

    std::vector<FileDialogRequest> requests;
    std::vector<Box> boxes;

  private:
    QStringList answers_;
};

}  // namespace testing
}  // namespace hintloom
