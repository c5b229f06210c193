#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace hintloom::testing {

// Plays the user: each modal window that opens gets the next step, which looks at it and
// dismisses it. Each poll arms the next before it plays a step, so polling goes on in the
// nested loop of a prompt that a step opens by accepting its dialog. A window still open after its
// step, or one with no step left, is closed and recorded as stray, so that a run never hangs.
class ModalScript {
  public:
    using Step = std::function<void(QWidget&)>;

    explicit ModalScript(std::deque<Step> steps);

    bool finished() const { return steps_.empty(); }
    const QStringList& stray() const { return stray_; }

  private:
    void ArmPoll();
    void Poll();
    void Play(QWidget& modal);
    void CloseStray(QWidget& modal);

    QObject context_;  // ends the polling when the script goes
    std::deque<Step> steps_;
    std::vector<QPointer<QWidget>> playing_;
    QStringList stray_;
};

}  // namespace hintloom::testing
