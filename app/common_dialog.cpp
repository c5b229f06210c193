#include "app/common_dialog.h"

namespace hintloom {

void CommonDialog::Show(DialogKind kind) {
    const std::optional<QString> chosen = desktop_.ChooseFile({kind, Filter, Flags, FileName});
    if (chosen) {
        FileName = *chosen;
    } else if (CancelError) {
        throw DialogCancelled();
    }
}

}  // namespace hintloom
