#pragma once

#include <QString>

#include "studio/drawing.h"

class QWidget;

namespace hintloom {

// Asks whether to restore the copy of unsaved work that a stopped Studio left, showing the copy's
// sheet: a dialog window of its own, raised over the window and given the focus, so that it shows
// even on a display without a window manager to place it. `what` names the copy and when it was
// made; true to restore it.
bool AskToRestore(QWidget* parent, const QString& what, const Drawing& copy);

}  // namespace hintloom
