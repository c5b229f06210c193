/*
 * Looks for the active modal window every 10 ms and plays the next step on it. The windows whose
 * steps are still running are kept in playing_, innermost last.
 */
#include "modal_script.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

namespace hintloom::testing {

namespace {

bool Contains(const std::vector<QPointer<QWidget>>& widgets, const QWidget* widget) {
    return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
}

}  // namespace

ModalScript::ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) { ArmPoll(); }

void ModalScript::ArmPoll() {
    QTimer::singleShot(10, &context_, [this] { Poll(); });
}

void ModalScript::Poll() {
    ArmPoll();
    QWidget* modal = QApplication::activeModalWidget();
    // A window whose step is still running must not use up the step meant for a prompt above it.
    if (modal == nullptr || Contains(playing_, modal)) {
        return;
    }
    if (steps_.empty()) {
        CloseStray(*modal);
        return;
    }
    Play(*modal);
}

void ModalScript::Play(QWidget& modal) {
    // Taken off the queue before it runs, because the step may lead back into Poll.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    // Becomes null if the step deletes the window.
    const QPointer<QWidget> widget(&modal);
    playing_.push_back(widget);
    step(modal);
    playing_.pop_back();
    if (widget && widget->isVisible()) {
        CloseStray(*widget);
    }
}

void ModalScript::CloseStray(QWidget& modal) {
    stray_ << modal.windowTitle() + QStringLiteral(": ") + modal.metaObject()->className();
    modal.close();
}

}  // namespace hintloom::testing
