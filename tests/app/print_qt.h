#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest show texts in its failure messages instead of their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
