#include "studio/palette_panel.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include "formats/common/colours.h"
#include "render/sheet_painter.h"

namespace hintloom {

namespace {

QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QPushButton* Button(const QString& text, QBoxLayout* layout) {
    auto* button = new QPushButton(text);
    layout->addWidget(button);
    return button;
}

}  // namespace

PalettePanel::PalettePanel(QWidget* parent) : QWidget(parent), list_(new QListWidget(this)) {
    list_->setObjectName(QStringLiteral("palette"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    add_ = Button(QStringLiteral("&Add"), row);
    remove_ = Button(QStringLiteral("&Remove"), row);
    auto* recolour = Button(QStringLiteral("Co&lour…"), row);
    auto* recode = Button(QStringLiteral("Co&de…"), row);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int selected) {
        if (selected >= 0) emit currentChanged(selected + 1);
    });
    connect(add_, &QPushButton::clicked, this, &PalettePanel::addRequested);
    connect(remove_, &QPushButton::clicked, this, [this] { emit removeRequested(Current()); });
    connect(recolour, &QPushButton::clicked, this, [this] { emit recolourRequested(Current()); });
    connect(recode, &QPushButton::clicked, this, [this] { emit recodeRequested(Current()); });
}

void PalettePanel::SetColours(const std::vector<Colour>& colours, int current) {
    // Every edit shows the colours again; a list built anew would be painted anew each time.
    if (colours == shown_ && current == Current()) return;
    shown_ = colours;
    QSignalBlocker quiet(list_);
    list_->clear();
    for (const Colour& colour : colours) {
        QString text = QString::fromStdString(colour.code) + QStringLiteral("  ") +
                       QString::fromStdString(HexRgb(colour.rgb));
        list_->addItem(new QListWidgetItem(Swatch(ShownColour(colour)), text));
    }
    list_->setCurrentRow(current - 1);
    add_->setEnabled(colours.size() < static_cast<size_t>(kMaxColours));
    remove_->setEnabled(colours.size() > 1);
}

int PalettePanel::Current() const { return list_->currentRow() + 1; }

}  // namespace hintloom
