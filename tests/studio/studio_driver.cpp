#include "studio_driver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>

namespace hintloom::testing {

namespace {

constexpr int kVerdictWaitMs = 60000;

QPoint CentreOf(const GridView& grid, GridSquare square) {
    return grid.SquareRect(square).center();
}

void SendMouse(GridView& grid, QEvent::Type type, GridSquare square, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    QPointF at = CentreOf(grid, square);
    QMouseEvent event(type, at, grid.mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(&grid, &event);
}

}  // namespace

std::vector<std::string> Rows(const Drawing& drawing) {
    std::vector<std::string> rows;
    for (int r = 0; r < drawing.height(); ++r) {
        std::string row;
        for (int c = 0; c < drawing.width(); ++c) {
            uint8_t square = drawing.At(r, c);
            row += square == 0 ? '.' : static_cast<char>('0' + square);
        }
        rows.push_back(row);
    }
    return rows;
}

ProcessResult RunCli(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{HINTLOOM_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv);
}

bool HeldFirstCall::Pass(const AbortHook& abort) {
    std::unique_lock lock(mutex);
    if (started++ > 0) return false;
    released.wait(lock, [&] { return release; });
    firstSawAbort = abort();
    firstReturned = true;
    return true;
}

void HeldFirstCall::Release() {
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
}

bool HeldFirstCall::WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
            std::lock_guard lock(mutex);
            return condition();
        },
        kVerdictWaitMs);
}

StudioTest::StudioTest() { MakeWindow(); }

StudioTest::~StudioTest() {
    window.reset();
    QSettings().clear();
}

void StudioTest::MakeWindow(VerdictFunction verdict, SuggestFunction suggest) {
    window.reset();
    StudioSetup setup;
    setup.prompts = &prompts;
    setup.recoveryFolder = QString::fromStdString((folder / "recovery").string());
    setup.verdict = std::move(verdict);
    setup.suggest = std::move(suggest);
    window = std::make_unique<MainWindow>(std::move(setup));
    window->show();
}

void StudioTest::Click(GridSquare square, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    GridView& grid = window->Grid();
    SendMouse(grid, QEvent::MouseButtonPress, square, button, button, modifiers);
    SendMouse(grid, QEvent::MouseButtonRelease, square, button, Qt::NoButton, modifiers);
}

void StudioTest::Drag(const std::vector<GridSquare>& squares, Qt::MouseButton button) {
    GridView& grid = window->Grid();
    SendMouse(grid, QEvent::MouseButtonPress, squares.front(), button, button, Qt::NoModifier);
    for (const GridSquare& square : squares) {
        SendMouse(grid, QEvent::MouseMove, square, Qt::NoButton, button, Qt::NoModifier);
    }
    SendMouse(grid, QEvent::MouseButtonRelease, squares.back(), button, Qt::NoButton,
              Qt::NoModifier);
}

void StudioTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window->Grid(), static_cast<Qt::Key>(key), modifiers);
}

void StudioTest::Shortcut(QKeySequence::StandardKey keys) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(keys);
    if (bindings.isEmpty()) {
        ADD_FAILURE() << "the platform binds no key to " << keys;
        return;
    }
    Shortcut(bindings.front());
}

void StudioTest::Shortcut(const QKeySequence& keys) {
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcuts().contains(keys)) return action->trigger();
    }
    ADD_FAILURE() << "no action is bound to " << keys.toString().toStdString();
}

void StudioTest::WaitForVerdict() {
    auto* busy = window->findChild<QLabel*>(QStringLiteral("busy"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy->isHidden(); }, kVerdictWaitMs));
}

void StudioTest::Blank(int width, int height, int colours) {
    window->StartNew({width, height, colours});
}

}  // namespace hintloom::testing
