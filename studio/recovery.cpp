#include "studio/recovery.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <limits>
#include <utility>

#include "base/failure.h"
#include "base/safe_file.h"
#include "base/source.h"
#include "solver/solver.h"
#include "studio/typed_hints.h"
#include "workbench/suggest_report.h"

namespace hintloom {

namespace {

const QString kPrefix = QStringLiteral("recovery-");
const QString kSuffix = QStringLiteral(".json");

// Texts are kept byte for byte, as a title in Windows-1252 is no UTF-8.
QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string Bytes(const QJsonValue& value) { return value.toString().toLatin1().toStdString(); }

QJsonObject ColourJson(const Colour& colour) {
    return {{"code", Text(colour.code)},
            {"rgb", QJsonArray{colour.rgb[0], colour.rgb[1], colour.rgb[2]}}};
}

Colour ColourOf(const QJsonObject& json) {
    Colour colour{.code = Bytes(json["code"])};
    QJsonArray rgb = json["rgb"].toArray();
    for (size_t k = 0; k < 3; ++k) {
        colour.rgb[k] = static_cast<int16_t>(rgb[static_cast<qsizetype>(k)].toInt());
    }
    return colour;
}

// Hints that lead are kept as typed, a line each, since the picture does not give them.
QJsonObject HintsJson(const Puzzle& puzzle) {
    QJsonObject hints;
    for (Axis axis : {Axis::Columns, Axis::Rows}) {
        QJsonArray lines;
        for (const HintLine& line : axis == Axis::Columns ? puzzle.columns : puzzle.rows)
            lines.append(Text(HintText(line, puzzle)));
        hints[axis == Axis::Columns ? "columns" : "rows"] = lines;
    }
    return hints;
}

// Hints kept with the copy lead again, when every line still reads.
void TakeHints(const QJsonObject& hints, Drawing& drawing) {
    std::vector<std::string> lines[2];
    for (Axis axis : {Axis::Columns, Axis::Rows}) {
        for (const QJsonValue& line : hints[axis == Axis::Columns ? "columns" : "rows"].toArray())
            lines[static_cast<int>(axis)].push_back(Bytes(line));
    }
    TypedHints typed = ReadTypedHints(lines[0], lines[1], drawing.puzzle);
    if (!typed.errors.empty()) return;
    drawing.puzzle.columns = std::move(typed.columns);
    drawing.puzzle.rows = std::move(typed.rows);
    drawing.hintsLead = true;
}

QJsonObject DrawingJson(const Drawing& drawing, const QString& file) {
    const Puzzle& puzzle = drawing.puzzle;
    QJsonArray colours;
    for (const Colour& colour : puzzle.colours) colours.append(ColourJson(colour));
    QJsonArray notes;
    for (const std::string& note : puzzle.notes) notes.append(Text(note));
    const Credits& credits = puzzle.credits;
    QJsonObject creditsJson{{"author", Text(credits.author)},
                            {"copyright", Text(credits.copyright)},
                            {"license", Text(credits.license)},
                            {"origin", Text(credits.origin)},
                            {"description", Text(credits.description)}};
    QString squares;
    for (uint8_t square : drawing.picture) squares += QChar(u'0' + square);
    QJsonObject json{
        {"file", file},          {"title", Text(puzzle.title)}, {"number", Text(puzzle.number)},
        {"width", puzzle.width}, {"height", puzzle.height},     {"colours", colours},
        {"notes", notes},        {"credits", creditsJson},      {"squares", squares}};
    if (drawing.hintsLead) json["hints"] = HintsJson(puzzle);
    return json;
}

// What a recovery copy may hold is checked field by field before any of it is used, since a copy
// is a file anyone may have changed: each a reason it does not fit a puzzle, or empty.
QString WhyNotText(const QJsonValue& value, const QString& field) {
    if (value.isUndefined()) return {};
    if (!value.isString()) return field + QStringLiteral(" is not a text");
    QString text = value.toString();
    if (static_cast<size_t>(text.size()) > kMaxLineBytes) {
        return field + QStringLiteral(" is longer than a line of a description may be");
    }
    for (QChar c : text) {
        if (c.unicode() > 0xFF) return field + QStringLiteral(" holds a character that is no byte");
    }
    return {};
}

// The number in `value`, when it is a whole one from `least` to `most`.
std::optional<int> WholeNumber(const QJsonValue& value, int least, int most) {
    double number = value.toDouble(std::nan(""));
    if (!(number >= least && number <= most) || number != std::floor(number)) return std::nullopt;
    return static_cast<int>(number);
}

QString WhyNotColour(const QJsonValue& value, qsizetype index) {
    QString name = QStringLiteral("colour %1").arg(index + 1);
    QJsonArray rgb = value["rgb"].toArray();
    if (!value.isObject() || rgb.size() != 3) {
        return name + QStringLiteral(" has no red, green and blue");
    }
    for (const QJsonValue& part : rgb) {
        if (!WholeNumber(part, std::numeric_limits<int16_t>::min(),
                         std::numeric_limits<int16_t>::max())) {
            return name +
                   QStringLiteral(" has a part that is not a whole number from -32768 to 32767");
        }
    }
    return WhyNotText(value["code"], name + QStringLiteral("'s code"));
}

QString WhyNotPuzzle(const QJsonObject& json) {
    std::optional<int> width = WholeNumber(json["width"], 1, kLargestSide);
    std::optional<int> height = WholeNumber(json["height"], 1, kLargestSide);
    if (!width || !height) {
        return QStringLiteral("its width or height is not a whole number from 1 to %1")
            .arg(kLargestSide);
    }
    if (int64_t{*width} * *height > kMaxSolveSquares) {
        return QStringLiteral("it is %1 x %2, more squares than Studio draws (at most %3)")
            .arg(*width)
            .arg(*height)
            .arg(kMaxSolveSquares);
    }
    QJsonArray colours = json["colours"].toArray();
    if (colours.isEmpty() || colours.size() > kMaxColours) {
        return QStringLiteral("it has not 1 to %1 colours").arg(kMaxColours);
    }
    for (qsizetype k = 0; k < colours.size(); ++k) {
        if (QString why = WhyNotColour(colours[k], k); !why.isEmpty()) return why;
    }
    QString squares = json["squares"].toString();
    if (squares.size() != qsizetype{*width} * *height) {
        return QStringLiteral("it holds %1 squares where its size, %2 x %3, needs %4")
            .arg(squares.size())
            .arg(*width)
            .arg(*height)
            .arg(qsizetype{*width} * *height);
    }
    for (QChar square : squares) {
        if (square < u'0' || square.unicode() > u'0' + colours.size()) {
            return QStringLiteral("a square's colour is not one of its %1").arg(colours.size());
        }
    }
    if (!json["file"].isUndefined() && !json["file"].isString()) {
        return QStringLiteral("the file's name is not a text");
    }
    const QJsonObject credits = json["credits"].toObject();
    const std::pair<QJsonValue, QString> texts[] = {
        {json["title"], QStringLiteral("the title")},
        {json["number"], QStringLiteral("the number")},
        {credits["author"], QStringLiteral("the author")},
        {credits["copyright"], QStringLiteral("the copyright")},
        {credits["license"], QStringLiteral("the licence")},
        {credits["origin"], QStringLiteral("the origin")},
        {credits["description"], QStringLiteral("the description")}};
    for (const auto& [value, field] : texts) {
        if (QString why = WhyNotText(value, field); !why.isEmpty()) return why;
    }
    for (const QJsonValue& note : json["notes"].toArray()) {
        if (QString why = WhyNotText(note, QStringLiteral("a note")); !why.isEmpty()) return why;
    }
    return {};
}

// Only once WhyNotPuzzle has found nothing wrong with `json`.
RecoveryCopy CopyOf(const QJsonObject& json, const QString& path) {
    RecoveryCopy copy{path, json["file"].toString(), {}};
    Puzzle& puzzle = copy.drawing.puzzle;
    puzzle.title = Bytes(json["title"]);
    puzzle.number = Bytes(json["number"]);
    puzzle.width = static_cast<int16_t>(json["width"].toInt());
    puzzle.height = static_cast<int16_t>(json["height"].toInt());
    for (const QJsonValue& colour : json["colours"].toArray()) {
        puzzle.colours.push_back(ColourOf(colour.toObject()));
    }
    for (const QJsonValue& note : json["notes"].toArray()) puzzle.notes.push_back(Bytes(note));
    QJsonObject credits = json["credits"].toObject();
    puzzle.credits = {Bytes(credits["author"]), Bytes(credits["copyright"]),
                      Bytes(credits["license"]), Bytes(credits["origin"]),
                      Bytes(credits["description"])};
    for (QChar square : json["squares"].toString()) {
        copy.drawing.picture.push_back(static_cast<uint8_t>(square.unicode() - u'0'));
    }
    RebuildHints(copy.drawing);
    if (json.contains("hints")) TakeHints(json["hints"].toObject(), copy.drawing);
    return copy;
}

bool IsRunning(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

RecoveryStore::RecoveryStore(QString folder)
    : folder_(std::move(folder)),
      own_(QDir(folder_).filePath(kPrefix + QString::number(getpid()) + kSuffix)) {}

QString RecoveryStore::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}

void RecoveryStore::Write(const Drawing& drawing, const QString& file) {
    if (!QDir().mkpath(folder_)) {
        throw Failure(folder_.toStdString(), "cannot be made to keep a recovery copy in");
    }
    QByteArray bytes = QJsonDocument(DrawingJson(drawing, file)).toJson(QJsonDocument::Compact);
    ReplaceFile(own_.toStdString(), "a recovery copy", [&](ByteSink& sink) {
        sink.Write(bytes.constData(), static_cast<size_t>(bytes.size()));
    });
}

void RecoveryStore::Remove() { QFile::remove(own_); }

RecoveryStore::Orphans RecoveryStore::FindOrphans() const {
    Orphans orphans;
    QDir folder(folder_);
    const QStringList names =
        folder.entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    for (const QString& name : names) {
        bool number = false;
        pid_t pid =
            name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()).toInt(&number);
        if (!number || IsRunning(pid)) continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (static_cast<uint64_t>(file.size()) > kMaxSourceBytes) {
            orphans.unfit.push_back({file.fileName(), QStringLiteral("it holds more than 1 GiB")});
            continue;
        }
        QJsonDocument json = QJsonDocument::fromJson(file.readAll());
        QString why = json.isObject() ? WhyNotPuzzle(json.object())
                                      : QStringLiteral("it is not one this program wrote");
        if (why.isEmpty()) {
            orphans.copies.push_back(CopyOf(json.object(), file.fileName()));
        } else {
            orphans.unfit.push_back({file.fileName(), why});
        }
    }
    return orphans;
}

void RecoveryStore::SetAside(const UnfitCopy& copy) {
    QString aside = copy.path + QStringLiteral(".unfit");
    QFile::remove(aside);
    // Said once: a copy that cannot be set aside goes.
    if (!QFile::rename(copy.path, aside)) QFile::remove(copy.path);
}

}  // namespace hintloom
