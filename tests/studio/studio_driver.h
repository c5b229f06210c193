#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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

// Holds the first call that passes through it, in a worker thread, until the test releases it, and
// tells whether that call was told to abort by then.
struct HeldFirstCall {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int started = 0;
    bool firstSawAbort = false;
    bool firstReturned = false;

    // Whether this call is the first, once it may go on.
    bool Pass(const AbortHook& abort);
    void Release();
    // Runs the event loop until `condition`, read under the lock, holds; false when it never did.
    bool WaitFor(const std::function<bool()>& condition);
};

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
    void Shortcut(const QKeySequence& keys);
    // Runs the event loop until the verdict has caught up with the drawing.
    void WaitForVerdict();
    // A new drawing of the given size, one colour, as the New command makes it.
    void Blank(int width, int height, int colours = 1);

    TempFolder folder;
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;
};

}  // namespace hintloom::testing
