#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace hintloom {

// What the command line asks of Studio: to print and end, or to start on a file.
struct StudioStart {
    std::optional<int> exitStatus;  // set: print out and err, then end with it
    QString out;
    QString err;
    QString file;  // to open at once, or empty
};

// Read before any application object exists, so that --help and --version need no display.
StudioStart ReadStudioCommandLine(const QStringList& arguments);

}  // namespace hintloom
