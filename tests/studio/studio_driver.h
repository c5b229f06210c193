#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/print_qt.h"
#include "fake_prompts.h"
#include "studio/main_window.h"
#include "support/test_support.h"

namespace hintloom::testing {

// The drawing's squares row by row, '.' empty and '1'..'9' a colour, to compare at a glance.
std::vector<std::string> Rows(const Drawing& drawing);

// What `hintloom-cli ARGUMENTS...` prints and exits with.
ProcessResult RunCli(const std::vector<std::string>& arguments);

// A window on screen (off screen, to be exact) with its questions answered by a FakePrompts and
// its recovery copies in a folder of the test's own, driven with the mouse and keyboard as a user
// drives it.
class StudioTest : public ::testing::Test {
  protected:
    StudioTest();
    ~StudioTest() override;

    // A window with the given verdict and suggestions, replacing the one there.
    void MakeWindow(VerdictFunction verdict = {}, SuggestFunction suggest = {});

    void Click(GridSquare square, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses at the first square, moves over the others with the button held, releases at the
    // last.
    void Drag(const std::vector<GridSquare>& squares, Qt::MouseButton button = Qt::LeftButton);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Triggers the menu action that `keys` is bound to, as the shortcut does.
    void Shortcut(QKeySequence::StandardKey keys);
    // Runs the event loop until the verdict has caught up with the drawing.
    void WaitForVerdict();
    // A new drawing of the given size, one colour, as the New command makes it.
    void Blank(int width, int height, int colours = 1);

    TempFolder folder;
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;
};

}  // namespace hintloom::testing
