/*
 * Five one-line text fields are filled from a Credits value, and typing in one gathers all five
 * into a new Credits, emitted together with that field's position. Filling them from code emits
 * nothing, since QLineEdit sends textEdited only for the user's own changes.
 */
#include "studio/credits_panel.h"

#include <QFormLayout>
#include <QLineEdit>

#include "base/windows1252.h"

namespace hintloom {

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(ShownAsUtf8(text)); }

QLineEdit* Field(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// setText moves the cursor to the end and clears the field's undo history, so a field that already
// shows the text is left alone; otherwise typed text coming back through Show would disturb the
// typing.
void ShowIn(QLineEdit& field, const std::string& text) {
    if (field.text() != Shown(text)) field.setText(Shown(text));
}

}  // namespace

CreditsPanel::CreditsPanel(QWidget* parent)
    : QWidget(parent),
      author_(Field("author", this)),
      copyright_(Field("copyright", this)),
      license_(Field("license", this)),
      origin_(Field("source", this)),
      description_(Field("description", this)) {
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Author:"), author_);
    form->addRow(QStringLiteral("&Copyright:"), copyright_);
    form->addRow(QStringLiteral("&Licence:"), license_);
    form->addRow(QStringLiteral("&Source:"), origin_);
    form->addRow(QStringLiteral("&Description:"), description_);
    int number = 0;
    // `number` is captured by value, so each field keeps its own, from 0 for the author to 4 for
    // the description.
    for (QLineEdit* field : {author_, copyright_, license_, origin_, description_}) {
        connect(field, &QLineEdit::textEdited, this,
                [this, number] { emit edited(Typed(), number); });
        ++number;
    }
}

void CreditsPanel::Show(const Credits& credits) {
    ShowIn(*author_, credits.author);
    ShowIn(*copyright_, credits.copyright);
    ShowIn(*license_, credits.license);
    ShowIn(*origin_, credits.origin);
    ShowIn(*description_, credits.description);
}

// Filled by position, so the order here must be that of Credits' members.
Credits CreditsPanel::Typed() const {
    return {author_->text().toStdString(), copyright_->text().toStdString(),
            license_->text().toStdString(), origin_->text().toStdString(),
            description_->text().toStdString()};
}

}  // namespace hintloom
