// The SVG sheet read back as a drawing program would: its text elements, boxes and lines.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "render/sheet_layout.h"
#include "sheet_fixture.h"
#include "support/xml_check.h"

namespace hintloom {
namespace {

using testing::kColours;
using testing::kPicture;
using testing::PuzzleOf;

constexpr double kCell = kDefaultCellPixels;

struct SvgRect {
    QRectF rect;
    QString fill;
};

struct SvgText {
    QPointF at;
    QString text;
    QString fill;
};

struct Svg {
    QString viewBox;
    QString width;
    std::vector<SvgRect> rects;
    std::vector<SvgText> texts;
};

double Number(const QXmlStreamAttributes& attributes, const char* name) {
    return attributes.value(QLatin1String(name)).toDouble();
}

// Every rect with the fill of its group, every text with its own.
Svg Parse(const std::string& bytes) {
    Svg svg;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    std::vector<QString> fills = {QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) fills.pop_back();
        if (!xml.isStartElement()) continue;
        QXmlStreamAttributes attributes = xml.attributes();
        QString fill =
            attributes.hasAttribute("fill") ? attributes.value("fill").toString() : fills.back();
        if (xml.name() == QLatin1String("svg")) {
            svg.viewBox = attributes.value("viewBox").toString();
            svg.width = attributes.value("width").toString();
        } else if (xml.name() == QLatin1String("g")) {
            fills.push_back(fill);
        } else if (xml.name() == QLatin1String("rect")) {
            svg.rects.push_back({QRectF(Number(attributes, "x"), Number(attributes, "y"),
                                        Number(attributes, "width"), Number(attributes, "height")),
                                 fill});
        } else if (xml.name() == QLatin1String("text")) {
            QPointF at(Number(attributes, "x"), Number(attributes, "y"));
            svg.texts.push_back({at, xml.readElementText(), fill});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

Svg DrawnSvg(const Sheet& sheet) {
    ImageOptions options;
    options.format = ImageFormat::Svg;
    return Parse(DrawSheet(sheet, options));
}

bool IsLine(const QRectF& rect) { return std::min(rect.width(), rect.height()) < kCell / 4; }

// The box, if any, that a number stands on.
std::optional<SvgRect> BoxUnder(const Svg& svg, const SvgText& text) {
    for (const SvgRect& rect : svg.rects) {
        if (!IsLine(rect.rect) && rect.rect.width() < kCell && rect.rect.contains(text.at))
            return rect;
    }
    return std::nullopt;
}

std::vector<Run> ShownRuns(const HintLine& line) {
    std::vector<Run> runs;
    std::ranges::copy_if(line.runs, std::back_inserter(runs), [](Run run) { return run.length; });
    return runs;
}

// The numbers drawn in `area`, in reading order along the clue.
std::vector<SvgText> TextsIn(const Svg& svg, const QRectF& area, bool column) {
    std::vector<SvgText> texts;
    std::ranges::copy_if(svg.texts, std::back_inserter(texts),
                         [&](const SvgText& text) { return area.contains(text.at); });
    std::ranges::sort(texts, [&](const SvgText& a, const SvgText& b) {
        return column ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    return texts;
}

// Each run one number in the slots beside its line, on a box of its colour in a number of the
// colour that reads on it; an empty line a plain 0.
void ExpectClues(const Svg& svg, const std::vector<HintLine>& lines,
                 const std::vector<QRectF>& areas, bool column) {
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE((column ? "column " : "row ") + std::to_string(k + 1));
        std::vector<SvgText> texts = TextsIn(svg, areas[k], column);
        std::vector<Run> runs = ShownRuns(lines[k]);
        if (runs.empty()) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].text, "0");
            EXPECT_EQ(texts[0].fill, "#000000");
            EXPECT_FALSE(BoxUnder(svg, texts[0]));
            continue;
        }
        ASSERT_EQ(texts.size(), runs.size());
        for (size_t r = 0; r < runs.size(); ++r) {
            QColor colour = kColours[runs[r].colour - 1U];
            EXPECT_EQ(texts[r].text, QString::number(runs[r].length));
            EXPECT_EQ(texts[r].fill, colour == kColours[0] ? "#000000" : "#ffffff");
            std::optional<SvgRect> box = BoxUnder(svg, texts[r]);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->fill, colour.name());
        }
    }
}

TEST(Svg, DrawsEachRunAsOneNumberOnABoxOfItsColour) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    Svg svg = DrawnSvg(sheet);
    SheetLayout layout = LayOut(sheet);
    QRectF grid(layout.grid.topLeft() * kCell, layout.grid.size() * kCell);
    std::vector<QRectF> above;
    for (int c = 0; c < puzzle.width; ++c) {
        above.emplace_back(grid.left() + c * kCell, 0, kCell, grid.top());
    }
    std::vector<QRectF> left;
    for (int r = 0; r < puzzle.height; ++r) {
        left.emplace_back(0, grid.top() + r * kCell, grid.left(), kCell);
    }
    ExpectClues(svg, puzzle.columns, above, true);
    ExpectClues(svg, puzzle.rows, left, false);
    size_t numbers = 0;
    for (const auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) numbers += std::max<size_t>(1, ShownRuns(line).size());
    }
    ASSERT_EQ(svg.texts.size(), numbers + 1);
    EXPECT_EQ(svg.texts.front().text, QString::fromUtf8("No. 7 \u00B7 Test"));
}

TEST(Svg, PrintsABlackAndWhitePuzzleLikeAPuzzleBookWithoutBoxes) {
    Puzzle puzzle = PuzzleOf({"1.11", "..1.", "11.1"}, {QColor(Qt::black)});
    Sheet sheet(puzzle);
    sheet.titled = false;
    Svg svg = DrawnSvg(sheet);
    ASSERT_FALSE(svg.texts.empty());
    for (const SvgText& text : svg.texts) {
        EXPECT_EQ(text.fill, "#000000") << text.text.toStdString();
        EXPECT_FALSE(BoxUnder(svg, text)) << text.text.toStdString();
    }
    EXPECT_EQ(svg.texts.size(), 6u + 5u);  // the column and row runs, and no title
}

// Where each line of the grid lies, in cells from its first, and whether it is thick.
std::map<int, bool> GridLines(const Svg& svg, bool vertical, double origin, double length) {
    std::map<int, bool> lines;
    for (const SvgRect& line : svg.rects) {
        double along = vertical ? line.rect.height() : line.rect.width();
        if (!IsLine(line.rect) || along < length) continue;
        double at = vertical ? line.rect.center().x() : line.rect.center().y();
        int k = static_cast<int>(std::lround((at - origin) / kCell));
        EXPECT_FALSE(lines.contains(k)) << "two lines at " << k;
        lines[k] = line.fill == "#000000";
    }
    return lines;
}

TEST(Svg, DrawsEveryGridLineThinAndEveryFifthAndTheBorderThick) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    Svg svg = DrawnSvg(sheet);
    QRectF grid = LayOut(sheet).grid;
    for (bool vertical : {true, false}) {
        int count = vertical ? puzzle.width : puzzle.height;
        std::map<int, bool> lines =
            GridLines(svg, vertical, (vertical ? grid.left() : grid.top()) * kCell,
                      (vertical ? grid.height() : grid.width()) * kCell);
        ASSERT_EQ(lines.size(), static_cast<size_t>(count + 1));
        for (int k = 0; k <= count; ++k) {
            ASSERT_TRUE(lines.contains(k)) << k;
            EXPECT_EQ(lines[k], k % 5 == 0 || k == count)
                << (vertical ? "column line " : "row line ") << k;
        }
    }
}

TEST(Svg, HasAViewBoxOfThePngsSize) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    QImage png = testing::DrawnPng(sheet);
    Svg svg = DrawnSvg(sheet);
    EXPECT_EQ(svg.viewBox, QString("0 0 %1 %2").arg(png.width()).arg(png.height()));
    EXPECT_TRUE(svg.width.endsWith("mm")) << svg.width.toStdString();
}

// Titles come from any imported file. Each is the SVG's <title> and its drawn copy, as text, with
// the characters XML cannot hold dropped and the line ends and tabs as spaces.
TEST(Svg, HoldsAnyTitleAsTextThatAnXmlReaderReads) {
    const std::pair<std::string, std::string> cases[] = {
        {"</title><script>alert(document.domain)</script><title>",
         "</title><script>alert(document.domain)</script><title>"},
        {"a < b && c > \"d\" 'e'", "a < b && c > \"d\" 'e'"},
        {"bell\x07nul\x1B[31m\tand\x7F\x81\x9D", "bellnul[31m and"},
        {"\xEF\xBF\xBE\xEF\xBF\xBFstray \xC3\xA9", "stray \xC3\xA9"},
    };
    for (const auto& [title, shown] : cases) {
        Puzzle puzzle = PuzzleOf({"1"}, kColours);
        puzzle.title = title;
        Sheet sheet(puzzle);
        sheet.content = GridContent::Picture;
        sheet.squares = {1};
        sheet.caption = "caption\x01\x02";
        ImageOptions options;
        options.format = ImageFormat::Svg;
        testing::ReadXml svg(DrawSheet(sheet, options));
        ASSERT_EQ(svg.problem, "") << title;
        EXPECT_EQ(svg.CountOf("script"), 0u) << title;
        std::string expected = "No. 7 \xC2\xB7 " + shown;
        EXPECT_EQ(svg.TextOf("title"), expected);
        std::vector<std::string> texts;
        for (pugi::xpath_node text : svg.document.select_nodes("//text")) {
            texts.push_back(text.node().text().get());
        }
        EXPECT_EQ(texts.front(), expected);
        EXPECT_EQ(texts.back(), "caption");
    }
}

}  // namespace
}  // namespace hintloom
