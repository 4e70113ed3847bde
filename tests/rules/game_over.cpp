// Game over: its texts, the high score, and the steps of the tick that ends a game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "tests/support/game_scene.h"

namespace {

using Over = QuietScene;

// Text rows and columns: 24 x 20 and a height of 21 give the same rows.
using OverTextPlaces = QuietSceneOfHeight;

// Both texts are centred on 24 columns: (24 - 9) / 2 = 7 for the nine characters of Game Over and
// (24 - 5) / 2 = 9 for HS-00. The rows are one above and one below WY / 2, which is 10 for heights
// 20 and 21 alike.
TEST_P(OverTextPlaces, GameOverTextsAtRowsNineAndEleven)
{
    pw = 0;
    Calm(1);
    Tick();
    EXPECT_TRUE(Printed(7, 9, "Game Over"));
    EXPECT_TRUE(Printed(9, 11, "HS-00"));
    EXPECT_EQ(mo, moOver);
}

INSTANTIATE_TEST_SUITE_P(Heights, OverTextPlaces, ::testing::Values(20, 21),
                         [](const auto& info) { return "rows" + std::to_string(info.param); });

struct OverCase {
    int high, score, kept;
};

void PrintTo(const OverCase& c, std::ostream* os)
{
    *os << "high " << c.high << ", score " << c.score;
}

class GameOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(GameOver, RecordsOnlyAHigherScore)
{
    MakeGame(1);
    Scene();
    pref[prHighScore] = GetParam().high;
    sc = GetParam().score;
    pw = 0;
    Calm(1);
    Tick();
    EXPECT_EQ(pref[prHighScore], GetParam().kept);
    EXPECT_EQ(mo, moOver);
    char line[24];
    // The last 0 is literal text and not part of the number: a kept 51 prints as HS-510, six
    // characters from column 9, and a kept 0 as HS-00.
    std::snprintf(line, sizeof line, "HS-%d0", GetParam().kept);
    EXPECT_TRUE(Printed((WX - static_cast<int>(std::strlen(line))) / 2, WY / 2 + 1, line));
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOver,
                         ::testing::Values(OverCase{50, 50, 50}, OverCase{50, 51, 51}, OverCase{123, 20, 123},
                                           OverCase{0, 0, 0}),
                         [](const auto& info) {
                             return "high" + std::to_string(info.param.high) + "score" + std::to_string(info.param.score);
                         });

TEST_F(Over, TheTickThatEndsTheGameStillRunsItsLaterSteps)
{
    // The last point of pw goes when the ball drops onto the spikes, so the game ends during this
    // tick. sc is already above up, which makes a style step due in the same tick.
    pw = 1;
    sc = 150;
    up = 99;
    Put(5, 5, ccSpikes);
    Put(5, 6, ccWall);
    Ball(0, 5, 4);
    Calm(1);
    Tick();
    EXPECT_EQ(pw, 0);
    EXPECT_EQ(mo, moOver);
    EXPECT_EQ(upc, 1) << "the wall style still steps after the game-over texts";
    EXPECT_TRUE(Printed(7, 9, "Game Over"));
    EXPECT_TRUE(Printed(5, 0, "S-  1500 P- 0"));
}

}  // namespace
