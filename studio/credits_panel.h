#pragma once

#include <QWidget>

#include "model/puzzle.h"

class QLineEdit;

namespace hintloom {

// Who made the puzzle and on what terms: the author, the copyright, the licence, where it was
// published and a description, each a field of its own line, as every format writes them.
class CreditsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit CreditsPanel(QWidget* parent = nullptr);

    // Shows the credits; only the user's typing is an edit.
    void Show(const Credits& credits);

  signals:
    // `field` counts the fields from the author's, so that typing on in one is told apart.
    void edited(const hintloom::Credits& credits, int field);

  private:
    Credits Typed() const;

    QLineEdit* author_;
    QLineEdit* copyright_;
    QLineEdit* license_;
    QLineEdit* origin_;
    QLineEdit* description_;
};

}  // namespace hintloom
