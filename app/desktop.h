#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace hintloom {

inline constexpr char kApplicationTitle[] = "Hintloom";

enum class DialogKind { Open, Save };

// The file-dialog component's properties at the moment a dialog is shown.
struct FileDialogRequest {
    DialogKind kind;
    QString filter;  // "description|patterns|description|patterns"
    std::uint32_t flags;
    QString fileName;
};

// The desktop as the conversion run sees it, so that the run can be tried without a screen.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // Shows a modal file dialog; the chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> ChooseFile(const FileDialogRequest& request) = 0;
    // Modal boxes with an OK button only; each returns once it is dismissed.
    virtual void ShowMessage(const QString& text) = 0;
    virtual void ShowWarning(const QString& text) = 0;
};

}  // namespace hintloom
