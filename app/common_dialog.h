#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

#include "app/desktop.h"

namespace hintloom {

// Raised by ShowOpen and ShowSave when the user cancels while CancelError is set.
class DialogCancelled : public std::runtime_error {
  public:
    DialogCancelled() : std::runtime_error("Cancel was selected.") {}
};

// The main window's file-dialog component: set its properties, then show a dialog. FileName
// is both the dialog's starting name and, after it closes, the chosen path.
class CommonDialog {
  public:
    explicit CommonDialog(Desktop& desktop) : desktop_(desktop) {}

    bool CancelError = false;
    QString Filter;
    std::uint32_t Flags = 0;
    QString FileName;

    void ShowOpen() { Show(DialogKind::Open); }
    void ShowSave() { Show(DialogKind::Save); }

  private:
    void Show(DialogKind kind);

    Desktop& desktop_;
};

}  // namespace hintloom
