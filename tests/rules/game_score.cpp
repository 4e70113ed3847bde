// The score line a play tick writes.
#include <gtest/gtest.h>

#include "tests/support/game_scene.h"

namespace {

using Score = QuietScene;

TEST_F(Score, ScoreLineShowsTheValuesAfterThisTicksBalls)
{
    sc = 12345;
    pw = 7;
    Put(5, 5, ccDiamond);
    Put(5, 6, ccWall);
    Ball(0, 5, 4);
    Calm(1);
    Tick();
    EXPECT_TRUE(Printed(5, 0, "S-123500 P- 7"));
}

}  // namespace
