// The game's generator draws glibc's rand() sequence, whatever C library it runs on.
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

struct Draws {
    unsigned seed;
    int first[4];
};

// Written down from glibc's rand() after srand(seed).
const Draws Known[] = {
    {1, {1804289383, 846930886, 1681692777, 1714636915}},
    {0, {1804289383, 846930886, 1681692777, 1714636915}},  // 0 seeds as 1
    {2, {1505335290, 1738766719, 190686788, 260874575}},
    {42, {71876166, 708592740, 1483128881, 907283241}},
    {2147483648u, {1336741213, 1210407648, 1447044896, 337392383}},
    {4294967295u, {254925627, 1205188300, 366127624, 1401405153}},
};

TEST(Random, DrawsGlibcSequenceForEachSeed)
{
    for (const Draws& d : Known) {
        Srand(d.seed);
        for (int want : d.first)
            EXPECT_EQ(Rand(), want) << "seed " << d.seed;
    }
}

TEST(Random, ReseedingStartsTheSequenceAgain)
{
    Srand(12345);
    int drawn[400];
    for (int& x : drawn)
        x = Rand();
    EXPECT_EQ(drawn[0], 383100999);
    Srand(12345);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(Rand(), drawn[i]) << "draw " << i;
}

}  // namespace
