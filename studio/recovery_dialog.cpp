/*
 * Shows a recovered drawing in a modal dialog and returns whether the user chose to restore it.
 * Preview() draws the copy at a cell size chosen to fit, and a scroll area holds whatever is still
 * too large.
 */
#include "studio/recovery_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "studio/grid_view.h"

namespace hintloom {

namespace {

// The preview's longer side at most, in pixels.
constexpr int kPreviewPixels = 320;

GridView* Preview(const Drawing& copy, QWidget* parent) {
    auto* preview = new GridView(parent);
    preview->setObjectName(QStringLiteral("recoveredSheet"));
    preview->SetSheet(copy.puzzle, copy.picture);
    // The longer side counts double, leaving room beside the squares for the hints. For a 40 x 25
    // copy that is 80, so a cell gets 320 / 80 = 4 pixels, or kFewestCellPixels if that is more.
    const int longest = std::max(copy.width(), copy.height()) * 2;
    preview->SetCellPixels(std::max(GridView::kFewestCellPixels, kPreviewPixels / longest));
    // Mouse and keyboard pass the grid by, so the copy can be looked at but not changed.
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview->setFocusPolicy(Qt::NoFocus);
    return preview;
}

}  // namespace

bool AskToRestore(QWidget* parent, const QString& what, const Drawing& copy) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("recoveryDialog"));
    dialog.setWindowTitle(QStringLiteral("Restore unsaved work — Hintloom Studio"));
    dialog.setModal(true);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QStringLiteral("Hintloom Studio was stopped with unsaved changes. A "
                                           "copy was kept of %1:")
                                .arg(what),
                            &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidget(Preview(copy, scroll));
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setMinimumSize(kPreviewPixels, kPreviewPixels / 2);
    layout->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* restore =
        buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::RejectRole);
    // Enter restores, so work is not given up by a hasty key press.
    restore->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // With no window manager nothing stacks a new window above the one there, nor focuses it.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    // The dialog is already visible, so exec() just waits for the answer. Escape and closing the
    // window reject it, giving false as Discard does.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace hintloom
