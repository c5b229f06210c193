#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "studio/drawing.h"

namespace hintloom {

// A copy of unsaved work, kept while a window has changes, so that a crash or a kill loses none.
struct RecoveryCopy {
    QString path;  // the copy itself
    QString file;  // the file the drawing came from, or empty
    Drawing drawing;
};

// The copies of one process in `folder`, each named by the process that writes it, so that the
// copies of a program still running are never offered.
class RecoveryStore {
  public:
    explicit RecoveryStore(QString folder);

    // Replaces the copy, safely; a Failure when it cannot be written.
    void Write(const Drawing& drawing, const QString& file);
    // Once the work is saved or deliberately left.
    void Remove();

    // A copy that no puzzle can be, and why.
    struct UnfitCopy {
        QString path;
        QString why;
    };
    struct Orphans {
        std::vector<RecoveryCopy> copies;
        std::vector<UnfitCopy> unfit;
    };
    // The copies of processes that are no longer running, newest first; one that cannot be read
    // is left out, and one that holds what no puzzle can is among the unfit.
    Orphans FindOrphans() const;
    // Renamed so that it is found no more, but kept for whoever wants to look into it.
    static void SetAside(const UnfitCopy& copy);

    static QString DefaultFolder();

  private:
    QString folder_;
    QString own_;
};

}  // namespace hintloom
