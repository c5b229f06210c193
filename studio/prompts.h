#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "studio/drawing.h"
#include "studio/picture_edits.h"
#include "studio/print.h"

class QWidget;

namespace hintloom {

// What to do with unsaved changes before they would be lost.
enum class UnsavedChoice { Save, Discard, Cancel };

// The size and colours of a new drawing.
struct NewDrawingRequest {
    int width = 15;
    int height = 15;
    int colours = 1;
};

// The grid's new size, and where the picture stays in it.
struct ResizeRequest {
    int width = 0;
    int height = 0;
    Anchor anchor;
};

// Every question the window asks its user, so that tests can answer them without a screen.
class Prompts {
  public:
    virtual ~Prompts() = default;

    virtual UnsavedChoice AskUnsaved(const QString& name) = 0;
    // `when` says when the copy was made and of what.
    virtual bool AskRestore(const QString& when, const Drawing& copy) = 0;
    virtual std::optional<NewDrawingRequest> AskNewDrawing() = 0;
    virtual std::optional<ResizeRequest> AskResize(int width, int height) = 0;
    virtual std::optional<QString> ChooseFileToOpen(const QString& filter) = 0;
    virtual std::optional<QString> ChooseFileToSave(const QString& title, const QString& filter,
                                                    const QString& proposed) = 0;
    virtual std::optional<QColor> ChooseColour(const QColor& initial) = 0;
    virtual std::optional<QString> AskCode(const QString& initial) = 0;
    // Before an edit that would lose what the author made: true to go on with `action`.
    virtual bool Confirm(const QString& question, const QString& action) = 0;
    // The printer and what to print on it, set up; nothing to print nothing.
    virtual std::optional<PrintContent> AskPrint(QPrinter& printer) = 0;
    virtual void ShowNotice(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
};

// The desktop's own dialogs and boxes.
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent) : parent_(parent) {}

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
    std::optional<PrintContent> AskPrint(QPrinter& printer) override;
    void ShowNotice(const QString& text) override;
    void ShowError(const QString& text) override;

  private:
    QWidget* parent_;
};

}  // namespace hintloom
