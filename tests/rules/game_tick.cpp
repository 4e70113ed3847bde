// The tick: its guard, the four branches and the copy of the frame onto the view.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "core/seams.h"
#include "draw/changes.h"
#include "draw/draw.h"

#include "tests/support/game_scene.h"

namespace {

// Paints the view over, pixel by pixel.
void Smear()
{
    for (int y = 0; y < SCY; ++y)
        for (int x = 0; x < SCX; ++x)
            View()->SetPixel(x, y, 0xFF123456u);
    ResetChanges();  // written behind the drawing methods' backs
}

bool ViewShowsFrame()
{
    for (int y = 0; y < SCY; ++y)
        for (int x = 0; x < SCX; ++x)
            if (Rgb(View(), x, y) != Rgb(Frame(), x, y))
                return false;
    return true;
}

TEST(Tick, EveryModeEndsWithAPlainCopyOfTheFrameOntoTheView)
{
    MakeGame(1);
    for (TGameMode m : {moTitle, moPlay, moPause, moOver}) {
        if (m == moPlay)
            Shoki();
        mo = m;
        Smear();
        Tick();
        EXPECT_TRUE(ViewShowsFrame()) << "mode " << int(m);
        EXPECT_EQ(intim, 0);
    }
}

// The tick's copy onto the view names its own mode: a copy under another mode just before,
// such as a stray blackening or a glyph-style paint onto the view, is not carried into it.
// Nothing is reset in between, and every tick copies the whole frame, so the tick's copy alone
// decides what the view shows.
TEST(Tick, ViewCopyIsPlainWhateverCopyWentBefore)
{
    MakeGame(1);
    Shoki();
    Seams.useWholeSurfaces = true;
    const struct {
        const char* name;
        void (*stray)();
    } strays[] = {
        {"blackened", [] { PatBlt(View(), 0, 0, SCX, SCY); }},
        {"painted", [] { BitBlt(View(), 0, 0, SCX, SCY, Sheet(), 0, 0, cmSrcPaint); }},
    };
    for (const auto& s : strays) {
        Tick();
        ASSERT_TRUE(ViewShowsFrame()) << s.name;
        s.stray();
        ASSERT_FALSE(ViewShowsFrame()) << s.name << ": the stray copy changed nothing";
        Tick();
        EXPECT_TRUE(ViewShowsFrame()) << s.name;
    }
}

TEST(Tick, EnteredWhileRunningDoesNothing)
{
    MakeGame(1);
    Shoki();
    Tick();
    Smear();
    const int tl0 = tl;
    const auto me0 = me;
    const Pixels frame = Copy(Frame());
    intim = 1;
    Tick();
    EXPECT_EQ(intim, 1);
    EXPECT_EQ(tl, tl0);
    EXPECT_EQ(me, me0);
    EXPECT_EQ(Copy(Frame()), frame);
    EXPECT_EQ(Rgb(View(), 130, 130), 0x123456u) << "the view is not touched";
}

TEST(Tick, FlagIsClearedWhenSomethingInsideThrows)
{
    MakeGame(1);
    Shoki();
    TCanvas* frame = Frame();
    auto kept = frame->OnChange;
    frame->OnChange = [](const TRect&) { throw std::runtime_error("drawing failed"); };
    EXPECT_THROW(Tick(), std::runtime_error);
    EXPECT_EQ(intim, 0);
    frame->OnChange = kept;
    const int tl0 = tl;
    Tick();
    EXPECT_EQ(tl, tl0 + 1) << "the next tick runs";
}

TEST(Tick, PauseWritesPauseOverTheFrozenFrameAndChangesNothing)
{
    MakeGame(1);
    Shoki();
    Ball(0, 3, 0);
    Calm(3);
    Tick();
    mo = moPause;
    const Pixels before = Copy(Frame());
    const int tl0 = tl, ty0 = ty[0];
    const auto me0 = me;
    Tick();
    Tick();
    EXPECT_TRUE(PrintedOver(before, (WX - 5) / 2, WY / 2 + 2, "Pause"));
    EXPECT_EQ(tl, tl0);
    EXPECT_EQ(ty[0], ty0);
    EXPECT_EQ(me, me0);
    mo = moPlay;
    Tick();
    EXPECT_TRUE(Bare((WX - 5) / 2, WY / 2 + 2, 5)) << "resuming removes the word";
}

// The window hears of each text as the part of the frame it covers, cut to the frame, and of
// none wholly off it.
TEST(Tick, EachTextWrittenIsToldAsThePartOfTheFrameItCovers)
{
    MakeGame(1);
    std::vector<std::array<int, 4>> told;
    TextWritten = [&](const TRect& r) { told.push_back({r.Left, r.Top, r.Right, r.Bottom}); };
    struct Case {
        int x, y;
        const char* text;
        std::vector<std::array<int, 4>> want;
    };
    const Case cases[] = {
        {2, 3, "abc", {{48, 72, 120, 96}}},
        {-1, 0, "abc", {{0, 0, 48, 24}}},
        {WX - 1, WY - 1, "abc", {{SCX - 24, SCY - 24, SCX, SCY}}},
        {WX, 0, "a", {}},
        {0, -1, "a", {}},
    };
    for (const Case& c : cases) {
        told.clear();
        Prin(c.x, c.y, c.text);
        EXPECT_EQ(told, c.want) << c.x << "," << c.y << " " << c.text;
    }
    Shoki();
    mo = moPause;
    told.clear();
    Tick();
    const int x = Cell * ((WX - 5) / 2), y = Cell * (WY / 2 + 2);
    EXPECT_EQ(told, (std::vector<std::array<int, 4>>{{x, y, x + 5 * Cell, y + Cell}})) << "a pause tick: Pause";
}

TEST(Tick, GameOverWaitsThirtyTwoTicksThenShowsClick)
{
    MakeGame(1);
    Shoki();
    Ball(0, 3, 0);
    mo = moOver;
    die = 0;
    const Pixels before = Copy(Frame());
    const int ty0 = ty[0], tl0 = tl;
    for (int k = 1; k <= 32; ++k) {
        Tick();
        EXPECT_EQ(die, k);
    }
    EXPECT_EQ(Copy(Frame()), before) << "nothing is drawn while waiting";
    Tick();
    EXPECT_EQ(die, 32);
    EXPECT_TRUE(PrintedOver(before, (WX - 5) / 2, WY - 3, "Click"));
    EXPECT_EQ(ty[0], ty0);
    EXPECT_EQ(tl, tl0);
}

TEST(Tick, PlayTickRebuildsTheFrameFromTheBackground)
{
    MakeGame(1);
    Scene();
    PatBlt(Frame(), 0, 0, SCX, SCY);
    Put(6, 6, ccHeart);
    Calm(1);
    Tick();
    EXPECT_TRUE(Shows(Frame(), 6, 6, ccHeart, 1));
    EXPECT_TRUE(Printed(5, 0, "S-    00 P-100")) << "the score line on every play tick";
}

}  // namespace
