// The score and the power a ball wins or loses; items add theirs where they act (game/items.cpp).
#include "game/score.h"

#include "core/state.h"
#include "game/banner.h"

void Reward(TBallKind kind)
{
    if (kind == bkBird) {
        PostBanner("SC+100 PW+3!");
        sc += 10;
        pw += 3;
    } else if (kind == bkBlue) {
        PostBanner("SC+300!");
        sc += 30;
    } else {
        sc += 1;
    }
}

void Drain()
{
    if (pw > 0)
        --pw;
}
