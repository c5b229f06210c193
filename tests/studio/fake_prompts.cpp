#include "fake_prompts.h"

#include <QPrinter>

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

bool FakePrompts::AskRestore(const QString& when, const Drawing&) {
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

bool FakePrompts::Confirm(const QString& question, const QString& action) {
    asked << action + QStringLiteral(": ") + question;
    return Next(confirms).value_or(false);
}

std::optional<PrintContent> FakePrompts::AskPrint(QPrinter& printer) {
    asked << QStringLiteral("print");
    std::optional<std::pair<PrintContent, QString>> print = Next(prints);
    if (!print) return std::nullopt;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print->second);
    return print->first;
}

void FakePrompts::ShowNotice(const QString& text) { notices << text; }

void FakePrompts::ShowError(const QString& text) { errors << text; }

}  // namespace hintloom::testing
