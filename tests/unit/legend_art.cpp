// The how-to-play picture: the committed one is what the sheet and its legend make, the legend
// names every sprite a player meets, and the README and the manual page say the same lines.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/sheetgen/art.h"

namespace {

// Fixed when the tests are built, so they find the files from whatever folder they are run in.
const std::filesystem::path SourceRoot = PEBBLORAMA_SOURCE_DIR;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which shows up
// later as missing text or a legend without entries.
std::string Read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<sheetgen::LegendEntry> Legend()
{
    const auto path = SourceRoot / "docs" / "how-to-play.txt";
    return sheetgen::ReadLegend({path.string(), Read(path)});
}

sheetgen::Sheet CommittedSheet()
{
    const QImage img = QImage(QString::fromStdString((SourceRoot / "assets" / "sheet.png").string()))
                           .convertToFormat(QImage::Format_RGB888);
    sheetgen::Sheet sheet;
    // Copied row by row, because QImage pads each row to a multiple of four bytes while the
    // sheet's rows follow one another directly.
    for (int y = 0; y < sheetgen::Height; ++y)
        std::copy_n(img.constScanLine(y), sheetgen::Width * 3, &sheet.rgb[static_cast<std::size_t>(y) * sheetgen::Width * 3]);
    return sheet;
}

// The message ReadLegend throws for this text, or an empty string when it accepts it, which
// matches none of the messages expected below.
std::string LegendError(const std::string& text)
{
    try {
        sheetgen::ReadLegend({"legend.txt", text});
    } catch (const sheetgen::ArtError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(HowToPlay, CommittedPictureIsWhatTheSheetAndTheLegendMake)
{
    const sheetgen::Picture made = sheetgen::RenderLegend(CommittedSheet(), Legend());
    const auto png = SourceRoot / "docs" / "how-to-play.png";
    const QImage committed = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB888);
    // The sizes must agree before the loop, which reads as many rows and bytes from the committed
    // picture as the new one has.
    ASSERT_EQ(committed.size(), QSize(made.width, made.height)) << png << "; regenerate with the how-to-play target";
    for (int y = 0; y < made.height; ++y)
        ASSERT_TRUE(std::equal(committed.constScanLine(y), committed.constScanLine(y) + made.width * 3,
                               &made.rgb[static_cast<std::size_t>(y) * made.width * 3]))
            << png << " row " << y << "; regenerate with the how-to-play target";
}

// The sheet cells the game draws in play, by the rules of the sheet's layout.
TEST(HowToPlay, TheLegendShowsEverySpriteAPlayerMeetsOnce)
{
    // Multisets keep repeats, so a sprite listed twice fails just as a missing one does.
    std::multiset<std::pair<int, int>> shown;
    for (const auto& e : Legend()) shown.insert({e.row, e.col});
    std::multiset<std::pair<int, int>> want;
    for (int kind = 1; kind <= 4; ++kind) want.insert({0, kind});          // balls and birds
    // Kinds 1 to 4 stand in columns 8, 10, 12 and 14.
    for (int kind = 1; kind <= 4; ++kind) want.insert({0, 6 + 2 * kind});  // diggers
    for (int code = 1; code <= 8; ++code) want.insert({1, code});          // spikes, tube, items
    want.insert({1, 15});                                                  // the near-full tube
    // Codes from 16 on continue in the next row: 16, 17 and 18 give row 2, columns 0, 1 and 2.
    for (int code = 16; code <= 18; ++code) want.insert({code / 16 + 1, code & 15});  // brick, wall, armour
    EXPECT_EQ(shown, want);
}

TEST(HowToPlay, TheReadmeAndTheManualPageSayEveryLine)
{
    const std::string readme = Read(SourceRoot / "README.md"), page = Read(SourceRoot / "dist" / "pebblorama.6.in");
    for (const auto& e : Legend()) {
        // The text must stand there unbroken: a line wrapped in the middle of an entry counts as
        // missing.
        EXPECT_NE(readme.find(e.text), std::string::npos) << "README.md lacks: " << e.text;
        EXPECT_NE(page.find(e.text), std::string::npos) << "the manual page lacks: " << e.text;
    }
}

// A sprite at twice its size, the text in glyphs as the sheet has them, black elsewhere.
TEST(HowToPlay, SpritesAreDoubledAndTextIsSetInTheSheetsFont)
{
    // A made-up sheet with one coloured sprite and one solid glyph, so every expected pixel can be
    // worked out by hand.
    sheetgen::Sheet sheet;
    auto fill = [&sheet](int row, int col, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int y = 0; y < sheetgen::Cell; ++y)
            for (int x = 0; x < sheetgen::Cell; ++x) {
                std::uint8_t* p = &sheet.rgb[((static_cast<std::size_t>(row) * sheetgen::Cell + y) * sheetgen::Width +
                                              col * sheetgen::Cell + x) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    };
    fill(0, 1, 200, 0, 0);
    // Only the green byte of the pixel at x 23, y 0 of the sprite changes, so (200, 0, 0) becomes
    // (200, 77, 0).
    sheet.rgb[((0 * sheetgen::Width) + 1 * sheetgen::Cell + 23) * 3 + 1] = 77;  // one pixel apart, top right
    // 'A' is 65, so its glyph is in row 6, column 1.
    fill('A' / 16 + 2, 'A' & 15, 255, 255, 255);
    const sheetgen::Picture p = sheetgen::RenderLegend(sheet, sheetgen::ReadLegend({"l.txt", "0 1 A  A\n"}));
    // From left to right: margin, doubled sprite, gap, text. The text "A  A" has four characters,
    // so the width holds four advances and a closing margin.
    const int m = sheetgen::LegendMargin, sprite = 2 * sheetgen::Cell, text = m + sprite + sheetgen::LegendGap;
    const int advance = sheetgen::LegendAdvance;
    ASSERT_EQ(p.width, text + 4 * advance + m);
    ASSERT_EQ(p.height, 2 * m + sprite);
    auto at = [&p](int x, int y) {
        const std::uint8_t* q = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    using C = std::array<int, 3>;
    EXPECT_EQ(at(m, m), (C{200, 0, 0}));
    EXPECT_EQ(at(m + sprite - 1, m + sprite - 1), (C{200, 0, 0}));
    // Source column 23 lands on columns 46 and 47 and source row 0 on rows 0 and 1; column 45
    // still comes from source pixel 22.
    EXPECT_EQ(at(m + 46, m), (C{200, 77, 0}));
    EXPECT_EQ(at(m + 47, m + 1), (C{200, 77, 0})) << "a pixel becomes a block of 2 x 2";
    EXPECT_EQ(at(m + 45, m), (C{200, 0, 0}));
    EXPECT_EQ(at(m - 1, m), (C{0, 0, 0}));
    // The text is one cell high beside a sprite of two, so centring it puts it half a cell down.
    const int textTop = m + (sprite - sheetgen::Cell) / 2;
    EXPECT_EQ(at(text, textTop), (C{255, 255, 255}));
    EXPECT_EQ(at(text, textTop - 1), (C{0, 0, 0}));
    EXPECT_EQ(at(text - 1, textTop), (C{0, 0, 0}));
    // The solid glyph is white up to the last column of its advance; the next column belongs to
    // the first space.
    EXPECT_EQ(at(text + advance - 1, textTop), (C{255, 255, 255}));
    EXPECT_EQ(at(text + advance, textTop), (C{0, 0, 0})) << "the spaces as written";
    // The second A is the fourth character, after three advances; this is its last column, 23 rows
    // below the top.
    EXPECT_EQ(at(text + 3 * advance + advance - 1, textTop + 23), (C{255, 255, 255}));
}

TEST(HowToPlay, ABrokenLegendIsRefusedWithItsPlace)
{
    // With no entry at all there is no line to blame, so the message names only the file.
    EXPECT_EQ(LegendError("# nothing\n"), "legend.txt: no entry");
    EXPECT_EQ(LegendError("0 1\n"), "legend.txt:1: expected 'ROW COL text'");
    EXPECT_EQ(LegendError("\n10 1 ball\n"), "legend.txt:2: row 10 is outside 0..9");
    EXPECT_EQ(LegendError("0 x ball\n"), "legend.txt:1: column 'x' is not a number");
    // The text is checked byte by byte: 195 is 0xC3, the first of the two UTF-8 bytes of the
    // letter.
    EXPECT_EQ(LegendError("0 1 b\xc3\xa4ll\n"), "legend.txt:1: character 195 is not in the sheet's font");
}
