/*
 * Checks how a dialog's filter string and flag word are translated for Qt. One table compares
 * whole translated filters, and a second test applies the translated patterns to file names, to
 * show that they find the right files and not only that they read as expected. The last table does
 * the same for the flags, field by field.
 */
#include "app/dialog_settings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/ofn_flags.h"
#include "print_qt.h"

namespace hintloom {
namespace {

// The filter is a row of descriptions and pattern lists split by bars, and nameFilters is the list
// expected from it, one entry for each pair.
struct FilterCase {
    const char* name;
    const char* filter;
    QStringList nameFilters;
};
// GoogleTest finds this by the parameter's namespace and prints the short name in its messages
// instead of the raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

class QtNameFiltersTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtNameFiltersTest, KeepsEachDescriptionAndMatchesEveryLetterCase) {
    EXPECT_EQ(QtNameFilters(QString::fromLatin1(GetParam().filter)), GetParam().nameFilters);
}

// A pattern with letters is kept and followed by one that takes either case, so *.txt brings
// *.[tT][xX][tT] with it. The pattern *.* becomes a plain *. In the third case the spaces around
// log?.1 go, the empty pattern between the semicolons is dropped, and *.[ch] stays alone because
// it has brackets already. A description without patterns gives no entry, and an empty filter
// gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Filters, QtNameFiltersTest,
    ::testing::Values(
        FilterCase{"Descriptions",
                   "Text files (*.txt;*.non)|*.txt;*.non|All files (*.*)|*.*",
                   {"Text files (*.txt;*.non) (*.txt *.[tT][xX][tT] *.non *.[nN][oO][nN])",
                    "All files (*.*) (*)"}},
        FilterCase{"PuzzleFiles",
                   "TSQ files (*.tsq)|*.tsq|All files (*.*)|*.*",
                   {"TSQ files (*.tsq) (*.tsq *.[tT][sS][qQ])", "All files (*.*) (*)"}},
        FilterCase{"SpacesEmptyPatternsAndBrackets",
                   "Logs| log?.1 ;;*.[ch]",
                   {"Logs (log?.1 [lL][oO][gG]?.1 *.[ch])"}},
        FilterCase{"UnpairedDescription", "Text|*.txt|Unpaired", {"Text (*.txt *.[tT][xX][tT])"}},
        FilterCase{"Empty", "", {}}));

// The patterns of a translated filter, matched the way the GTK dialog matches: case-sensitively.
bool Matches(const QString& nameFilter, const QString& fileName) {
    // The description may hold brackets too, so the patterns start at the last one. For "Logs
    // (*.a)" the size is 10 and the bracket is at 5, so 3 characters from position 6 remain: *.a.
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const QString patterns = nameFilter.mid(open + 1, nameFilter.size() - open - 2);
    for (const QString& pattern : patterns.split(u' ')) {
        // The converted wildcard is anchored at both ends, so *.txt does not match cat.txt.bak.
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive)
                .match(fileName)
                .hasMatch()) {
            return true;
        }
    }
    return false;
}

TEST(QtNameFiltersMatching, FindsUpperCaseNamesAndNamesWithoutADot) {
    const QStringList filters =
        QtNameFilters(QStringLiteral("Text files (*.txt;*.non)|*.txt;*.non|All files (*.*)|*.*"));
    // Ends the test here if an entry is missing, as the lines below index the list.
    ASSERT_EQ(filters.size(), 2);
    for (const char* name : {"cat.txt", "CAT.TXT", "Cat.Non"}) {
        EXPECT_TRUE(Matches(filters[0], QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"cat.tsq", "cat.txt.bak", "txt"}) {
        EXPECT_FALSE(Matches(filters[0], QString::fromLatin1(name))) << name;
    }
    // A name without a dot matches only because *.* was turned into *; taken literally, the
    // pattern would ask for a dot.
    EXPECT_TRUE(Matches(filters[1], QStringLiteral("README")));
}

struct FlagsCase {
    const char* name;
    std::uint32_t flags;
    DialogBehaviour behaviour;
};
void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.name; }

class BehaviourForTest : public ::testing::TestWithParam<FlagsCase> {};

// The fields are compared one by one, so a failure shows which of them is wrong.
TEST_P(BehaviourForTest, FollowsEachFlag) {
    const DialogBehaviour actual = BehaviourFor(GetParam().flags);
    EXPECT_EQ(actual.fileMode, GetParam().behaviour.fileMode);
    EXPECT_EQ(actual.confirmOverwrite, GetParam().behaviour.confirmOverwrite);
    EXPECT_EQ(actual.folderMustExist, GetParam().behaviour.folderMustExist);
}

// Comparing the rows shows what each flag does: the file flag selects ExistingFile, the path flag
// asks for an existing folder, and the overwrite flag turns the question on. OFN_EXPLORER alone
// sets none of these.
INSTANTIATE_TEST_SUITE_P(
    Flags, BehaviourForTest,
    ::testing::Values(FlagsCase{"Open",
                                OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                                {QFileDialog::ExistingFile, false, true}},
                      FlagsCase{"Save",
                                OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                {QFileDialog::AnyFile, true, true}},
                      FlagsCase{
                          "ExplorerAlone", OFN_EXPLORER, {QFileDialog::AnyFile, false, false}}));

}  // namespace
}  // namespace hintloom
