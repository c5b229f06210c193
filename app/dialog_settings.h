#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace hintloom {

// Qt name filters for a filter of the form "description|patterns|description|patterns". Each
// shows its description as given (with QFileDialog::HideNameFilterDetails) and matches its
// ";"-separated patterns in any letter case, with "*.*" matching every file.
QStringList QtNameFilters(const QString& filter);

// What the OFN_* flags ask of a Qt file dialog.
struct DialogBehaviour {
    QFileDialog::FileMode fileMode;
    bool confirmOverwrite;
    bool folderMustExist;
};

DialogBehaviour BehaviourFor(std::uint32_t flags);

}  // namespace hintloom
