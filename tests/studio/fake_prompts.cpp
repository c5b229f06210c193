#include "fake_prompts.h"

namespace hintloom::testing {

namespace {

template <typename T>
std::optional<T> Next(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

}  // namespace

UnsavedChoice FakePrompts::AskUnsaved(const QString& name) {
    asked << QStringLiteral("unsaved: ") + name;
    return Next(unsaved).value_or(UnsavedChoice::Cancel);
}

bool FakePrompts::AskRestore(const QString& when) {
    asked << QStringLiteral("restore: ") + when;
    return Next(restore).value_or(false);
}

std::optional<ResizeRequest> FakePrompts::AskResize(int width, int height) {
    asked << QStringLiteral("resize: %1 x %2").arg(width).arg(height);
    return Next(resizes);
}

std::optional<NewDrawingRequest> FakePrompts::AskNewDrawing() {
    asked << QStringLiteral("new");
    return std::nullopt;
}

std::optional<QString> FakePrompts::ChooseFileToOpen(const QString&) {
    asked << QStringLiteral("open");
    return Next(files);
}

std::optional<QString> FakePrompts::ChooseFileToSave(const QString& title, const QString&,
                                                     const QString& proposed) {
    asked << title + QStringLiteral(": ") + proposed;
    return Next(files);
}

std::optional<QColor> FakePrompts::ChooseColour(const QColor&) {
    asked << QStringLiteral("colour");
    return Next(colours);
}

std::optional<QString> FakePrompts::AskCode(const QString& initial) {
    asked << QStringLiteral("code: ") + initial;
    return Next(codes);
}

void FakePrompts::ShowNotice(const QString& text) { notices << text; }

void FakePrompts::ShowError(const QString& text) { errors << text; }

}  // namespace hintloom::testing
