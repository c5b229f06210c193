#include <regex>

#include "studio_driver.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;

const fs::path kHeart = fs::path(HINTLOOM_EXAMPLES) / "heart.txt";

size_t PagesOf(const std::string& pdf) {
    static const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<size_t>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class Printing : public testing::StudioTest {};

// File > Print asks Qt's print dialog for the printer and what to print, here a PDF file.
TEST_F(Printing, PrintsTheClueSheetTheSolutionOrBothToAPdfFile) {
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(kHeart.string())));
    const std::pair<PrintContent, size_t> cases[] = {
        {PrintContent::Sheet, 1}, {PrintContent::Solution, 1}, {PrintContent::Both, 2}};
    std::vector<size_t> sizes;
    for (const auto& [content, pages] : cases) {
        fs::path pdf = folder / ("printed" + std::to_string(sizes.size()) + ".pdf");
        prompts.prints = {{content, QString::fromStdString(pdf.string())}};
        Shortcut(QKeySequence::Print);
        std::string bytes = testing::ReadBytes(pdf);
        EXPECT_TRUE(bytes.starts_with("%PDF")) << pdf;
        EXPECT_EQ(PagesOf(bytes), pages) << pdf;
        sizes.push_back(bytes.size());
    }
    // The solution's squares are drawn, and both pages hold the two.
    EXPECT_GT(sizes[1], sizes[0]);
    EXPECT_GT(sizes[2], sizes[1]);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();

    // Cancelled, nothing is printed.
    Shortcut(QKeySequence::Print);
    EXPECT_EQ(folder.Names().size(), 3u);
}

}  // namespace
}  // namespace hintloom
