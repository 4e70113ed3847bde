// The sheet generator: the committed sheet is what the art text makes, and broken art is refused.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/sheetgen/art.h"

namespace {

// This file sits in tests/window/ of the source tree, so the tree is two levels up.
// Given by the build: __FILE__ is relative when ccache rewrites paths, so it would hold only
// from the folder the tests are built in.
const std::filesystem::path SourceRoot = PEBBLORAMA_SOURCE_DIR;

// One cell drawn in a single colour, for building small art files.
std::string SolidCell(int row, int col, char c)
{
    // The header line is followed by Cell rows of Cell characters, each closed by a newline, so
    // with 24-pixel cells the text has 25 lines. The broken-art cases below count on that layout
    // for their line numbers and cuts.
    std::string s = "cell " + std::to_string(row) + " " + std::to_string(col) + "\n";
    for (int y = 0; y < sheetgen::Cell; ++y) s += std::string(sheetgen::Cell, c) + "\n";
    return s;
}

// Returns an empty string when the art composes without an error. No expected message is empty, so
// a search in that result finds nothing and the calling test fails.
std::string ComposeError(const std::vector<sheetgen::ArtFile>& files)
{
    try {
        sheetgen::Compose(files);
    } catch (const sheetgen::ArtError& e) {
        return e.what();
    }
    return "";
}

TEST(SheetArt, CommittedSheetIsWhatTheArtMakes)
{
    const auto png = SourceRoot / "assets" / "sheet.png";
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    const sheetgen::Sheet made = sheetgen::ComposeDir(SourceRoot / "assets" / "art");

    QImage committed(QString::fromStdString(png.string()));
    // Must stop the test on a mismatch, since the loops read the image at the generator's
    // dimensions. An image that failed to load has size 0 x 0 and ends here too.
    ASSERT_EQ(committed.size(), QSize(sheetgen::Width, sheetgen::Height));
    int wrong = 0;
    for (int y = 0; y < sheetgen::Height; ++y)
        for (int x = 0; x < sheetgen::Width; ++x) {
            const QRgb p = committed.pixel(x, y);
            const auto m = made.Pixel(x, y);
            // The increment comes after the colour comparison, so it runs for differing pixels
            // alone. It counts them all, while the post-increment lets just the first one print
            // its place.
            if ((qRed(p) != m[0] || qGreen(p) != m[1] || qBlue(p) != m[2]) && wrong++ == 0) {
                ADD_FAILURE() << "first difference at pixel (" << x << ", " << y << "), cell row " << y / 24
                              << " column " << x / 24 << "; regenerate with pebblorama-sheetgen";
            }
        }
    EXPECT_EQ(wrong, 0) << "pixels that differ";
}

TEST(SheetArt, CommittedSheetIsEightBitRgbWithoutAlpha)
{
    std::ifstream in(SourceRoot / "assets" / "sheet.png", std::ios::binary);
    // Read as raw bytes because a decoded image need not keep the file's own format. After the
    // 8-byte signature and 4-byte chunk length, the type is at 12, width at 16, height at 20, bit
    // depth at 24 and colour type at 25.
    char head[26] = {};
    ASSERT_TRUE(in.read(head, sizeof head));
    EXPECT_EQ(std::string(head + 12, 4), "IHDR");
    EXPECT_EQ(head[24], 8) << "bits per channel";
    EXPECT_EQ(head[25], 2) << "PNG colour type 2 is RGB without alpha";
}

TEST(SheetArt, CellsLandAtTheirPlaceAndTheRestIsBlack)
{
    const std::string art = "# test\ncolor x 102030\ncolor y a0b0c0\n" + SolidCell(1, 2, 'x') +
                            "copy 9 15 from 1 2\n" + SolidCell(2, 0, 'y');
    const sheetgen::Sheet s = sheetgen::Compose({{"ok.txt", art}});
    using Px = std::array<std::uint8_t, 3>;
    // Cell 1 2 covers x 48..71 and y 24..47. Two opposite corners are checked, then the pixels
    // just left and right of them, which must stay black.
    EXPECT_EQ(s.Pixel(48, 24), (Px{0x10, 0x20, 0x30}));
    EXPECT_EQ(s.Pixel(71, 47), (Px{0x10, 0x20, 0x30}));
    EXPECT_EQ(s.Pixel(47, 24), (Px{0, 0, 0}));
    EXPECT_EQ(s.Pixel(72, 47), (Px{0, 0, 0}));
    // The copy to row 9, column 15 starts at x 15 * 24 = 360, y 9 * 24 = 216 and ends at the
    // sheet's last pixel, 383, 239.
    EXPECT_EQ(s.Pixel(360, 216), (Px{0x10, 0x20, 0x30}));
    EXPECT_EQ(s.Pixel(383, 239), (Px{0x10, 0x20, 0x30}));
    EXPECT_EQ(s.Pixel(0, 48), (Px{0xa0, 0xb0, 0xc0}));
}

TEST(SheetArt, BrokenArtIsRefusedWithItsPlace)
{
    const std::string head = "color . 000000\n";
    std::string shortRow = head + SolidCell(0, 1, '.');
    shortRow.replace(shortRow.find("\n", shortRow.find("cell")) + 1, 24, std::string(23, '.'));
    std::string unknownChar = head + SolidCell(0, 1, '.');
    unknownChar[unknownChar.rfind('.') - 3] = 'q';
    std::string fewRows = head + SolidCell(0, 1, '.');
    // 25 characters are one row of 24 and its newline, which leaves 23 whole rows.
    fewRows.resize(fewRows.size() - 25);

    // Copying 3 0 onto a drawn 2 0 breaks two rules, as 3 0 is not drawn either; the expected text
    // fixes that the target is checked first.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"row too short", shortRow, "bad.txt:3: row 1 of cell 0 1 has 23 characters, expected 24"},
        {"too few rows", fewRows, "bad.txt:2: cell 0 1 has 23 rows, expected 24"},
        {"too many rows", head + SolidCell(0, 1, '.') + std::string(24, '#'), "bad.txt:27: unknown directive"},
        {"unknown palette character", unknownChar, "bad.txt:26:21: character 'q' is not in this file's palette"},
        {"row outside the sheet", head + SolidCell(10, 0, '.'), "row 10 is outside 0..9"},
        {"column outside the sheet", head + SolidCell(0, 16, '.'), "column 16 is outside 0..15"},
        {"cell drawn twice", head + SolidCell(0, 1, '.') + SolidCell(0, 1, '.'), "cell 0 1 already drawn at bad.txt:2"},
        {"copy of an undrawn cell", head + "copy 2 0 from 3 0\n", "bad.txt:2: cell 3 0 is not drawn"},
        {"copy onto a drawn cell", head + SolidCell(2, 0, '.') + "copy 2 0 from 3 0\n", "already drawn"},
        {"bad colour", "color x 12345g\n", "bad.txt:1: colour '12345g' is not six hex digits"},
        {"colour defined twice", "color x 000000\ncolor x ffffff\n", "colour 'x' defined twice"},
        {"unknown directive", "draw 1 2\n", "bad.txt:1: unknown directive 'draw'"},
    };
    for (const auto& c : cases) {
        const std::string e = ComposeError({{"bad.txt", c.text}});
        EXPECT_NE(e.find(c.message), std::string::npos) << c.what << ": got \"" << e << "\"";
    }
}

TEST(SheetArt, PaletteBelongsToItsFile)
{
    const std::string e = ComposeError({{"a.txt", "color x 000000\n"}, {"b.txt", SolidCell(0, 1, 'x')}});
    EXPECT_NE(e.find("b.txt:2:1: character 'x' is not in this file's palette"), std::string::npos) << e;
}

}  // namespace
