#pragma once

#include "app/desktop.h"

namespace hintloom {

// The real desktop: QFileDialog, which is the desktop's native dialog where the platform theme
// provides one, and QMessageBox.
class QtDesktop : public Desktop {
  public:
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    void ShowMessage(const QString& text) override;
    void ShowWarning(const QString& text) override;
};

}  // namespace hintloom
