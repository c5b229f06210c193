#pragma once

#include <QApplication>
#include <functional>

namespace hintloom {

// Studio's QApplication. Memory that runs out in an event handler (an edit, a command of a menu or
// a key) would go into Qt's event loop and end the program with the author's unsaved work; here it
// ends that handler alone, and `outOfMemory` tells the author. Work with a message of its own
// catches it before.
class StudioApplication : public QApplication {
  public:
    StudioApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    std::function<void()> outOfMemory;
};

}  // namespace hintloom
