#include "studio/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "base/version.h"
#include "workbench/exit_status.h"

namespace hintloom {

namespace {

constexpr char kProgram[] = "hintloom-studio";

StudioStart Exit(int status, const QString& out, const QString& err = {}) {
    return {status, out, err, {}};
}

StudioStart UsageMistake(const QString& reason) {
    return Exit(kExitUsage, {},
                QStringLiteral("%1: %2\nRun with --help for more information.\n")
                    .arg(QLatin1String(kProgram), reason.left(200)));
}

}  // namespace

StudioStart ReadStudioCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws and edits multi-colour nonograms on their clue sheet: paint the picture, and\n"
        "the hints follow it; after every change the solver tells in the background whether\n"
        "they give exactly one picture. Saves descriptions and exports puzzle files, .non,\n"
        "XML and .g files and clue sheets."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("a description, puzzle, .non, XML or .g file, "
                                                "or a picture (PNG, GIF, BMP, JPEG), to open"),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments)) return UsageMistake(parser.errorText());
    if (parser.isSet(help)) {
        // Qt names the program after the application object, which does not exist yet.
        QString text = parser.helpText();
        return Exit(kExitOk,
                    text.replace(0, text.indexOf(QStringLiteral(" [options]")),
                                 QStringLiteral("Usage: %1").arg(QLatin1String(kProgram))));
    }
    if (parser.isSet(version)) {
        return Exit(kExitOk, QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram),
                                                           QLatin1String(kVersion)));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return UsageMistake(
            QStringLiteral("one file at a time, but %1 were given").arg(files.size()));
    }
    StudioStart start;
    if (!files.isEmpty()) start.file = QFileInfo(files.front()).absoluteFilePath();
    return start;
}

}  // namespace hintloom
