#include "app/dialog_settings.h"

#include "app/ofn_flags.h"

namespace hintloom {

namespace {

// Letters outside bracket expressions become [xX], because the GTK dialog matches patterns
// case-sensitively; bracket expressions are left as written.
QString AnyLetterCase(const QString& pattern) {
    QString result;
    bool inBracket = false;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (inBracket || lower == upper) {
            if (c == u'[') {
                inBracket = true;
            } else if (c == u']') {
                inBracket = false;
            }
            result += c;
        } else {
            result += u'[';
            result += lower;
            result += upper;
            result += u']';
        }
    }
    return result;
}

// The pattern as written comes first: Qt's own Save dialog takes the suffix of a filter's first
// pattern when it swaps the extension of the typed name on a change of filter.
QStringList QtPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& part : patterns.split(u';')) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) {
            continue;
        }
        if (pattern == u"*.*") {
            result << QStringLiteral("*");
            continue;
        }
        result << pattern;
        const QString anyCase = AnyLetterCase(pattern);
        if (anyCase != pattern) {
            result << anyCase;
        }
    }
    return result;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        result << parts[i] + QStringLiteral(" (") + QtPatterns(parts[i + 1]).join(u' ') + u')';
    }
    return result;
}

DialogBehaviour BehaviourFor(std::uint32_t flags) {
    return {
        (flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile,
        (flags & OFN_OVERWRITEPROMPT) != 0,
        (flags & OFN_PATHMUSTEXIST) != 0,
    };
}

}  // namespace hintloom
