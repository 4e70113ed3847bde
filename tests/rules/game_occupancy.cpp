// The count of balls per cell that checkT asks during a ball pass must give exactly the plain
// scan's answers: whole ticks on random crowded states come out the same either way, and every
// pass ends with its count matching the ball table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/random.h"
#include "core/seams.h"
#include "core/snapshot.h"
#include "core/state.h"
#include "draw/changes.h"
#include "draw/surfaces.h"
#include "game/balls.h"
#include "game/occupancy.h"
#include "game/tick.h"
#include "tests/support/hash.h"
#include "tests/support/rules_fixture.h"

namespace {

TCanvas* Surface[4];  // frame, background, sheet, view

// Everything a tick may touch: the whole state and a hash of each picture, to compare.
struct World {
    TStateSnapshot state;
    std::uint64_t pictures[4] = {};

    void Take()
    {
        state.Take();
        for (int s = 0; s < 4; ++s)
            pictures[s] = HashPixels(Surface[s]);
    }

    bool operator==(const World&) const = default;
};

// The pictures as they were, to put back: canvases that share the surfaces' tiles.
struct Pictures {
    TCanvas kept[4];

    void Take()
    {
        for (int s = 0; s < 4; ++s) {
            const TRect all = Rect(0, 0, Surface[s]->Width(), Surface[s]->Height());
            kept[s].SetSize(all.Right, all.Bottom);
            kept[s].CopyRect(all, Surface[s], all, cmSrcCopy);
        }
    }
    void Restore()
    {
        for (int s = 0; s < 4; ++s) {
            const TRect all = Rect(0, 0, Surface[s]->Width(), Surface[s]->Height());
            Surface[s]->CopyRect(all, &kept[s], all, cmSrcCopy);
        }
        ResetChanges();  // the pictures were put back behind the drawing methods' backs
    }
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
    MakeGame(5, {0, 100, 24, 20, prefTubes});
    Surface[0] = Surfaces.frame;
    Surface[1] = Surfaces.background;
    Surface[2] = Surfaces.sheet;
    Surface[3] = Surfaces.view;
    CheckEveryPass(true);
    std::mt19937 rng(11);
    TStateSnapshot start;
    Pictures pictures;
    World after[2];
    for (int n = 0; n < 300; ++n) {
        Scramble(rng, mode);
        Srand(rng());
        start.Take();
        pictures.Take();
        for (bool grid : {true, false}) {
            start.Restore();
            pictures.Restore();
            Seams.useBallGrid = grid;
            for (int k = 0; k < 4; ++k)
                Tick();
            after[grid ? 0 : 1].Take();
        }
        Seams.useBallGrid = true;
        ASSERT_TRUE(after[0] == after[1]) << "state " << n << " came out differently with the grid";
        ASSERT_FALSE(after[0].state == start) << "state " << n << ": the ticks did nothing";
        ASSERT_EQ(CountFault(), "") << "state " << n;
    }
    CheckEveryPass(false);
}

}  // namespace

TEST(BallGrid, PlayTicksAgreeWithTheScan) { AgreeOnRandomStates(moPlay, 5); }

TEST(BallGrid, PlayTicksWithRefillsAgreeWithTheScan) { AgreeOnRandomStates(moPlay, 100); }

TEST(BallGrid, TitleTicksAgreeWithTheScan) { AgreeOnRandomStates(moTitle, 5); }

// Outside a pass nothing is counted: checkT scans, so writes between ticks count at once.
TEST(BallGrid, OutsideAPassCheckTSeesTheTablesAsTheyAre)
{
    MakeGame(5);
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

// Inside a pass, a ball moved, freed or brought to life without telling the count is found,
// and telling it puts the count right; each case is told before the pass ends, which the
// sanitizer build would otherwise stop at.
TEST(BallGrid, AMoveNotReportedIsFound)
{
    struct Case {
        const char* what;
        void (*unreported)();
        void (*report)();
        const char* found;
    };
    const Case cases[] = {
        {"moved a cell down", [] { ty[0] += Cell; }, [] { Moved(0); }, "slot 0 at 48,72: live, not counted in its cell"},
        {"moved onto another ball", [] { tx[0] = tx[1]; }, [] { Moved(0); }, "slot 0 at 96,48: counted in another cell"},
        {"freed", [] { t[1] = bkNone; }, [] { Freed(1); }, "slot 1 at 96,48: freed, still counted"},
        {"brought to life", [] { t[2] = bkRed; }, [] { Moved(2); }, "slot 2 at 144,48: live, not counted in its cell"},
    };
    for (const Case& c : cases) {
        MakeGame(5);
        for (int i = 0; i < 3; ++i) {
            t[i] = i < 2 ? bkGrey : bkNone;
            tx[i] = Cell * (2 + 2 * i);
            ty[i] = Cell * 2;
        }
        const BallPass pass(true);
        EXPECT_EQ(CountMismatch(), "") << c.what << ": before";
        c.unreported();
        EXPECT_EQ(CountMismatch(), c.found) << c.what;
        c.report();
        EXPECT_EQ(CountMismatch(), "") << c.what << ": once told";
    }
    // Outside a pass there is no count to hold to the table.
    ty[0] += Cell;
    EXPECT_EQ(CountMismatch(), "");
}
