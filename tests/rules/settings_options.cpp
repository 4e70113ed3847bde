// What the options dialog's answer does to the settings and the timer, with a made-up dialog:
// no window and no Qt.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/seams.h"
#include "platform/memory.h"
#include "core/pref_fields.h"
#include "session/input.h"
#include "settings/field_fits.h"
#include "settings/options.h"
#include "settings/prefs.h"
#include "tests/support/rules_fixture.h"

namespace {

// The window's question, made up: it shows the stored values, and OK's answer becomes the
// Options input. What the rules tell the player is kept with the settings as they were then.
struct Question {
    bool ok = true;
    TOptionValues answer{};
    std::vector<TOptionValues> shown;
    std::vector<std::string> told;
    std::vector<Prefs> storedWhenTold;

    void Ask()
    {
        shown.push_back({pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]});
        if (!ok)
            return;
        TellPlayer = [this](const std::string& text) {
            told.push_back(text);
            storedWhenTold.push_back(PrefsNow());
        };
        Apply(TInput::Options(answer));
        TellPlayer = {};
    }
};

bool Same(const TOptionValues& a, const TOptionValues& b)
{
    return a.wait == b.wait && a.sizeX == b.sizeX && a.sizeY == b.sizeY && a.tutu == b.tutu;
}

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGame(1, {7, 100, 24, 20, 5});
        TestTimer.interval = -1;  // what the rule sets shows
    }
};

}  // namespace

// The ranges the dialog offers and the store keeps to, as the player knows them.
TEST(OptionLimits, AreThePlayersRanges)
{
    const struct {
        TPrefField field;
        std::int32_t lo, hi;
    } cases[] = {{prInterval, 1, 1000},
                 {prWidth, 16, 1000},
                 {prHeight, 16, 1000},
                 {prTubes, 1, 100},
                 {prHighScore, INT32_MIN, INT32_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(LimitOf(c.field).lo, c.lo);
        EXPECT_EQ(LimitOf(c.field).hi, c.hi);
    }
}

// OK stores every field, clamped to its range whatever the dialog answered; the interval takes
// effect at once, the size at the next start, after a message; the running field keeps its size.
TEST_F(Options, OkStoresEachValueAndTheIntervalTakesEffect)
{
    const struct {
        TOptionValues answer;
        Prefs stored;
        int interval;
        std::vector<std::string> told;
    } cases[] = {
        {{100, 24, 20, 5}, {7, 100, 24, 20, 5}, 100, {}},
        {{250, 24, 20, 9}, {7, 250, 24, 20, 9}, 250, {}},
        {{1, 24, 20, 1}, {7, 1, 24, 20, 1}, 1, {}},
        {{1000, 24, 20, 100}, {7, 1000, 24, 20, 100}, 1000, {}},
        {{1, 24, 20, 0}, {7, 1, 24, 20, 1}, 1, {}},
        {{5000, 24, 20, 101}, {7, 1000, 24, 20, 100}, 1000, {}},
        {{-4, 24, 20, -1}, {7, 1, 24, 20, 1}, 1, {}},
        {{0, 15, 1001, 5}, {7, 1, 16, 1000, 5}, 1, {"Please restart to change size."}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MIN}, {7, 1, 16, 1000, 1}, 1, {"Please restart to change size."}},
        {{INT_MAX, INT_MAX, 20, INT_MAX}, {7, 1000, 1000, 20, 100}, 1000, {"Please restart to change size."}},
        {{100, 16, 20, 5}, {7, 100, 16, 20, 5}, 100, {"Please restart to change size."}},
        {{100, 24, 3, 5}, {7, 100, 24, 16, 5}, 100, {"Please restart to change size."}},
        {{100, 30, 20, 5}, {7, 100, 30, 20, 5}, 100, {"Please restart to change size."}},
        {{100, 24, 16, 5}, {7, 100, 24, 16, 5}, 100, {"Please restart to change size."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer.wait << " " << c.answer.sizeX << " " << c.answer.sizeY << " "
                                        << c.answer.tutu);
        MakeGame(1, {7, 100, 24, 20, 5});
        Question q;
        q.answer = c.answer;
        q.Ask();
        ASSERT_EQ(q.shown.size(), 1u);
        EXPECT_TRUE(Same(q.shown[0], TOptionValues{100, 24, 20, 5})) << "the dialog shows the stored values";
        EXPECT_EQ(PrefsNow(), c.stored);
        EXPECT_EQ(TestTimer.interval, c.interval);
        EXPECT_EQ(q.told, c.told);
        EXPECT_EQ(WX, 24);
        EXPECT_EQ(WY, 20);
        for (const Prefs& p : q.storedWhenTold)
            EXPECT_EQ(p, c.stored) << "every value is stored before the player is told";
    }
}

// The size is compared with the one stored for the next start, not the running one: each
// change of the stored size says so once, and going back to the running size is a change too.
TEST_F(Options, TheSizeMessageFollowsTheStoredSize)
{
    Question q;
    q.answer = {100, 30, 20, 5};
    q.Ask();
    q.Ask();  // the same again: already stored
    q.answer = {100, 24, 20, 5};
    q.Ask();  // back to the running size
    EXPECT_EQ(q.told, (std::vector<std::string>{"Please restart to change size.", "Please restart to change size."}));
    ASSERT_EQ(q.shown.size(), 3u);
    EXPECT_EQ(q.shown[1].sizeX, 30) << "the second dialog shows the stored size, not the running one";
    EXPECT_EQ(PrefsNow(), (Prefs{7, 100, 24, 20, 5}));
}

// Values outside the ranges reach the dialog as stored (it shows them clamped); a cancelled
// dialog gives no input, so nothing changes.
TEST_F(Options, CancelChangesNothing)
{
    MakeGame(1, {-3, 0, 5000, -7, 500});
    TestTimer.interval = -1;
    Question q;
    q.ok = false;
    q.Ask();
    ASSERT_EQ(q.shown.size(), 1u);
    EXPECT_TRUE(Same(q.shown[0], TOptionValues{0, 5000, -7, 500}));
    EXPECT_EQ(PrefsNow(), (Prefs{-3, 0, 5000, -7, 500}));
    EXPECT_EQ(TestTimer.interval, -1);
    EXPECT_TRUE(q.told.empty());
}

// A size whose pictures would not fit is refused with the figures, and the other fields still
// count; the memory the running field holds counts as free.
TEST_F(Options, ASizeThatDoesNotFitIsRefusedWithItsFigures)
{
    static std::uint64_t available;
    available = FieldMemory(40, 40) - FieldMemory(24, 20) - 1;
    Seams.memoryFacts = [] {
        TMemoryFacts f;
        f.available = available;
        return f;
    };
    Question q;
    q.answer = {300, 40, 40, 2};
    q.Ask();
    const std::uint64_t left = available + FieldMemory(24, 20);
    EXPECT_EQ(q.told, (std::vector<std::string>{NoRoomMessage(40, 40, FieldMemory(40, 40), left) +
                                                " The size is not changed."}));
    EXPECT_EQ(PrefsNow(), (Prefs{7, 300, 24, 20, 2}));
    EXPECT_EQ(TestTimer.interval, 300);
    EXPECT_EQ(q.storedWhenTold, (std::vector<Prefs>{{7, 300, 24, 20, 2}})) << "the other fields are taken first";

    q.answer = {300, 40, 39, 2};  // just fits
    q.Ask();
    EXPECT_EQ(q.told.back(), "Please restart to change size.");
    EXPECT_EQ(PrefsNow(), (Prefs{7, 300, 40, 39, 2}));
}
