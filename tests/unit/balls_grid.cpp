// The count of balls per cell that checkT asks during a ball pass must give exactly the plain
// scan's answers: whole ticks on random crowded states come out the same either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "draw/changes.h"
#include "game/balls.h"
#include "game/state.h"
#include "tests/support/fixture.h"

namespace {

// Everything a tick may touch, including the pictures, to compare and to put back.
struct World {
    std::vector<TBallKind> t;
    std::vector<int> tx, ty, th, d, dx, dy, dh, dl, tubes, counters;
    std::vector<TCellCode> map;
    std::vector<TPixel> frame, background, sheet, view;

    static std::vector<TPixel> Pixels(TCanvas* c) { return {c->Scanline(0), c->Scanline(0) + c->Width() * c->Height()}; }
    static void Put(TCanvas* c, const std::vector<TPixel>& p) { std::copy(p.begin(), p.end(), c->Scanline(0)); }

    static World Take()
    {
        World w;
        w.t.assign(::t, ::t + BallSlots);
        w.tx.assign(::tx, ::tx + BallSlots);
        w.ty.assign(::ty, ::ty + BallSlots);
        w.th.assign(::th, ::th + BallSlots);
        w.d.assign(::d, ::d + DiggerSlots);
        w.dx.assign(::dx, ::dx + DiggerSlots);
        w.dy.assign(::dy, ::dy + DiggerSlots);
        w.dh.assign(::dh, ::dh + DiggerSlots);
        w.dl.assign(::dl, ::dl + DiggerSlots);
        for (int j = 0; j < TubeSlots; ++j)
            w.tubes.insert(w.tubes.end(), {::ii[j], ::ix[j], ::iy[j]});
        w.counters = {::ik, ::sc, ::pw, ::tl, ::macht, ::lv, ::up, ::upc, ::die, ::me, ::mo};
        w.map.assign(g1, g1 + WX * WY);
        w.frame = Pixels(Form1->Image1->Canvas());
        w.background = Pixels(Form1->Image3->Canvas());
        w.sheet = Pixels(Form1->Image2->Canvas());
        w.view = Pixels(Form1->PaintBox1->Canvas());
        return w;
    }

    void Restore() const
    {
        std::copy(t.begin(), t.end(), ::t);
        std::copy(tx.begin(), tx.end(), ::tx);
        std::copy(ty.begin(), ty.end(), ::ty);
        std::copy(th.begin(), th.end(), ::th);
        for (int j = 0; j < DiggerSlots; ++j) {
            ::d[j] = static_cast<std::uint8_t>(d[j]);
            ::dx[j] = dx[j], ::dy[j] = dy[j], ::dh[j] = dh[j], ::dl[j] = dl[j];
        }
        for (int j = 0; j < TubeSlots; ++j) {
            ::ii[j] = static_cast<std::uint8_t>(tubes[3 * j]);
            ::ix[j] = tubes[3 * j + 1];
            ::iy[j] = tubes[3 * j + 2];
        }
        ::ik = counters[0], ::sc = counters[1], ::pw = counters[2], ::tl = counters[3], ::macht = counters[4];
        ::lv = counters[5], ::up = counters[6], ::upc = counters[7], ::die = counters[8];
        ::me = static_cast<std::uint8_t>(counters[9]);
        ::mo = static_cast<TGameMode>(counters[10]);
        std::copy(map.begin(), map.end(), g1);
        Put(Form1->Image1->Canvas(), frame);
        Put(Form1->Image3->Canvas(), background);
        Put(Form1->Image2->Canvas(), sheet);
        Put(Form1->PaintBox1->Canvas(), view);
        ResetChanges();  // the pictures were put back behind the drawing methods' backs
    }

    bool operator==(const World&) const = default;
};

const TCellCode Codes[] = {ccEmpty,   ccEmpty, ccEmpty, ccEmpty, ccEmpty, ccEmpty, ccSpikes, ccTube,  ccApple,
                           ccDiamond, ccHeart, ccCapsule, ccEgg, ccStar, ccBrick, ccBrick, ccWall, ccArmour};

// A crowded random state: any codes anywhere, up to every slot live, balls sharing cells,
// at the side edges and past them, a few off the cell grid, tubes and diggers about.
void Scramble(std::mt19937& rng, TGameMode mode)
{
    auto r = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int k = 0; k < WX * WY; ++k)
        g1[k] = Codes[r(std::size(Codes))];
    const int balls = r(3) == 0 ? BallSlots : r(BallSlots);
    for (int i = 0; i < BallSlots; ++i) {
        t[i] = i < balls && r(8) ? static_cast<TBallKind>(1 + r(4)) : bkNone;
        tx[i] = Cell * (r(WX + 2) - 1);
        ty[i] = Cell * r(WY);
        th[i] = r(2) ? 1 : -1;
        if (r(200) == 0)
            tx[i] += 1 + r(Cell - 1);  // off the grid: the pass must still answer as the scan
    }
    for (int j = 0; j < TubeSlots; ++j) {
        ii[j] = static_cast<std::uint8_t>(r(3) ? 0 : 1 + r(10));
        ix[j] = Cell * (1 + r(WX - 2));
        iy[j] = Cell * (2 + r(WY - 4));
    }
    for (int j = 0; j < DiggerSlots; ++j) {
        d[j] = static_cast<std::uint8_t>(r(4) ? 0 : 1 + r(4));
        dh[j] = r(4);
        dx[j] = Cell * (1 + r(WX - 2));
        dy[j] = Cell * (1 + r(WY - 2));
        dl[j] = r(5);
    }
    ik = r(9), sc = r(400), pw = r(5), tl = r(8), macht = r(3) ? 0 : r(31), lv = r(60);
    mo = mode;
}

void AgreeOnRandomStates(TGameMode mode, int prefTubes)
{
    MakeForm(5, {0, 100, 24, 20, prefTubes});
    std::mt19937 rng(11);
    for (int n = 0; n < 300; ++n) {
        Scramble(rng, mode);
        const World before = World::Take();
        const unsigned seed = rng();
        std::vector<World> after;
        for (bool grid : {true, false}) {
            before.Restore();
            UseBallGrid = grid;
            std::srand(seed);
            for (int k = 0; k < 4; ++k)
                Form1->Timer1Timer(nullptr);
            after.push_back(World::Take());
        }
        UseBallGrid = true;
        ASSERT_TRUE(after[0] == after[1]) << "state " << n << " came out differently with the grid";
        ASSERT_FALSE(after[0] == before) << "state " << n << ": the ticks did nothing";
    }
}

}  // namespace

TEST(BallGrid, PlayTicksAgreeWithTheScan) { AgreeOnRandomStates(moPlay, 5); }

TEST(BallGrid, PlayTicksWithRefillsAgreeWithTheScan) { AgreeOnRandomStates(moPlay, 100); }

TEST(BallGrid, TitleTicksAgreeWithTheScan) { AgreeOnRandomStates(moTitle, 5); }

// Outside a pass nothing is counted: checkT scans, so writes between ticks count at once.
TEST(BallGrid, OutsideAPassCheckTSeesTheTablesAsTheyAre)
{
    MakeForm(5);
    std::mt19937 rng(3);
    for (int n = 0; n < 2000; ++n) {
        const int i = static_cast<int>(rng() % BallSlots);
        t[i] = rng() % 2 ? bkGrey : bkNone;
        tx[i] = Cell * static_cast<int>(rng() % 26) - Cell + (rng() % 50 == 0 ? 7 : 0);
        ty[i] = Cell * static_cast<int>(rng() % 20);
        const int x = Cell * static_cast<int>(rng() % 28) - 2 * Cell + (rng() % 20 == 0 ? 13 : 0);
        const int y = Cell * static_cast<int>(rng() % 22) - Cell;
        ASSERT_EQ(checkT(x, y), checkTScan(x, y)) << x << "," << y;
    }
}
