// Scenes for the game's tests: a hand-made playfield, ticks, inputs, and checks on the
// pictures. A rule test needs no other header of the game.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "core/snapshot.h"
#include "core/state.h"
#include "draw/draw.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "field/new_game.h"
#include "field/title.h"
#include "game/diggers.h"
#include "game/items.h"
#include "game/tick.h"
#include "session/input.h"
#include "tests/support/rules_fixture.h"

inline TCellCode& At(int col, int row) { return g1[col + row * WX]; }
inline TCanvas* Frame() { return Surfaces.frame; }
inline TCanvas* Sheet() { return Surfaces.sheet; }
inline TCanvas* Background() { return Surfaces.background; }
// A window makes the view's bitmap at the first tick; a test may look before.
inline TCanvas* View()
{
    if (!Surfaces.view->HasBitmap())
        Surfaces.view->SetSize(SCX, SCY);
    return Surfaces.view;
}

// A quiet play scene: every cell `fill` with walls at the sides, no balls, tubes or diggers,
// no spawn due for a long time, no banner, no style change and no game over. The background
// shows the map.
inline void Scene(TCellCode fill = ccEmpty, bool walls = true)
{
    for (int row = 0; row < WY; ++row)
        for (int col = 0; col < WX; ++col)
            At(col, row) = walls && (col == 0 || col == WX - 1) ? ccWall : fill;
    for (int i = 0; i < BallSlots; ++i)
        t[i] = bkNone;
    for (int i = 0; i < TubeSlots; ++i)
        ii[i] = 0;
    for (int i = 0; i < DiggerSlots; ++i)
        d[i] = 0;
    ik = 0;
    macht = 0;
    tl = -1000000;
    me = 0;
    sc = 0;
    pw = 100;
    lv = 0;
    up = 1 << 30;
    upc = 0;
    die = 0;
    mo = moPlay;
    DrawMap();
}

// One row of the map as text: "." empty, "B" brick, "#" wall, "A" armour, "T" tube, "^" spikes,
// "*" any other item.
inline std::string MapRow(int row)
{
    std::string s;
    for (int col = 0; col < WX; ++col)
        switch (At(col, row)) {
        case ccEmpty: s += '.'; break;
        case ccBrick: s += 'B'; break;
        case ccWall: s += '#'; break;
        case ccArmour: s += 'A'; break;
        case ccTube: s += 'T'; break;
        case ccSpikes: s += '^'; break;
        default: s += '*'; break;
        }
    return s;
}

// A game started from seed 1 with the default settings, on a quiet scene.
class QuietScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGame(1);
        Scene();
    }
};

// The same with the height the parameter gives.
class QuietSceneOfHeight : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        MakeGame(1, {0, 100, 24, GetParam(), 5});
        Scene();
    }
};

inline void Put(int col, int row, TCellCode code)
{
    At(col, row) = code;
    PaintCell(Cell * col, Cell * row, code);
}

inline void Ball(int slot, int col, int row, TBallKind kind = bkGrey, int h = 1)
{
    t[slot] = kind;
    tx[slot] = Cell * col;
    ty[slot] = Cell * row;
    th[slot] = h;
}

inline void Tube(int slot, int col, int row, int left = 10)
{
    Put(col, row, ccTube);
    ii[slot] = static_cast<std::uint8_t>(left);
    ix[slot] = Cell * col;
    iy[slot] = Cell * row;
    ++ik;
}

inline void Digger(int slot, int kind, THeading h, int col, int row, int dug = 0)
{
    d[slot] = static_cast<std::uint8_t>(kind);
    dh[slot] = h;
    dx[slot] = Cell * col;
    dy[slot] = Cell * row;
    dl[slot] = dug;
}

inline int LiveBalls()
{
    int n = 0;
    for (int i = 0; i < BallSlots; ++i)
        n += t[i] != bkNone;
    return n;
}

// A seed under which the next `ticks` play ticks bring neither a random item nor a digger,
// when nothing else in them draws a number. Each seed is tried on the scene as it stands with
// the tick's two chance steps themselves, so the odds live only in the game; a try that
// changed anything is put back, map, tables and background cells alike.
inline unsigned CalmSeed(int ticks)
{
    TStateSnapshot scene, now;
    scene.Take();
    const TRandom start = rnd;
    for (unsigned s = 1;; ++s) {
        Srand(s);
        bool calm = true;
        for (int k = 0; k < ticks && calm; ++k) {
            RandomItem();
            SpawnDigger();
            // The generator has moved on, as it must; only what the draws decided counts.
            const TRandom drawn = rnd;
            rnd = start;
            now.Take();
            rnd = drawn;
            calm = now == scene;
        }
        if (calm)
            return s;
        std::vector<int> changed;
        for (int k = 0; k < WX * WY; ++k)
            if (g1[k] != scene.Map()[static_cast<std::size_t>(k)])
                changed.push_back(k);
        scene.Restore();
        for (int k : changed)
            PaintCell(Cell * (k % WX), Cell * (k / WX), g1[k]);
    }
}

inline void Calm(int ticks)
{
    Srand(CalmSeed(ticks));
}

// Whether a 24 x 24 cell of a surface equals a cell of the sheet (positions in cells).
inline ::testing::AssertionResult Shows(TCanvas* c, int col, int row, int sheetCol, int sheetRow)
{
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
            if (Rgb(c, Cell * col + x, Cell * row + y) != Rgb(Sheet(), Cell * sheetCol + x, Cell * sheetRow + y))
                return ::testing::AssertionFailure() << "cell " << col << "," << row << " differs from sheet cell "
                                                     << sheetCol << "," << sheetRow << " at pixel " << x << "," << y;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Black(TCanvas* c, int col, int row)
{
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
            if (Rgb(c, Cell * col + x, Cell * row + y) != 0)
                return ::testing::AssertionFailure() << "cell " << col << "," << row << " is not black";
    return ::testing::AssertionSuccess();
}

// Whether two sheet cells differ, so that a picture check can tell them apart.
inline bool Differ(int aCol, int aRow, int bCol, int bRow)
{
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
            if (Rgb(Sheet(), Cell * aCol + x, Cell * aRow + y) != Rgb(Sheet(), Cell * bCol + x, Cell * bRow + y))
                return true;
    return false;
}

using Pixels = std::vector<std::uint32_t>;

inline Pixels Copy(TCanvas* c)
{
    Pixels p;
    for (int y = 0; y < c->Height(); ++y)
        for (int x = 0; x < c->Width(); ++x)
            p.push_back(Rgb(c, x, y));
    return p;
}

// Whether the frame holds `text` OR-ed over `under` (a copy of a SCX x SCY surface), from the
// given cell on; characters off the frame are not looked at.
inline ::testing::AssertionResult PrintedOver(const Pixels& under, int col, int row, const std::string& text)
{
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const signed char k = static_cast<signed char>(text[i]);
        const int gx = Cell * GlyphColumn(k), gy = Cell * GlyphRow(k);
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x) {
                const int fx = Cell * (col + i) + x, fy = Cell * row + y;
                if (fx < 0 || fx >= SCX || fy < 0 || fy >= SCY)
                    continue;
                const std::uint32_t want = under[fy * SCX + fx] | Rgb(Sheet(), gx + x, gy + y);
                if (Rgb(Frame(), fx, fy) != want)
                    return ::testing::AssertionFailure()
                           << "\"" << text << "\" not at column " << col << ", row " << row << ": character " << i;
            }
    }
    return ::testing::AssertionSuccess();
}

// Text on the frame over the background.
inline ::testing::AssertionResult Printed(int col, int row, const std::string& text)
{
    return PrintedOver(Copy(Background()), col, row, text);
}

// The frame shows the background in a row of cells: no text, sprite or anything else there.
inline ::testing::AssertionResult Bare(int col, int row, int n)
{
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x) {
                const int fx = Cell * (col + i) + x, fy = Cell * row + y;
                if (Rgb(Frame(), fx, fy) != Rgb(Background(), fx, fy))
                    return ::testing::AssertionFailure() << "frame differs from background at cell " << col + i
                                                         << "," << row;
            }
    return ::testing::AssertionSuccess();
}
