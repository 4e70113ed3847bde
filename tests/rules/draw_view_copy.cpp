// The change tracking without a window: the frame takes the background and the view takes the
// frame in exactly the cells drawn on since they last agreed.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/seams.h"
#include "draw/changes.h"
#include "tests/support/game_scene.h"

namespace {

constexpr TPixel Mark = clBlackPixel | 0x123456u;

// One tick's drawing steps as the tick takes them.
void Redraw()
{
    ComposeFrame();
    PresentFrame();
}

// Marks one pixel of every cell of a surface behind the tracking's back: a cell the next copy
// takes loses its mark, one it leaves alone keeps it.
void MarkEveryCell(TCanvas* c)
{
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            c->SetPixel(Cell * col + 11, Cell * row + 11, Mark);
}

// The cells of a surface whose mark is gone.
std::vector<int> Copied(TCanvas* c)
{
    std::vector<int> cells;
    for (int k = 0; k < WX * WY; ++k)
        if (c->Pixel(Cell * (k % WX) + 11, Cell * (k / WX) + 11) != Mark)
            cells.push_back(k);
    return cells;
}

int K(int col, int row) { return col + row * WX; }

bool SameCell(TCanvas* a, TCanvas* b, int k)
{
    const int x = Cell * (k % WX), y = Cell * (k / WX);
    return a->Same(b, Rect(x, y, x + Cell, y + Cell));
}

class ViewCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGame(1);
        Scene();
        Redraw();  // the first copies whole surfaces; from here the pictures agree
        Redraw();
    }
};

}  // namespace

// Each way of drawing reaches the view in the cells it touched and nowhere else: a rectangle
// over a cell's edge takes both cells, one partly off the field only the cells on it.
TEST_F(ViewCopy, TheViewTakesExactlyTheCellsDrawnOn)
{
    const struct {
        const char* what;
        bool onFrame;  // else on the background
        int x, y, w, h;
        std::vector<int> cells;
    } draws[] = {
        {"a sprite on the frame", true, Cell * 3, Cell * 4, Cell, Cell, {K(3, 4)}},
        {"a cell of the background", false, Cell * 3, Cell * 4, Cell, Cell, {K(3, 4)}},
        {"over a cell's right and bottom edge", true, Cell * 3 + 12, Cell * 4 + 23, Cell, 2, {K(3, 4), K(4, 4), K(3, 5), K(4, 5)}},
        {"one pixel", false, Cell * 6 - 1, Cell * 2, 1, 1, {K(5, 2)}},
        {"partly left of and above the field", true, -10, -30, Cell, Cell + 30, {K(0, 0)}},
        {"partly right of and below the field", false, SCX - 5, SCY - 5, 50, 50, {K(WX - 1, WY - 1)}},
        {"wholly off the field", true, SCX, 0, Cell, Cell, {}},
        {"empty", false, Cell * 2, Cell * 2, 0, Cell, {}},
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(d.what);
        MarkEveryCell(View());
        TCanvas* on = d.onFrame ? Frame() : Background();
        // Brick pixels, which differ from the black field, in every cell the draw touches.
        ComposeFrame();
        BitBlt(on, d.x, d.y, d.w, d.h, Sheet(), Cell * BrickCellColumn, Cell * BrickCellRow, cmSrcCopy);
        PresentFrame();
        if (d.onFrame) {
            for (int k : d.cells)
                EXPECT_TRUE(SameCell(Frame(), View(), k)) << "a sprite not shown in its tick, cell " << k % WX << "," << k / WX;
        }
        Redraw();  // the frame takes the background back; the view follows
        for (int k : d.cells) {
            EXPECT_TRUE(SameCell(Frame(), Background(), k)) << "frame, cell " << k % WX << "," << k / WX;
            EXPECT_TRUE(SameCell(Frame(), View(), k)) << "view, cell " << k % WX << "," << k / WX;
        }
        EXPECT_EQ(Copied(View()), d.cells) << "cells copied to the view";
        // Put back as it was, through the tracking, for the next case.
        PatBlt(Background(), 0, 0, SCX, SCY);
        Scene();
        Redraw();
        Redraw();
    }
}

// A sprite drawn on the frame in one tick and not in the next is gone from the frame and the
// view after it: the frame takes the background back in that cell.
TEST_F(ViewCopy, ASpriteNotDrawnAgainIsErased)
{
    ComposeFrame();
    BitBlt(Frame(), Cell * 5, Cell * 5, Cell, Cell, Sheet(), Cell * BrickCellColumn, Cell * BrickCellRow, cmSrcCopy);
    PresentFrame();
    ASSERT_TRUE(Shows(View(), 5, 5, BrickCellColumn, BrickCellRow));
    Redraw();
    EXPECT_TRUE(Black(Frame(), 5, 5));
    EXPECT_TRUE(Black(View(), 5, 5));
}

// Random draws on both surfaces, some too many for the lists, give the view the very pixels
// whole-surface copies give, tick after tick.
TEST_F(ViewCopy, SameViewAsWholeCopies)
{
    std::vector<std::vector<TPixel>> views[2];
    for (int way = 0; way < 2; ++way) {
        Seams.useWholeSurfaces = way == 0;
        MakeGame(1);
        Scene();
        std::mt19937 rng(9);
        auto between = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
        for (int tick = 0; tick < 200; ++tick) {
            ComposeFrame();
            for (int n = between(0, tick % 50 == 0 ? 400 : 6); n > 0; --n) {
                TCanvas* on = rng() % 2 ? Frame() : Background();
                const int x = between(-Cell, SCX), y = between(-Cell, SCY);
                const int w = between(0, 2 * Cell), h = between(0, 2 * Cell);
                if (rng() % 3 == 0)
                    PatBlt(on, x, y, w, h);
                else
                    BitBlt(on, x, y, w, h, Sheet(), between(0, 10 * Cell), between(0, 4 * Cell), cmSrcCopy);
            }
            PresentFrame();
            views[way].push_back(View()->Pixels());
        }
    }
    Seams.useWholeSurfaces = false;
    for (std::size_t tick = 0; tick < views[0].size(); ++tick)
        ASSERT_EQ(views[1][tick], views[0][tick]) << "tick " << tick;
}

// A text written again in its place, with nothing else drawn there, is left as it is: neither
// the composition nor the glyphs write on its cells. Moved, it leaves its old cells.
TEST_F(ViewCopy, ATextWrittenAgainInPlaceIsLeftAsItIs)
{
    ComposeFrame();
    Prin(2, 3, "AB");
    PresentFrame();
    MarkEveryCell(Frame());
    ComposeFrame();
    Prin(2, 3, "AB");
    PresentFrame();
    EXPECT_EQ(Copied(Frame()), (std::vector<int>{})) << "cells written on the frame";
    ComposeFrame();
    Prin(2, 4, "AB");
    PresentFrame();
    for (int k : {K(2, 3), K(3, 3)}) {
        EXPECT_TRUE(SameCell(Frame(), Background(), k)) << "frame, cell " << k % WX << "," << k / WX;
        EXPECT_TRUE(SameCell(View(), Background(), k)) << "view, cell " << k % WX << "," << k / WX;
    }
}

// Texts written again tick after tick, changed, moved, covered by sprites before or after them,
// over a background drawn on and under a sheet drawn on, give the frame and the view the very
// pixels whole-surface copies give.
TEST_F(ViewCopy, TextsAsWholeCopies)
{
    std::vector<std::vector<TPixel>> pictures[2];
    for (int way = 0; way < 2; ++way) {
        Seams.useWholeSurfaces = way == 0;
        MakeGame(1);
        Scene();
        std::mt19937 rng(5);
        auto between = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
        const char* const words[] = {"HS-120", "Click", "ABC", "Pause"};
        int col = 1, row = 2;
        const char* word = words[0];
        for (int tick = 0; tick < 300; ++tick) {
            if (tick % 9 == 0)
                Redraw();  // a tick that writes no text: its cells take the background back
            ComposeFrame();
            const auto sprite = [&](TCanvas* on) {
                BitBlt(on, Cell * between(col - 1, col + 6), Cell * between(row - 1, row + 1) + between(-12, 12), Cell, Cell,
                       Sheet(), Cell * between(0, 10), Cell * between(0, 1), cmSrcCopy);
            };
            if (rng() % 4 == 0)
                sprite(rng() % 2 ? Frame() : Background());
            if (rng() % 7 == 0)
                word = words[between(0, 3)];
            if (rng() % 11 == 0) {
                col = between(-1, WX - 2);
                row = between(0, WY - 1);
            }
            Prin(col, row, word);
            if (rng() % 5 == 0)
                Prin(col + 1, row, "OX");  // over the first text
            if (rng() % 4 == 0)
                sprite(rng() % 2 ? Frame() : Background());
            if (rng() % 40 == 0) {
                // A glyph of the texts drawn anew on the sheet.
                const signed char k = word[between(0, 2)];
                BitBlt(Sheet(), Cell * GlyphColumn(k), Cell * GlyphRow(k), Cell, Cell, Sheet(), Cell * between(0, 3),
                       Cell * StyleRow, cmSrcCopy);
            }
            PresentFrame();
            pictures[way].push_back(Frame()->Pixels());
            pictures[way].push_back(View()->Pixels());
        }
    }
    Seams.useWholeSurfaces = false;
    for (std::size_t n = 0; n < pictures[0].size(); ++n)
        ASSERT_EQ(pictures[1][n], pictures[0][n]) << (n % 2 ? "view" : "frame") << " after tick " << n / 2;
}
