// The demo's table of handlers against the window's: a handler without a row would go
// unrecorded, or stay live while a recording plays, without a word.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/form1.h"
#include "demo/rules.h"

TEST(DemoRules, EveryHandlerOfTheWindowHasExactlyOneRowAndEveryRowAHandler)
{
    std::set<std::string> handlers, rows;
    for (const auto& h : Form1Handlers)
        handlers.insert(h.Name);
    for (const TDemoRule& r : DemoRules) {
        EXPECT_TRUE(rows.insert(r.handler).second) << r.handler << " has two rows";
        EXPECT_EQ(&DemoRule(r.handler), &r) << r.handler;
    }
    EXPECT_EQ(rows, handlers);
    EXPECT_THROW(DemoRule("Timer2Timer"), std::logic_error);
}

// Each command of a script has the one handler that records it, and only the timer plays.
TEST(DemoRules, EachCommandIsRecordedByOneHandlerAndOnlyTheTimerPlays)
{
    std::set<TRecordAs> recorded;
    int plays = 0;
    for (const TDemoRule& r : DemoRules) {
        if (r.record != TRecordAs::Nothing) {
            EXPECT_TRUE(recorded.insert(r.record).second) << r.handler;
        }
        plays += r.play == TPlayAs::Plays;
    }
    EXPECT_EQ(recorded.size(), 7u);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(DemoRule("Timer1Timer").play, TPlayAs::Plays);
}
