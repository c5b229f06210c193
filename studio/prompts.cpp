#include "studio/prompts.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/puzzle.h"
#include "studio/drawing.h"
#include "studio/recovery_dialog.h"

namespace hintloom {

namespace {

const QString kTitle = QStringLiteral("Hintloom Studio");

QSpinBox* SpinBox(int low, int high, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// OK and Cancel under the form's rows, and whether the dialog was left with OK.
bool Accepted(QDialog& dialog, QFormLayout& form) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

UnsavedChoice QtPrompts::AskUnsaved(const QString& name) {
    auto answer = QMessageBox::question(
        parent_, kTitle, QStringLiteral("Save the changes to %1?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return UnsavedChoice::Save;
    return answer == QMessageBox::Discard ? UnsavedChoice::Discard : UnsavedChoice::Cancel;
}

bool QtPrompts::AskRestore(const QString& when, const Drawing& copy) {
    return AskToRestore(parent_, when, copy);
}

std::optional<NewDrawingRequest> QtPrompts::AskNewDrawing() {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("New drawing"));
    NewDrawingRequest request;
    auto* form = new QFormLayout(&dialog);
    auto* width = SpinBox(1, kLargestCanvasSide, request.width, &dialog);
    auto* height = SpinBox(1, kLargestCanvasSide, request.height, &dialog);
    auto* colours = SpinBox(1, kMaxColours, request.colours, &dialog);
    form->addRow(QStringLiteral("&Width:"), width);
    form->addRow(QStringLiteral("&Height:"), height);
    form->addRow(QStringLiteral("&Colours:"), colours);
    if (!Accepted(dialog, *form)) return std::nullopt;
    return NewDrawingRequest{width->value(), height->value(), colours->value()};
}

// The size in two boxes, and the anchor as nine buttons laid out as the places they stand for.
std::optional<ResizeRequest> QtPrompts::AskResize(int width, int height) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Resize the grid"));
    auto* form = new QFormLayout(&dialog);
    auto* widthBox = SpinBox(1, kLargestCanvasSide, width, &dialog);
    auto* heightBox = SpinBox(1, kLargestCanvasSide, height, &dialog);
    form->addRow(QStringLiteral("&Width:"), widthBox);
    form->addRow(QStringLiteral("&Height:"), heightBox);
    auto* anchors = new QWidget(&dialog);
    auto* places = new QGridLayout(anchors);
    auto* group = new QButtonGroup(&dialog);
    for (int k = 0; k < 9; ++k) {
        auto* place = new QRadioButton(anchors);
        place->setChecked(k == 0);
        group->addButton(place, k);
        places->addWidget(place, k / 3, k % 3);
    }
    form->addRow(QStringLiteral("The picture stays at:"), anchors);
    if (!Accepted(dialog, *form)) return std::nullopt;
    int place = group->checkedId();
    return ResizeRequest{widthBox->value(), heightBox->value(), {place / 3, place % 3}};
}

std::optional<QString> QtPrompts::ChooseFileToOpen(const QString& filter) {
    QString path = QFileDialog::getOpenFileName(parent_, QStringLiteral("Open"), {}, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtPrompts::ChooseFileToSave(const QString& title, const QString& filter,
                                                   const QString& proposed) {
    QString path = QFileDialog::getSaveFileName(parent_, title, proposed, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QColor> QtPrompts::ChooseColour(const QColor& initial) {
    QColor colour = QColorDialog::getColor(initial, parent_, QStringLiteral("Colour"));
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

std::optional<QString> QtPrompts::AskCode(const QString& initial) {
    bool ok = false;
    QString code = QInputDialog::getText(parent_, kTitle, QStringLiteral("The colour's code:"),
                                         QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return code;
}

bool QtPrompts::Confirm(const QString& question, const QString& action) {
    QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Cancel, parent_);
    QPushButton* go = box.addButton(action, QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == go;
}

// Qt's print dialog, with a tab of its own for what to print.
std::optional<PrintContent> QtPrompts::AskPrint(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    auto* tab = new QWidget;
    tab->setWindowTitle(QStringLiteral("Puzzle"));
    auto* layout = new QVBoxLayout(tab);
    const std::pair<const char*, PrintContent> choices[] = {
        {"The clue sheet, to solve", PrintContent::Sheet},
        {"The solution", PrintContent::Solution},
        {"Both, a page each", PrintContent::Both}};
    std::vector<std::pair<QRadioButton*, PrintContent>> buttons;
    for (const auto& [text, content] : choices) {
        auto* button = new QRadioButton(QString::fromUtf8(text), tab);
        button->setChecked(content == PrintContent::Sheet);
        layout->addWidget(button);
        buttons.emplace_back(button, content);
    }
    layout->addStretch();
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    for (const auto& [button, content] : buttons) {
        if (button->isChecked()) return content;
    }
    return PrintContent::Sheet;
}

void QtPrompts::ShowNotice(const QString& text) { QMessageBox::information(parent_, kTitle, text); }

void QtPrompts::ShowError(const QString& text) { QMessageBox::warning(parent_, kTitle, text); }

}  // namespace hintloom
