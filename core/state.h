// The whole game state: plain globals used by name, fixed-size tables, no owner.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/pref_fields.h"

constexpr int BallSlots = 512;
constexpr int TubeSlots = 8;
constexpr int DiggerSlots = 16;
constexpr int Cell = 24;  // pixels per cell, across and down

// Cell codes of the map; a code of 16 or more is solid.
enum TCellCode : std::int8_t {
    ccEmpty = 0,
    ccSpikes = 1,
    ccTube = 2,
    ccApple = 3,
    ccDiamond = 4,
    ccHeart = 5,
    ccCapsule = 6,
    ccEgg = 7,
    ccStar = 8,
    ccBrick = 16,
    ccWall = 17,
    ccArmour = 18,
};
constexpr bool IsSolid(int code) { return code >= 16; }

enum TBallKind : std::int8_t { bkNone = 0, bkGrey = 1, bkRed = 2, bkBlue = 3, bkBird = 4 };
enum TGameMode : std::uint8_t { moTitle = 0, moPlay = 1, moOver = 2, moPause = 3 };
enum THeading : std::int32_t { hdUp = 0, hdRight = 1, hdDown = 2, hdLeft = 3 };

// The playfield sizes start-up allows, in cells: the dialog's range, and what a settings file
// is clamped to. Much of the game divides by WX - 2, WY - 4 or WY - 2.
constexpr int MinFieldSize = LimitOf(prWidth).lo;
constexpr int MaxFieldSize = LimitOf(prWidth).hi;
static_assert(LimitOf(prHeight).lo == MinFieldSize && LimitOf(prHeight).hi == MaxFieldSize);
static_assert(MinFieldSize - 4 > 0);

// Geometry, fixed at start-up.
extern std::int32_t WX;   // playfield width in cells
extern std::int32_t WY;   // playfield height in cells
extern std::int32_t SCX;  // 24 * WX, pixel width of view, frame and background
extern std::int32_t SCY;  // 24 * WY, their pixel height

// Cell map, WX * WY codes row by row; allocated once at start-up by AllocateMap, which owns it.
extern TCellCode* g1;

// Balls.
extern TBallKind t[BallSlots];    // kind; bkNone marks a free slot
extern std::int32_t tx[BallSlots];  // pixel x of the ball's cell
extern std::int32_t ty[BallSlots];  // pixel y
extern std::int32_t th[BallSlots];  // horizontal direction, -1 or +1

// Tubes.
extern std::uint8_t ii[TubeSlots];  // balls still to take; 0 marks a free slot
extern std::int32_t ix[TubeSlots];  // pixel x of the tube's cell
extern std::int32_t iy[TubeSlots];  // pixel y
extern std::int32_t ik;             // live tubes

// Diggers.
extern std::uint8_t d[DiggerSlots];   // kind 1..4; 0 marks a free slot
extern std::int32_t dx[DiggerSlots];  // pixel x of the digger's cell
extern std::int32_t dy[DiggerSlots];  // pixel y
extern std::int32_t dh[DiggerSlots];  // heading, a THeading
extern std::int32_t dl[DiggerSlots];  // ticks spent against the current brick

// Counters.
extern std::int32_t sc;     // score in units; shown with a 0 appended
extern std::int32_t pw;     // power; the game ends at 0
extern std::int32_t tl;     // spawn cadence: ticks since the last title or play spawn
extern std::int32_t macht;  // burst ticks left
extern std::int32_t lv;     // tubes placed in this game: the difficulty
extern std::int32_t up;     // score to pass for the next wall style
extern std::int32_t upc;    // current wall style 0..15
extern std::int32_t die;    // game-over wait, counts to OverWait (game/over.h)
extern char mes[32];        // banner text
extern std::uint8_t me;     // banner ticks left
extern std::int32_t sxx;    // last cell the pointer edit accepted, pixel x
extern std::int32_t syy;    // and pixel y

// Mode.
extern TGameMode mo;
extern bool pausemark;  // Pause1's check mark; Reset leaves it, so a game may start with it set

// Settings record, one TPrefField each: high score, interval ms, width, height, tubes per
// placement round.
extern std::int32_t pref[PrefCount];
extern std::string fi_ini;  // settings file path
extern std::string SettingsFolder;  // made before the save when missing; empty when the file lies beside the program
extern std::string SettingsDefaults;  // read instead of fi_ini while that does not exist; empty: none
extern std::uint32_t prefSet;  // bit i: this run's options dialog stored a new pref[i]

extern std::uint8_t intim;  // set while a tick runs

// Random generator: the words of its additive feedback and where it stands in them
// (core/random.cpp). State like the rest, so a snapshot puts the draws to come back too.
constexpr int RandWords = 31;
struct TRandom {
    std::uint32_t r[RandWords];
    std::int32_t front;
    std::int32_t rear;
};
extern TRandom rnd;

// The lowest free slot of a table (its key 0), or -1 when every slot is taken.
template <class K, std::size_t N>
int FreeSlot(const K (&key)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (key[i] == K{})
            return static_cast<int>(i);
    return -1;
}

// Gives g1 room for WX * WY cells, the old map freed; the cells are not cleared. Throws
// std::bad_alloc.
void AllocateMap();
// Frees the map; g1 becomes null.
void FreeMap();

// Random items, equal odds.
inline constexpr TCellCode ItemTable[] = {ccSpikes, ccApple, ccDiamond, ccHeart, ccCapsule, ccEgg, ccStar};
// Inner cells of a new map below row 2, equal odds.
inline constexpr TCellCode FillTable[] = {ccEmpty,  ccEmpty, ccEmpty, ccBrick, ccBrick,
                                          ccSpikes, ccBrick, ccEmpty, ccBrick};
