/*
 * Checks what the program's arguments turn into: a text with an exit status, or a description to
 * open with no status set. The tests go through Read and compare the fields of the request it
 * returns, so nothing is printed and no window opens.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QDir>

#include "base/version.h"
#include "print_qt.h"

namespace hintloom {
namespace {

// Puts a program path in front, where argv has it, so that the cases list only what a user types.
StartRequest Read(QStringList arguments) {
    arguments.prepend(QStringLiteral("/usr/bin/hintloom"));
    return ReadCommandLine(arguments);
}

TEST(CommandLine, HelpAndVersionPrintAndEnd) {
    const StartRequest help = Read({QStringLiteral("--help")});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: hintloom [options] [FILE]\n")))
        << help.out.toStdString();
    for (const char* option : {"-h, --help", "--version", "FILE"}) {
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    }
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(Read({QStringLiteral("-h")}).out, help.out);

    const StartRequest version = Read({QStringLiteral("--version")});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, QStringLiteral("hintloom %1\n").arg(QLatin1String(kVersion)));
}

TEST(CommandLine, MistakesEndWithStatus2AndTheReason) {
    // The option of 900,000 letters has to come back as 39 letters and three dots, which keeps the
    // message to one short line.
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("-x")}, QStringLiteral("hintloom: Unknown option 'x'.\n")},
        {{QStringLiteral("--") + QString(900'000, u'Q')},
         QStringLiteral("hintloom: Unknown option '") + QString(39, u'Q') +
             QStringLiteral("...'.\n")},
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt")},
         QStringLiteral("hintloom: one description at a time, but 2 were given\n")},
    };
    for (const auto& [arguments, reason] : cases) {
        const StartRequest request = Read(arguments);
        EXPECT_EQ(request.exitStatus, 2) << reason.toStdString();
        // The pointer to --help follows each reason on a line of its own, and standard output
        // stays empty.
        EXPECT_EQ(request.err, reason + QStringLiteral("Run with --help for more information.\n"));
        EXPECT_EQ(request.out, "");
    }
}

// The Save dialog proposes the puzzle file beside the description, so a relative name must not
// leave the folder to the dialog's own idea of the current one.
TEST(CommandLine, NamesTheDescriptionByItsAbsolutePath) {
    // With no argument the description is empty, not the current folder. After "--" a leading dash
    // no longer marks an option, so "-cat.txt" is taken as a file name.
    const std::pair<QStringList, QString> cases[] = {
        {{}, QString()},
        {{QStringLiteral("/home/ann/cat.txt")}, QStringLiteral("/home/ann/cat.txt")},
        {{QStringLiteral("cat.txt")}, QDir::current().absoluteFilePath(QStringLiteral("cat.txt"))},
        {{QStringLiteral("--"), QStringLiteral("-cat.txt")},
         QDir::current().absoluteFilePath(QStringLiteral("-cat.txt"))},
    };
    for (const auto& [arguments, description] : cases) {
        const StartRequest request = Read(arguments);
        EXPECT_FALSE(request.exitStatus.has_value()) << request.err.toStdString();
        EXPECT_EQ(request.description, description);
    }
}

}  // namespace
}  // namespace hintloom
