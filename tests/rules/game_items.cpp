// The random item of a play tick.
#include <gtest/gtest.h>

#include "core/random.h"
#include "tests/support/game_scene.h"

namespace {

using Items = QuietScene;

TEST_F(Items, RandomItemComesWithOneChanceInForty)
{
    // The first seeds whose first draw is 0 and 1 modulo 40: seed 12 (1687063760) and seed 96
    // (829939201); the digger's draw follows. Seed 12 then draws the cell, 945274514 % 22 = 8:
    // column 9, 247215794 % 16 = 2: row 4, and the item, 1768547008 % 7 = 4: the capsule.
    const unsigned hit = 12, miss = 96;
    const int col = 9, row = 4;
    const TCellCode item = ccCapsule;
    Srand(miss);
    Tick();
    for (int i = 0; i < WX * WY; ++i)
        ASSERT_TRUE(g1[i] == ccEmpty || g1[i] == ccWall);

    Srand(hit);
    Tick();
    EXPECT_EQ(At(col, row), item);
    EXPECT_TRUE(Shows(Background(), col, row, item, 1));
    EXPECT_TRUE(Black(Frame(), col, row)) << "it shows from the next tick on";
}

}  // namespace
