/*
 * Holds the game's shared tables and counters, which the passes change in place.
 */
#include "game/state.h"

std::int32_t WX, WY, SCX, SCY;
// Cells lie row by row, at column + row * WX.
TCellCode* g1;

TBallKind t[BallSlots];
std::int32_t tx[BallSlots], ty[BallSlots], th[BallSlots];

std::uint8_t ii[TubeSlots];
std::int32_t ix[TubeSlots], iy[TubeSlots];
std::int32_t ik;

std::uint8_t d[DiggerSlots];
std::int32_t dx[DiggerSlots], dy[DiggerSlots], dh[DiggerSlots], dl[DiggerSlots];

std::int32_t sc, pw, tl, macht, lv, up, upc, die;
char mes[32];
std::uint8_t me;
std::int32_t sxx, syy;

TGameMode mo;

std::int32_t pref[PrefCount];
std::string fi_ini;

std::uint8_t intim;

const TCellCode ItemTable[7] = {ccSpikes, ccApple, ccDiamond, ccHeart, ccCapsule, ccEgg, ccStar};
// Repeats set the odds: of nine entries, four are empty, four brick, one spikes.
const TCellCode FillTable[9] = {ccEmpty, ccEmpty, ccEmpty, ccBrick, ccBrick, ccSpikes, ccBrick, ccEmpty, ccBrick};
