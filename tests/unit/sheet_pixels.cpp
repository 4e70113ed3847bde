// The sprite sheet the program carries: layout and the pixel rules the drawing code relies on.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int C = 24;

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
    for (int col : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15}) v.push_back({0, col});
    for (int col : {1, 2, 3, 4, 5, 6, 7, 8, 15}) v.push_back({1, col});
    for (int col : {1, 2}) v.push_back({2, col});
    for (int col = 0; col < 16; ++col) v.push_back({3, col});
    return v;
}

TEST_F(Sheet, IsSixteenByTenCells)
{
    EXPECT_EQ(img.width(), 384);
    EXPECT_EQ(img.height(), 240);
}

// Text is ORed onto the frame, so any grey in a glyph cell would tint what lies under it.
TEST_F(Sheet, GlyphsArePureWhiteOnPureBlack)
{
    for (int code = 32; code < 128; ++code) {
        const int row = code / 16 + 2, col = code & 15;
        int white = 0;
        for (QRgb p : Pixels(row, col)) {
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
        EXPECT_TRUE(seen.insert(Pixels(code / 16 + 2, code & 15)).second) << "code " << code << " repeats a glyph";
}

// The empty cell must match a cell cleared by blackening, and unused cells hold nothing.
TEST_F(Sheet, EmptyAndUnusedCellsArePureBlack)
{
    std::vector<std::pair<int, int>> black = {{1, 0}, {0, 0}, {0, 5}, {0, 6}, {0, 7}};
    for (int col = 9; col <= 14; ++col) black.push_back({1, col});
    for (int col = 3; col <= 15; ++col) black.push_back({2, col});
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
    EXPECT_EQ(Pixels(2, 0), Pixels(3, 0));
}

// Bricks sit side by side, so a style with black in it would show holes in a wall.
TEST_F(Sheet, StylesFillTheirCellExceptOctagonAndSkull)
{
    for (int s = 0; s < 16; ++s) {
        if (s == 11 || s == 15) continue;
        for (QRgb p : Pixels(3, s)) ASSERT_NE(p, 0u) << "style " << s << " has a black pixel";
    }
}

TEST_F(Sheet, DiggersHaveASecondPose)
{
    for (int kind = 1; kind <= 4; ++kind) {
        const int first = 2 * kind + 6;
        EXPECT_FALSE(AllBlack(0, first + 1)) << "digger " << kind;
        EXPECT_NE(Pixels(0, first), Pixels(0, first + 1)) << "digger " << kind;
    }
}

}  // namespace
