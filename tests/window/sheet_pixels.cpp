// The sprite sheet the program carries: layout and the pixel rules the drawing code relies on.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <utility>
#include <vector>

#include "core/state.h"
#include "draw/sheet.h"

namespace {

constexpr int C = Cell;

class Sheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        img = QImage(":/assets/sheet.png");
        ASSERT_FALSE(img.isNull()) << "the sheet is not among the program's resources";
        img = img.convertToFormat(QImage::Format_RGB32);
    }

    std::vector<QRgb> Pixels(int row, int col) const
    {
        std::vector<QRgb> v;
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x) v.push_back(img.pixel(col * C + x, row * C + y) & 0xFFFFFF);
        return v;
    }

    bool AllBlack(int row, int col) const
    {
        for (QRgb p : Pixels(row, col))
            if (p != 0) return false;
        return true;
    }

    QImage img;
};

// Cells with a picture, as (row, column); the brick cell is left out as it copies style 0.
std::vector<std::pair<int, int>> PictureCells()
{
    std::vector<std::pair<int, int>> v;
    for (int kind = bkGrey; kind <= bkBird; ++kind) v.push_back({0, BallColumn(kind)});
    for (int kind = 1; kind <= 4; ++kind) {
        v.push_back({0, DiggerColumn(kind)});
        v.push_back({0, DiggerColumn(kind) + 1});
    }
    for (int code = ccSpikes; code <= ccStar; ++code) v.push_back({CodeRow(code), CodeColumn(code)});
    v.push_back({NearFullRow, NearFullColumn});
    for (int code : {ccWall, ccArmour}) v.push_back({CodeRow(code), CodeColumn(code)});
    for (int style = 0; style < 16; ++style) v.push_back({StyleRow, style});
    return v;
}

TEST_F(Sheet, IsSixteenByTenCells)
{
    EXPECT_EQ(img.width(), 16 * C);
    EXPECT_EQ(img.height(), 10 * C);
}

// Text is ORed onto the frame, so any grey in a glyph cell would tint what lies under it.
TEST_F(Sheet, GlyphsArePureWhiteOnPureBlack)
{
    for (int code = 32; code < 128; ++code) {
        const auto k = static_cast<signed char>(code);
        int white = 0;
        for (QRgb p : Pixels(GlyphRow(k), GlyphColumn(k))) {
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << "code " << code << " has pixel " << std::hex << p;
            white += p == 0xFFFFFF;
        }
        if (code == ' ') {
            EXPECT_EQ(white, 0) << "the space must be blank";
        } else if (code < 127) {
            EXPECT_GT(white, 0) << "code " << code << " (" << static_cast<char>(code) << ") is blank";
        }
    }
}

TEST_F(Sheet, GlyphsAreAllDifferent)
{
    std::set<std::vector<QRgb>> seen;
    for (int code = 32; code < 128; ++code)
        EXPECT_TRUE(seen.insert(Pixels(GlyphRow(static_cast<signed char>(code)), GlyphColumn(static_cast<signed char>(code)))).second) << "code " << code << " repeats a glyph";
}

// The empty cell must match a cell cleared by blackening, and unused cells hold nothing.
TEST_F(Sheet, EmptyAndUnusedCellsArePureBlack)
{
    std::vector<std::pair<int, int>> black = {{CodeRow(ccEmpty), CodeColumn(ccEmpty)}, {0, BallColumn(bkNone)}};
    // Row 0 between the balls and the diggers, the codes 9 .. 14 that no cell has, and the
    // brick-code row past the armour.
    for (int col = BallColumn(bkBird) + 1; col < DiggerColumn(1); ++col) black.push_back({0, col});
    for (int code = ccStar + 1; code < NearFullColumn; ++code) black.push_back({CodeRow(code), CodeColumn(code)});
    for (int code = ccArmour + 1; code < 32; ++code) black.push_back({CodeRow(code), CodeColumn(code)});
    for (auto [row, col] : black) EXPECT_TRUE(AllBlack(row, col)) << "row " << row << " column " << col;
}

TEST_F(Sheet, EveryPictureIsDrawnAndNoTwoAreAlike)
{
    std::set<std::vector<QRgb>> seen;
    for (auto [row, col] : PictureCells()) {
        EXPECT_FALSE(AllBlack(row, col)) << "row " << row << " column " << col << " is empty";
        EXPECT_TRUE(seen.insert(Pixels(row, col)).second) << "row " << row << " column " << col << " repeats a cell";
    }
}

TEST_F(Sheet, BrickCellStartsAsStyleZero)
{
    EXPECT_EQ(Pixels(BrickCellRow, BrickCellColumn), Pixels(StyleRow, 0));
}

// Bricks sit side by side, so a style with black in it would show holes in a wall.
TEST_F(Sheet, StylesFillTheirCellExceptOctagonAndSkull)
{
    for (int s = 0; s < 16; ++s) {
        if (s == 11 || s == 15) continue;
        for (QRgb p : Pixels(StyleRow, s)) ASSERT_NE(p, 0u) << "style " << s << " has a black pixel";
    }
}

TEST_F(Sheet, DiggersHaveASecondPose)
{
    for (int kind = 1; kind <= 4; ++kind) {
        const int first = DiggerColumn(kind);
        EXPECT_FALSE(AllBlack(0, first + 1)) << "digger " << kind;
        EXPECT_NE(Pixels(0, first), Pixels(0, first + 1)) << "digger " << kind;
    }
}

}  // namespace
