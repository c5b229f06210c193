#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "studio/prompts.h"

namespace hintloom::testing {

// Answers the window's questions from queues the test fills, and records what it was told. An
// answer missing from its queue is a cancel, and is counted, so that a test sees an unexpected
// question.
class FakePrompts : public Prompts {
  public:
    UnsavedChoice AskUnsaved(const QString& name) override;
    bool AskRestore(const QString& when, const Drawing& copy) override;
    std::optional<NewDrawingRequest> AskNewDrawing() override;
    std::optional<ResizeRequest> AskResize(int width, int height) override;
    std::optional<QString> ChooseFileToOpen(const QString& filter) override;
    std::optional<QString> ChooseFileToSave(const QString& title, const QString& filter,
                                            const QString& proposed) override;
    std::optional<QColor> ChooseColour(const QColor& initial) override;
    std::optional<QString> AskCode(const QString& initial) override;
    bool Confirm(const QString& question, const QString& action) override;
    // Prints to the PDF file queued with the content.
    std::optional<PrintContent> AskPrint(QPrinter& printer) override;
    void ShowNotice(const QString& text) override;
    void ShowError(const QString& text) override;

    std::deque<UnsavedChoice> unsaved;
    std::deque<bool> restore;
    std::deque<ResizeRequest> resizes;
    std::deque<QString> files;
    std::deque<QColor> colours;
    std::deque<QString> codes;
    std::deque<bool> confirms;
    std::deque<std::pair<PrintContent, QString>> prints;

    QStringList asked;  // every question, in order, by its kind and what it named
    QStringList notices;
    QStringList errors;
};

}  // namespace hintloom::testing
