// The banner: its place and how long it shows.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/game_scene.h"

namespace {

using Banner = QuietScene;

// Text rows and columns: 24 x 20 and a height of 21 give the same rows.
using TextPlaces = QuietSceneOfHeight;

TEST_P(TextPlaces, BannersOnRowTen)
{
    const struct {
        const char* text;
        // Centred on 24 columns, rounded down: "Start" has 5 letters, so (24 - 5) / 2 = 9.
        int col;
    } banners[] = {{"Start", 9}, {"SC+100 PW+3!", 6}, {"SC+300!", 8}};
    for (const auto& b : banners) {
        std::snprintf(mes, sizeof mes, "%s", b.text);
        me = 12;
        Calm(1);
        Tick();
        EXPECT_TRUE(Printed(b.col, 10, b.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, TextPlaces, ::testing::Values(20, 21),
                         [](const auto& info) { return "rows" + std::to_string(info.param); });

TEST_F(Banner, BannerShowsForTwelveTicksAndFreezesInPause)
{
    std::snprintf(mes, sizeof mes, "%s", "Start");
    me = 12;
    // Twelve ticks with the banner and one after it. The two ticks in pause come on top.
    Calm(13);
    for (int k = 1; k <= 6; ++k) {
        Tick();
        EXPECT_TRUE(Printed(9, 10, "Start")) << "tick " << k;
    }
    mo = moPause;
    Tick();
    Tick();
    EXPECT_EQ(me, 6);
    mo = moPlay;
    for (int k = 7; k <= 12; ++k) {
        Tick();
        EXPECT_TRUE(Printed(9, 10, "Start")) << "tick " << k;
    }
    // The count drops in the same tick that prints, so the twelfth tick still shows the text and
    // leaves 0.
    EXPECT_EQ(me, 0);
    Tick();
    EXPECT_TRUE(Bare(9, 10, 5));
}

}  // namespace
