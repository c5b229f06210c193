#include "formats/html/html_page.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Read;

std::string PageOf(const std::string& description) { return HtmlPage(Read(description).puzzle); }

using testing::CountOf;

// The puzzle as the page's script reads it.
nlohmann::json DataOf(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"puzzle\">";
    size_t start = page.find(open);
    EXPECT_NE(start, std::string::npos);
    start += open.size();
    return nlohmann::json::parse(page.substr(start, page.find("</script>", start) - start));
}

// The clues as given, without runs of 0, and the colours as the sheet shows them; no part of the
// page is left unfilled.
TEST(HtmlPage, HoldsTheCluesAndColours) {
    std::string page = PageOf(
        "TITLE Flag\nNUMBER 7\nWIDTH 3\nHEIGHT 2\nCOLOUR R,230,57,70\nCOLOUR B,0,0,0\n"
        "COLUMNS\nR1\nR1,B0\n0\nROWS\nR2\n0\n");
    nlohmann::json data = DataOf(page);
    EXPECT_EQ(data["heading"], "No. 7 \u00B7 Flag");
    EXPECT_EQ(data["width"], 3);
    EXPECT_EQ(data["height"], 2);
    EXPECT_EQ(data["colours"], nlohmann::json({"#E63946", "#000000"}));
    EXPECT_EQ(data["columns"], nlohmann::json::parse("[[[1,1]],[[1,1]],[]]"));
    EXPECT_EQ(data["rows"], nlohmann::json::parse("[[[1,2]],[]]"));
    EXPECT_NE(page.find("<title>No. 7 \u00B7 Flag</title>"), std::string::npos);
    EXPECT_EQ(page.find("{{"), std::string::npos);
}

// A title is text wherever it lands: it can neither close the script holding the puzzle nor
// add markup.
TEST(HtmlPage, KeepsATitleFromBreakingOutOfThePage) {
    std::string page =
        PageOf("TITLE </script><b>\"A & B\"</b>\nWIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n");
    EXPECT_EQ(CountOf(page, "</script>"), 2u);
    EXPECT_EQ(CountOf(page, "<b>"), 0u);
    EXPECT_NE(page.find("<title>&lt;/script&gt;&lt;b&gt;&quot;A &amp; B&quot;&lt;/b&gt;</title>"),
              std::string::npos);
    EXPECT_EQ(DataOf(page)["heading"], "</script><b>\"A & B\"</b>");
}

// The progress a browser keeps is the puzzle's own: another puzzle's clues give another key.
TEST(HtmlPage, KeysTheProgressByThePuzzle) {
    const std::string one = "WIDTH 2\nHEIGHT 1\nCOLUMNS\n1\n0\nROWS\n1\n";
    const std::string other = "WIDTH 2\nHEIGHT 1\nCOLUMNS\n0\n1\nROWS\n1\n";
    EXPECT_EQ(DataOf(PageOf(one))["key"], DataOf(PageOf(one))["key"]);
    EXPECT_NE(DataOf(PageOf(one))["key"], DataOf(PageOf(other))["key"]);
}

}  // namespace
}  // namespace hintloom
