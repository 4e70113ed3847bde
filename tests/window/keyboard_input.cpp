// The keyboard as a mouse: the arrows move a cell cursor drawn over the view, Space is the left
// button at it, and arrows with Space held drag; the rules get the mouse's own inputs. And a
// game in play pauses when the player turns away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <vector>

#include "core/seams.h"
#include "game/over.h"
#include "tests/support/game_scene.h"
#include "tests/window/window_peers.h"

namespace {

// At X server time `time` (0: none, as the program's own events have).
void Key(QWidget* to, Qt::Key key, bool press = true, bool repeat = false, unsigned long time = 0)
{
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier,
                key == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeat);
    e.setTimestamp(time);
    QApplication::sendEvent(to, &e);
}

// Where the window's keys arrive: the scroller of a large field, else the window.
QWidget* KeysTo()
{
    TFormWindow* w = Window(Form1);
    return w->scroller ? static_cast<QWidget*>(w->scroller) : w;
}

void Press(Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        Key(KeysTo(), key);
}

void Space(bool down) { Key(KeysTo(), Qt::Key_Space, down); }

// The cell the cursor is on.
int Col() { return Form1->PaintBox1->CursorX() / Cell; }
int Row() { return Form1->PaintBox1->CursorY() / Cell; }

// Every input that reaches the rules.
std::vector<TInput> applied;

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeForm(1);
        Form1->Timer1->SetEnabled(false);
        applied.clear();
        Seams.applyFault = [](const TInput& in) { applied.push_back(in); };
    }
};

TEST_F(Keyboard, SpaceStartsAGameTogglesTheCellAtTheCursorAndLeavesGameOver)
{
    EXPECT_FALSE(Form1->PaintBox1->CursorShown());
    Space(true);
    Space(false);
    EXPECT_EQ(mo, moPlay);
    EXPECT_TRUE(Form1->PaintBox1->CursorShown()) << "Space shows where it acts";
    Scene();
    Press(Qt::Key_Left, 100);
    Press(Qt::Key_Up, 100);
    EXPECT_EQ(Col(), 0) << "the cursor stays in the box, below the top row";
    EXPECT_EQ(Row(), 1);
    Press(Qt::Key_Right, 5);
    Press(Qt::Key_Down, 3);
    ASSERT_EQ(Col(), 5);
    ASSERT_EQ(Row(), 4);
    applied.clear();
    Space(true);
    EXPECT_EQ(At(5, 4), ccBrick);
    EXPECT_TRUE(Shows(Background(), 5, 4, BrickCellColumn, BrickCellRow));
    // The mouse's own input, at the middle pixel of the cell.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], TInput::Down(5 * Cell + Cell / 2, 4 * Cell + Cell / 2, pbLeft));
    Key(KeysTo(), Qt::Key_Space, false, true);
    Key(KeysTo(), Qt::Key_Space, true, true);
    EXPECT_EQ(At(5, 4), ccBrick) << "a held Space repeats";
    Space(false);
    Space(true);
    Space(false);
    EXPECT_EQ(At(5, 4), ccEmpty);
    Press(Qt::Key_Right, 200);
    Press(Qt::Key_Down, 200);
    EXPECT_EQ(Col(), WX - 1);
    EXPECT_EQ(Row(), WY - 1);

    mo = moOver;
    die = OverWait;
    Space(true);
    Space(false);
    EXPECT_EQ(mo, moTitle);
}

TEST_F(Keyboard, ArrowsWithSpaceHeldDragAsTheMouseDoes)
{
    mo = moPlay;
    Scene();
    Form1->PaintBox1->MoveCursor(0, 0);
    Press(Qt::Key_Left, 100);
    Press(Qt::Key_Up, 100);
    Press(Qt::Key_Right, 3);
    Press(Qt::Key_Down, 2);
    applied.clear();
    Space(true);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Left);
    Space(false);
    Press(Qt::Key_Down);
    EXPECT_EQ(At(3, 3), ccBrick);
    EXPECT_EQ(At(4, 3), ccEmpty) << "entered twice";
    EXPECT_EQ(At(5, 3), ccBrick);
    EXPECT_EQ(At(4, 4), ccEmpty) << "Space was up";
    const auto mid = [](int cell) { return cell * Cell + Cell / 2; };
    const std::vector<TInput> want = {TInput::Down(mid(3), mid(3), pbLeft), TInput::Move(mid(4), mid(3), true),
                                      TInput::Move(mid(5), mid(3), true), TInput::Move(mid(4), mid(3), true)};
    EXPECT_EQ(applied, want);
    // In pause the keys do what the mouse does: nothing.
    mo = moPause;
    Space(true);
    Space(false);
    EXPECT_EQ(At(4, 4), ccEmpty);
}

// The X server repeats a held key as a release and a press of the same time, which Qt may hand
// on as a real release and a real press when it reads the press too late: the press must not
// toggle the cell again, and the drag goes on. A press of a later time is a new one.
TEST_F(Keyboard, AReleaseAndAPressOfOneTimeAreARepeat)
{
    mo = moPlay;
    Scene();
    Press(Qt::Key_Left, 100);
    Press(Qt::Key_Up, 100);
    Press(Qt::Key_Right, 2);
    Press(Qt::Key_Down, 1);
    applied.clear();
    const auto space = [](bool down, unsigned long time) { Key(KeysTo(), Qt::Key_Space, down, false, time); };
    space(true, 1000);
    EXPECT_EQ(At(2, 2), ccBrick);
    for (unsigned long t = 1660; t < 1900; t += 40) {
        space(false, t);
        space(true, t);
    }
    EXPECT_EQ(At(2, 2), ccBrick) << "a repeat is no new press";
    Key(KeysTo(), Qt::Key_Right, true, false, 1950);
    EXPECT_EQ(At(3, 2), ccBrick) << "Space is still held: a drag";
    space(false, 2000);
    Key(KeysTo(), Qt::Key_Right, true, false, 2050);
    EXPECT_EQ(At(4, 2), ccEmpty) << "Space is up";
    space(true, 2100);
    EXPECT_EQ(At(4, 2), ccBrick) << "a new press";
    space(false, 2150);
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_EQ(applied[1], TInput::Move(3 * Cell + Cell / 2, 2 * Cell + Cell / 2, true));
}

// Space pressed, and the focus goes to another window, which gets the release: back in the main
// window the arrows do not drag, and the first press acts.
TEST_F(Keyboard, TheFocusGoneReleasesSpace)
{
    mo = moPlay;
    Scene();
    Form1->PaintBox1->MoveCursor(0, 0);
    const int x = Col(), y = Row();
    Key(KeysTo(), Qt::Key_Space, true, false, 100);
    EXPECT_EQ(At(x, y), ccBrick);
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(Window(Form1), &away);
    EXPECT_FALSE(Form1->PaintBox1->KeyHeld(vkSpace));
    Key(KeysTo(), Qt::Key_Right, true, false, 300);
    EXPECT_EQ(At(x + 1, y), ccEmpty) << "no drag";
    Key(KeysTo(), Qt::Key_Left, true, false, 400);
    Key(KeysTo(), Qt::Key_Space, true, false, 500);
    EXPECT_EQ(At(x, y), ccEmpty) << "the first press after acts";
}

// The cursor's frame hides while a text of the game stands on its cell ("Game Over" in the middle
// of the field), and shows again once that phase is over or the cursor moves off the text.
TEST_F(Keyboard, TheCursorHidesUnderATextOfTheGame)
{
    Form1->PaintBox1->MoveCursor(0, 0);
    ASSERT_TRUE(Form1->PaintBox1->CursorShown());
    const int x = Col() * Cell, y = Row() * Cell;
    const TRect text[] = {Rect(x - 2 * Cell, y + 4, x + 3 * Cell, y + 20)};
    Form1->PaintBox1->ShowTexts(1 + moOver, text);
    EXPECT_FALSE(Form1->PaintBox1->CursorShown()) << "under Game Over";
    Form1->PaintBox1->ShowTexts(1 + moOver, {});
    EXPECT_FALSE(Form1->PaintBox1->CursorShown()) << "the text stands while its phase lasts";
    Press(Qt::Key_Down);
    EXPECT_TRUE(Form1->PaintBox1->CursorShown()) << "off the text";
    Press(Qt::Key_Up);
    EXPECT_FALSE(Form1->PaintBox1->CursorShown());
    Form1->PaintBox1->ShowTexts(0, {});
    EXPECT_TRUE(Form1->PaintBox1->CursorShown()) << "the phase is over";

    // A real game over, the cursor in the middle of the field, where "Game Over" is written.
    mo = moPlay;
    Form1->PaintBox1->MoveCursor(0, 0);
    pw = 1;
    for (int k = 0; mo != moOver && k < 100'000; ++k)
        Form1->Timer1->OnTimer(Form1->Timer1);
    ASSERT_EQ(mo, moOver);
    for (int k = 0; k < 40; ++k)
        Form1->Timer1->OnTimer(Form1->Timer1);
    EXPECT_FALSE(Form1->PaintBox1->CursorShown()) << "in the middle of Game Over";
}

// F1, O, P and Esc are the menu's; other keys reach nothing.
TEST_F(Keyboard, OtherKeysAreLeftAlone)
{
    mo = moPlay;
    Scene();
    applied.clear();
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Return, Qt::Key_Tab})
        Press(k);
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(Form1->PaintBox1->CursorShown());
}

TEST_F(Keyboard, ThePointerMovingHidesTheCursorAndTakesItToItsCell)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    QWidget* view = Widget(Form1->PaintBox1);
    Press(Qt::Key_Right);
    ASSERT_TRUE(Form1->PaintBox1->CursorShown());
    QTest::mouseMove(view, QPoint(3 * Cell + 5, 7 * Cell + 5));
    QTest::mouseMove(view, QPoint(3 * Cell + 9, 7 * Cell + 9));
    EXPECT_FALSE(Form1->PaintBox1->CursorShown());
    Press(Qt::Key_Right);
    EXPECT_TRUE(Form1->PaintBox1->CursorShown());
    EXPECT_EQ(Col(), 4);
    EXPECT_EQ(Row(), 7);
}

// Larger than the window: the view follows the cursor; Page Down and Home still scroll.
TEST_F(Keyboard, AViewLargerThanTheWindowFollowsTheCursor)
{
    MakeForm(1, {0, 100, 200, 150, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    TScroller* s = Window(Form1)->scroller;
    ASSERT_NE(s, nullptr);
    QWidget* view = Widget(Form1->PaintBox1);
    const auto seen = [view] {
        const QRect cell(Form1->PaintBox1->CursorX() - Cell / 2, Form1->PaintBox1->CursorY() - Cell / 2, Cell, Cell);
        // The rule under the strip over the top may cover two pixels of the row below it.
        return InSight(view).adjusted(0, -2, 0, 0).contains(cell);
    };
    for (auto [key, times] : {std::pair{Qt::Key_Right, 150}, {Qt::Key_Down, 120}, {Qt::Key_Left, 199},
                              {Qt::Key_Up, 149}}) {
        for (int i = 0; i < times; ++i) {
            Press(key);
            ASSERT_TRUE(seen()) << "after " << i + 1 << " of key " << key << " at " << Col() << ", " << Row();
        }
    }
    EXPECT_EQ(Col(), 0);
    EXPECT_EQ(Row(), 1);
    Press(Qt::Key_PageDown);
    EXPECT_GT(s->verticalScrollBar()->value(), 0);
    Press(Qt::Key_End);
    EXPECT_EQ(s->verticalScrollBar()->value(), s->verticalScrollBar()->maximum());
    Press(Qt::Key_Home);
    EXPECT_EQ(s->verticalScrollBar()->value(), 0);
}

// Only a game in play pauses, as P would; the mark shows it.
TEST_F(Keyboard, TurningAwayPausesAGameInPlayOnly)
{
    for (TGameMode m : {moTitle, moPlay, moOver, moPause}) {
        mo = m;
        Form1->Pause1->SetChecked(false);
        pausemark = false;
        Form1->OnDeactivate(Form1);
        EXPECT_EQ(mo, m == moPlay ? moPause : m);
        EXPECT_EQ(Form1->Pause1->Checked(), m == moPlay);
    }
}

TEST_F(Keyboard, MinimisingPausesTheGame)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    mo = moPlay;
    Window(Form1)->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([] { return mo == moPause; }, 2000));
    EXPECT_TRUE(Form1->Pause1->Checked());
}

}  // namespace
