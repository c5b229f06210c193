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

#include "base/failure.h"
#include "base/safe_file.h"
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

// Nothing when the copy is not one this program wrote.
std::optional<RecoveryCopy> CopyOf(const QJsonObject& json, const QString& path) {
    int width = json["width"].toInt();
    int height = json["height"].toInt();
    QString squares = json["squares"].toString();
    QJsonArray colours = json["colours"].toArray();
    if (width < 1 || height < 1 || squares.size() != qsizetype{width} * height ||
        colours.size() > kMaxColours) {
        return std::nullopt;
    }
    RecoveryCopy copy{path, json["file"].toString(), {}};
    Puzzle& puzzle = copy.drawing.puzzle;
    puzzle.title = Bytes(json["title"]);
    puzzle.number = Bytes(json["number"]);
    puzzle.width = static_cast<int16_t>(width);
    puzzle.height = static_cast<int16_t>(height);
    for (const QJsonValue& colour : colours) puzzle.colours.push_back(ColourOf(colour.toObject()));
    for (const QJsonValue& note : json["notes"].toArray()) puzzle.notes.push_back(Bytes(note));
    QJsonObject credits = json["credits"].toObject();
    puzzle.credits = {Bytes(credits["author"]), Bytes(credits["copyright"]),
                      Bytes(credits["license"]), Bytes(credits["origin"]),
                      Bytes(credits["description"])};
    for (QChar square : squares) {
        int value = square.unicode() - u'0';
        if (value < 0 || value > static_cast<int>(colours.size())) return std::nullopt;
        copy.drawing.picture.push_back(static_cast<uint8_t>(value));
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

std::vector<RecoveryCopy> RecoveryStore::Orphans() const {
    std::vector<RecoveryCopy> copies;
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
        std::optional<RecoveryCopy> copy =
            CopyOf(QJsonDocument::fromJson(file.readAll()).object(), file.fileName());
        if (copy) copies.push_back(std::move(*copy));
    }
    return copies;
}

}  // namespace hintloom
