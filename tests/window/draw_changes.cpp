// Copying only the cells that changed must give the very pictures the whole-surface copies give:
// random games are played both ways from the same start, with the same draws and the same input,
// and all four surfaces are compared after every tick and every input.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/frm_option.h"
#include "core/random.h"
#include "core/seams.h"
#include "draw/changes.h"
#include "tests/support/fixture.h"
#include "tests/support/game_scene.h"
#include "tests/support/hash.h"

namespace {

const char* const SurfaceName[] = {"frame Image1", "background Image3", "view PaintBox1", "sheet Image2", "game state"};

// What one step left: the four pictures, and the state, so that a path that changed the game
// itself shows as such.
struct Picture {
    std::uint64_t h[5];
    const char* after;  // the step, for the message
    TGameMode mode;
};

Picture Take(const char* after)
{
    std::uint64_t s = HashBytes(g1, static_cast<std::size_t>(WX) * WY, 2);
    for (int i = 0; i < BallSlots; ++i)
        if (t[i] != bkNone) {
            const std::int32_t ball[] = {i, t[i], tx[i], ty[i], th[i]};
            s = HashBytes(ball, sizeof ball, s);
        }
    const std::int32_t counters[] = {sc, pw, tl, macht, lv, up, upc, die, me, mo, ik};
    s = HashBytes(counters, sizeof counters, s);
    return {{HashPixels(Frame()), HashPixels(Background()), HashPixels(View()), HashPixels(Sheet()), s}, after, mo};
}

// One random game, played the same way whatever path draws it.
class Game {
public:
    Game(unsigned seed, Prefs prefs, int steps) : seed(seed), prefs(prefs), steps(steps) {}

    // How each tick draws: the whole surfaces, the changed cells, or either at random.
    enum Way { Whole, Changed, Mixed };

    std::vector<Picture> Play(Way way)
    {
        Restart();
        std::mt19937 wayRng(seed + 1);
        pictures.clear();
        pictures.reserve(static_cast<std::size_t>(4 * steps));
        for (int n = 0; n < steps; ++n) {
            Inputs();
            Seams.useWholeSurfaces = way == Whole || (way == Mixed && wayRng() % 4 == 0);
            Tick();
            Seams.useWholeSurfaces = false;
            pictures.push_back(Take("tick"));
        }
        return pictures;
    }

    enum Stat { Games, Overs, Refills, Restyles, Pauses, Resets, Dialogs, Titles, Stats };
    static constexpr const char* StatName[Stats] = {"game",    "game over", "refill", "restyle",
                                                    "pause",   "reset",     "dialog", "return to the title"};
    int stats[Stats] = {};

private:
    // Everything a run may have changed goes back to what it was at start-up, then the title screen.
    void Restart()
    {
        std::copy(prefs.begin(), prefs.end(), pref);
        Form1->Timer1->SetEnabled(false);
        Restyle(0);
        std::fill(std::begin(d), std::end(d), 0);
        std::fill(std::begin(ii), std::end(ii), 0);
        ik = macht = die = sxx = syy = 0;
        me = 0;
        mes[0] = 0;
        mo = moTitle;
        rng.seed(seed);
        Srand(seed);
        Title();
        Form1->Timer1->SetEnabled(false);  // only this test ticks
        // Whatever the last run left on the view: the first tick copies whole surfaces either way.
        ResetChanges();
    }

    bool Chance(int n) { return rng() % static_cast<unsigned>(n) == 0; }
    int Between(int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); }

    void Step(const char* what, const std::function<void()>& input)
    {
        input();
        pictures.push_back(Take(what));
    }

    void Click(int x, int y)
    {
        Step("click", [=] { Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, x, y); });
    }

    void Inputs()
    {
        switch (mo) {
        case moTitle:
            if (Chance(30)) {
                Click(Between(0, SCX - 1), Between(0, SCY - 1));
                ++stats[Games];
            }
            break;
        case moPlay:
            Player();
            break;
        case moOver:
            if (die == 32 && Chance(3)) {
                Click(Between(0, SCX - 1), Between(0, SCY - 1));
                ++stats[Titles];
            }
            break;
        case moPause:
            if (Chance(4))
                Click(Between(0, SCX - 1), Between(0, SCY - 1));  // ignored while paused
            break;
        }
        if ((mo == moPlay && Chance(150)) || (mo == moPause && Chance(6))) {
            Step("pause", [] { Form1->Pause1Click(Form1->Pause1); });
            ++stats[Pauses];
        }
        if (Chance(300)) {
            Step("reset", [] { Form1->Reset1Click(Form1->Reset1); });
            ++stats[Resets];
        }
        if (Chance(200))
            Dialog();
    }

    // The player's clicks and drags, and a helping hand so that tubes fill, styles change and
    // games end within a short run.
    void Player()
    {
        if (Chance(3))
            Click(Between(-Cell, SCX + Cell), Between(-Cell, SCY + Cell));
        if (Chance(12)) {
            int x = Between(0, SCX - 1), y = Between(0, SCY - 1);
            Click(x, y);
            for (int k = Between(1, 8); k > 0; --k) {
                x += Cell * Between(-1, 1);
                y += Cell * Between(-1, 1);
                Step("drag", [=] { Form1->PaintBox1MouseMove(Form1->PaintBox1, TShiftState{ssLeft}, x, y); });
            }
        }
        if (Chance(4)) {
            // A ball of any kind just above a live tube falls in on the next tick.
            const int j = Between(0, TubeSlots - 1);
            int i = 0;
            while (i < BallSlots && t[i] != bkNone)
                ++i;
            if (ii[j] != 0 && i < BallSlots) {
                if (Chance(3))
                    ii[j] = static_cast<std::uint8_t>(Between(1, 2));
                Ball(i, ix[j] / Cell, iy[j] / Cell - 1, static_cast<TBallKind>(Between(1, 4)));
                ++stats[Refills];
            }
        }
        if (Chance(40)) {
            sc = up + 1;  // the next style at the end of this tick
            ++stats[Restyles];
        }
        if (Chance(150)) {
            pw = 0;  // game over at the end of this tick
            ++stats[Overs];
        }
    }

    void Dialog()
    {
        const std::string wait = std::to_string(Between(1, 200)), tubes = std::to_string(Between(0, 9));
        const bool ok = Chance(2);
        QTimer::singleShot(0, [=] {
            FrmOption->EdtWait->SetText(wait);
            FrmOption->EdtTutu->SetText(tubes);
            (ok ? FrmOption->Button1 : FrmOption->Button2)->Click();
        });
        Step("options", [] { Form1->Option1Click(Form1->Option1); });
        Form1->Timer1->SetEnabled(false);
        ++stats[Dialogs];
    }

    unsigned seed;
    Prefs prefs;
    int steps;
    std::mt19937 rng;
    std::vector<Picture> pictures;
};

void BothWaysAgree(int w, int h, int steps, Game::Way way = Game::Changed)
{
    MakeForm(1, {0, 100, w, h, 3});
    Form1->Timer1->SetEnabled(false);
    for (unsigned seed : {5u, 77u}) {
        Game game(seed, {0, 100, w, h, 3}, steps);
        const std::vector<Picture> whole = game.Play(Game::Whole);
        const std::vector<Picture> changed = game.Play(way);
        for (std::size_t n = 0; n < std::min(whole.size(), changed.size()); ++n)
            for (int s = 0; s < 5; ++s)
                ASSERT_EQ(whole[n].h[s], changed[n].h[s])
                    << w << "x" << h << " seed " << seed << ": the " << SurfaceName[s] << " differs after step " << n << ", a " << whole[n].after
                    << " ending in mode " << int(whole[n].mode) << " (changed cells: a " << changed[n].after << ")";
        ASSERT_EQ(whole.size(), changed.size()) << "seed " << seed << ": the runs took different inputs";
        // The run must have seen the cases it is meant to compare.
        for (int k = 0; k < Game::Stats; ++k)
            EXPECT_GT(game.stats[k], 0) << w << "x" << h << " seed " << seed << ": no " << Game::StatName[k];
    }
}

}  // namespace

TEST(ChangedCells, SameSurfacesAsWholeCopiesOnTheDefaultField) { BothWaysAgree(24, 20, 700); }

TEST(ChangedCells, SameSurfacesAsWholeCopiesOnTheSmallestField) { BothWaysAgree(16, 16, 1000); }

TEST(ChangedCells, SameSurfacesAsWholeCopiesOnAnOddField) { BothWaysAgree(37, 23, 500); }

// Switching between the two ways from one tick to the next keeps every picture as it should be.
TEST(ChangedCells, SameSurfacesWhenTheWaysAlternate) { BothWaysAgree(24, 20, 700, Game::Mixed); }
