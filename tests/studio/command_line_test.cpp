#include "studio/command_line.h"

#include <gtest/gtest.h>

#include <QDir>

#include "app/print_qt.h"
#include "base/version.h"
#include "workbench/exit_status.h"

namespace hintloom {
namespace {

StudioStart Read(QStringList arguments) {
    arguments.prepend(QStringLiteral("hintloom-studio"));
    return ReadStudioCommandLine(arguments);
}

TEST(StudioCommandLine, PrintsAndEndsOrStartsOnAFile) {
    StudioStart help = Read({QStringLiteral("--help")});
    EXPECT_EQ(help.exitStatus, kExitOk);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: hintloom-studio [options] [FILE]\n")));
    EXPECT_EQ(Read({QStringLiteral("--version")}).out,
              QStringLiteral("hintloom-studio %1\n").arg(QLatin1String(kVersion)));

    StudioStart start = Read({QStringLiteral("cat.txt")});
    EXPECT_EQ(start.exitStatus, std::nullopt);
    EXPECT_EQ(start.file, QDir::current().absoluteFilePath(QStringLiteral("cat.txt")));
    EXPECT_EQ(Read({}).file, QString());
}

TEST(StudioCommandLine, AMistakeIsOneLineAndStatusTwo) {
    const std::pair<QStringList, QString> mistakes[] = {
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt")},
         QStringLiteral("hintloom-studio: one file at a time, but 2 were given\n")},
        {{QStringLiteral("--bogus")}, QStringLiteral("hintloom-studio: Unknown option 'bogus'.\n")},
    };
    for (const auto& [arguments, first] : mistakes) {
        StudioStart start = Read(arguments);
        EXPECT_EQ(start.exitStatus, kExitUsage);
        EXPECT_EQ(start.err, first + QStringLiteral("Run with --help for more information.\n"));
        EXPECT_TRUE(start.out.isEmpty());
    }
}

}  // namespace
}  // namespace hintloom
