#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "base/failure.h"
#include "base/version.h"
#include "workbench/exit_status.h"

namespace hintloom {

namespace {

constexpr char kProgram[] = "hintloom";

StartRequest Exit(int status, const QString& out, const QString& err = {}) {
    return {status, out, err, {}};
}

StartRequest UsageMistake(const QString& reason) {
    return Exit(kExitUsage, {},
                QStringLiteral("%1: %2\nRun with --help for more information.\n")
                    .arg(QLatin1String(kProgram), reason));
}

// Qt names the program after the application object, which does not exist yet.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    return text.replace(0, text.indexOf(QStringLiteral(" [options]")),
                        QStringLiteral("Usage: %1").arg(QLatin1String(kProgram)));
}

}  // namespace

StartRequest ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts a hand-written nonogram description into a .tsq puzzle file: an Open dialog\n"
        "asks for the description, a Save dialog for the puzzle file, and a message box shows\n"
        "each colour whose squares counted down the columns differ from those counted across\n"
        "the rows."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("the description to convert, in the Save dialog at once"),
        QStringLiteral("[FILE]"));
    // Qt's own help option also lists Qt's options, which are not taken: they are read only by
    // the application object, created after the command line.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    // Qt quotes the whole of an unknown option, which may be a megabyte long.
    if (!parser.parse(arguments)) {
        return UsageMistake(QString::fromStdString(ClippedWords(parser.errorText().toStdString())));
    }
    if (parser.isSet(help)) return Exit(kExitOk, HelpText(parser));
    if (parser.isSet(version))
        return Exit(kExitOk, QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram),
                                                           QLatin1String(kVersion)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return UsageMistake(
            QStringLiteral("one description at a time, but %1 were given").arg(files.size()));
    StartRequest request;
    if (!files.isEmpty()) request.description = QFileInfo(files.front()).absoluteFilePath();
    return request;
}

}  // namespace hintloom
