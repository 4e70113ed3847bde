// The random item of a play tick.
#include <gtest/gtest.h>

#include "core/random.h"
#include "tests/support/game_scene.h"

namespace {

class Score : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGame(1);
        Scene();
    }
};

TEST_F(Score, RandomItemComesWithOneChanceInForty)
{
    // Seeds whose first draw gives 0 and 1 modulo 40; the digger's draw follows.
    unsigned hit = 0, miss = 0;
    for (unsigned s = 1; !hit || !miss; ++s) {
        Srand(s);
        const int r = Rand() % 40;
        if (r == 0 && !hit)
            hit = s;
        if (r == 1 && !miss)
            miss = s;
    }
    Srand(miss);
    Tick();
    for (int i = 0; i < WX * WY; ++i)
        ASSERT_TRUE(g1[i] == ccEmpty || g1[i] == ccWall);

    Srand(hit);
    Rand();
    const int col = 1 + Rand() % (WX - 2);
    const int row = 2 + Rand() % (WY - 4);
    const TCellCode item = ItemTable[Rand() % 7];
    Srand(hit);
    Tick();
    EXPECT_EQ(At(col, row), item);
    EXPECT_TRUE(Shows(Background(), col, row, item, 1));
    EXPECT_TRUE(Black(Frame(), col, row)) << "it shows from the next tick on";
}

}  // namespace
