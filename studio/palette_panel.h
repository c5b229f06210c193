#pragma once

#include <QWidget>
#include <vector>

#include "model/puzzle.h"

class QListWidget;
class QPushButton;

namespace hintloom {

// The colours of a drawing, the current one selected, with buttons to add, remove, recolour and
// recode them. It changes nothing itself: it asks, and is told what the colours now are.
class PalettePanel : public QWidget {
    Q_OBJECT

  public:
    explicit PalettePanel(QWidget* parent = nullptr);

    // `current` is 1-based.
    void SetColours(const std::vector<Colour>& colours, int current);
    int Current() const;

  signals:
    void currentChanged(int colour);
    void addRequested();
    void removeRequested(int colour);
    void recolourRequested(int colour);
    void recodeRequested(int colour);

  private:
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* remove_;
    std::vector<Colour> shown_;
};

}  // namespace hintloom
