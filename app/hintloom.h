#pragma once

#include <QString>
#include <QWidget>

#include "app/common_dialog.h"
#include "app/desktop.h"

namespace hintloom {

// The main window. It is never shown: its load handler asks for the files, converts and
// ends the process.
class Hintloom : public QWidget {
    Q_OBJECT

  public:
    // `description` is the one named on the command line, converted without the Open dialog;
    // empty to ask for one.
    explicit Hintloom(Desktop& desktop, QString description = {});

    // The whole run; returns the exit status: 0 after a conversion or a cancel, 1 after a
    // failure, which is shown in a warning box first.
    int Form_Load();
    // Converts the description at strFileIn into the puzzle file at strFileOut, then shows
    // one box per colour whose totals disagree. Failures propagate.
    void WriteIt(const QString& strFileIn, const QString& strFileOut);
    // Dumps the puzzle file at the fixed diagnostic path. A routine of the form that no step of
    // the run calls; its test (tests/app/load_it_test.cpp) does.
    void LoadIt();

    CommonDialog CommonDialog1;

  private:
    Desktop& desktop_;
    QString description_;
};

}  // namespace hintloom
