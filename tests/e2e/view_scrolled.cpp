// A playfield larger than the screen (60 x 40 cells, 1440 x 960 pixels, on 800 x 600): the
// window fits the screen and the view scrolls inside it. Real X input throughout: the wheel
// down, Shift and the wheel across, a click on the cell under the pointer, the game's keys; the
// texts of game over in sight together; marks toward the tubes out of sight, and the strip over
// the view only while the view does not show the score line itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>

#include "core/state.h"
#include "tests/support/xdo.h"
#include "tests/window/window_peers.h"

namespace {

QPoint Global(QWidget* w, QPoint p = {}) { return w->mapToGlobal(p); }

void MoveTo(QPoint p) { Xdo("mousemove --sync " + std::to_string(p.x()) + " " + std::to_string(p.y())); }

// Pixels of the screen where the view shows (less the strip over its top; within a part of the
// view, when given) that differ from the frame there, and the rectangle of the view that holds
// them.
struct TDiff {
    int n = -1;
    QRect box;
};

TDiff Diff(const QRect& within = {})
{
    QWidget* view = Widget(Form1->PaintBox1);
    const QRect r = within.isNull() ? InSight(view) : InSight(view) & within;
    const QPoint at = view->mapToGlobal(r.topLeft());
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, at.x(), at.y(), r.width(), r.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    if (screen.size() != r.size() || r.isEmpty())
        return {};
    TCanvas* frame = Form1->Image1->Canvas();
    TDiff d;
    d.n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if ((screen.pixel(x, y) & 0xFFFFFFu) != (frame->Pixel(r.x() + x, r.y() + y) & 0xFFFFFFu)) {
                ++d.n;
                d.box |= QRect(r.x() + x, r.y() + y, 1, 1);
            }
    return d;
}

int Differences() { return Diff().n; }

void Play(int ms)
{
    Form1->Timer1->SetEnabled(true);
    QTest::qWait(ms);
    Form1->Timer1->SetEnabled(false);
    QTest::qWait(300);
}

TEST(ViewScrolled, TheWindowFitsAndAClickAtTheFarCornerTogglesTheCellUnderThePointer)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 60, 40, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    TFormWindow* w = Window(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(300);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(w->frameGeometry())) << "window " << w->frameGeometry().width() << "x"
                                                   << w->frameGeometry().height();
    ASSERT_NE(w->scroller, nullptr);
    QWidget* port = w->scroller->viewport();
    QScrollBar* down = w->scroller->verticalScrollBar();
    QScrollBar* across = w->scroller->horizontalScrollBar();
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(Form1->ClientWidth(), 1440) << "the client area keeps the playfield's size";
    Play(300);
    EXPECT_EQ(Differences(), 0) << "title screen, top-left";

    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    ASSERT_EQ(mo, moPlay);
    // The title screen brought the view to its texts; the game takes it back to the top-left.
    Play(300);

    // The wheel scrolls down, Shift and the wheel across; both to their ends.
    MoveTo(Global(port, port->rect().center()));
    Xdo("click --repeat 40 --delay 5 5");
    EXPECT_EQ(down->value(), down->maximum());
    EXPECT_EQ(across->value(), 0);
    Xdo("keydown shift click --repeat 40 --delay 5 5 keyup shift");
    EXPECT_EQ(across->value(), across->maximum());
    ASSERT_GT(across->maximum(), 0);

    // At the far corner the viewport's bottom-right shows the client area's bottom-right; the
    // view starts 8 pixels into the client area. 30 pixels in from the corner lies the cell
    // one in from the last column and the last row but one.
    const QPoint inPort(port->width() - 30, port->height() - 30);
    const int viewX = SCX - (port->width() - inPort.x()) - 8, viewY = SCY - (port->height() - inPort.y());
    const int col = viewX / Cell, row = viewY / Cell;
    ASSERT_EQ(col, WX - 2);
    ASSERT_EQ(row, WY - 2);
    TCellCode& cell = g1[row * WX + col];
    cell = ccEmpty;
    MoveTo(Global(port, inPort));
    Xdo("click 1");
    EXPECT_EQ(cell, ccBrick) << "the click toggles the cell under the pointer";
    Xdo("click 1");
    EXPECT_EQ(cell, ccEmpty);

    Play(500);
    // Away from the edges, where the tubes out of sight have their marks.
    EXPECT_EQ(Diff(InSight(Widget(Form1->PaintBox1)).adjusted(32, 32, -32, -32)).n, 0)
        << "in play, scrolled to the far corner";

    // The game's keys reach the game, also with the scroller holding the focus.
    Xdo("key p");
    EXPECT_EQ(mo, moPause) << "P";
    Xdo("key p");
    EXPECT_EQ(mo, moPlay);
    Xdo("key Home");
    EXPECT_EQ(down->value(), 0) << "Home goes to the top";
    EXPECT_EQ(across->value(), across->maximum());
    Xdo("key F1");
    EXPECT_EQ(mo, moTitle) << "F1";
    Form1->Hide();
}

// A text as the rules write it: n characters from cell (x, y).
QRect Text(int x, int y, int n) { return QRect(Cell * x, Cell * y, Cell * n, Cell); }

// The view on screen, less what the strip covers, in the view's pixels.
QRect Seen() { return InSight(Widget(Form1->PaintBox1)); }

// Game over's two texts fit in the view together: "Click" coming up keeps "Game Over" in sight.
// The field is as high as makes the view, brought to "Click" alone, lose "Game Over".
TEST(ViewScrolled, GameOverStaysInSightWhenClickComesUp)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 60, 40, 5});
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    ASSERT_NE(Window(Form1)->scroller, nullptr);
    // Less the strip over the view's top, which game over shows.
    const int h = Window(Form1)->scroller->viewport()->height() - TTopRow::Height;
    Form1->Hide();
    ResetWorld();
    // From "Game Over" (row WY / 2 - 1) to "Click" (row WY - 3) the texts take 12 WY - 24 pixels
    // down, at most h; at the bottom of the field a view of h shows "Click" but not "Game Over".
    const int wy = 2 * ((h + Cell) / Cell);
    ASSERT_LE(12 * wy - 24, h);
    ASSERT_LT(h, 12 * wy + 24);

    MakeForm(3, {0, 100, 60, wy, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    Play(300);
    pw = 0;
    Play(300);
    ASSERT_EQ(mo, moOver);
    const QRect over = Text((WX - 9) / 2, WY / 2 - 1, 9), click = Text((WX - 5) / 2, WY - 3, 5);
    EXPECT_TRUE(Seen().contains(over)) << "Game Over";
    die = 31;
    Play(300);
    EXPECT_TRUE(Seen().contains(click)) << "Click";
    EXPECT_TRUE(Seen().contains(over)) << "Game Over, with Click; " << wy << " rows, a view " << h << " high";
    Form1->Hide();
}

// Puts the live tubes in the tube table: each at the cell whose pixel corner is given.
void Tubes(std::initializer_list<QPoint> at)
{
    std::fill(std::begin(ii), std::end(ii), 0);
    int j = 0;
    for (QPoint p : at) {
        ii[j] = 10;
        ix[j] = p.x() / Cell * Cell;
        iy[j] = p.y() / Cell * Cell;
        ++j;
    }
    ik = j;
    Form1->Timer1Timer(Form1->Timer1);
    QTest::qWait(300);
}

// A tube out of sight has a mark at the edge of the view in its direction, on the screen and not
// in the picture; a tube in sight has none. The marks follow the view as it scrolls and the tubes
// as they come and go.
TEST(ViewScrolled, TubesOutOfSightAreMarkedAtTheEdgeTowardThem)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 200, 200, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    TFormWindow* w = Window(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    ASSERT_EQ(mo, moPlay);
    QWidget* view = Widget(Form1->PaintBox1);
    QScrollBar* across = w->scroller->horizontalScrollBar();
    QScrollBar* down = w->scroller->verticalScrollBar();
    across->setValue(2400);
    down->setValue(2400);
    QTest::qWait(300);
    const QRect shown = InSight(view);
    const QPoint middle = shown.center();
    // Within a mark's reach of the given edge, around the line from the middle to the tube.
    const auto near = [](const QRect& box, const QRect& band) { return band.contains(box); };

    Tubes({middle, middle + QPoint(1500, 0)});
    TDiff d = Diff();
    EXPECT_GT(d.n, 0) << "no mark for the tube to the right";
    EXPECT_TRUE(near(d.box, QRect(shown.right() - 30, middle.y() - 16, 31, 33)))
        << "the mark lies at " << d.box.x() << "," << d.box.y() << " " << d.box.width() << "x" << d.box.height()
        << "; the view shows " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    Tubes({middle, middle + QPoint(0, 1500)});
    d = Diff();
    EXPECT_GT(d.n, 0) << "no mark for the tube below";
    EXPECT_TRUE(near(d.box, QRect(middle.x() - 16, shown.bottom() - 30, 33, 31))) << "below";
    Tubes({middle - QPoint(2000, 2000)});
    d = Diff();
    EXPECT_TRUE(near(d.box, QRect(shown.topLeft(), QSize(shown.width() / 2, shown.height() / 2)))) << "up and left";

    // Scrolled to it, the tube is in sight and has no mark; the one left behind gets one.
    Tubes({middle, middle + QPoint(1500, 0)});
    across->setValue(across->value() + 1500);
    QTest::qWait(300);
    d = Diff();
    const QRect now = InSight(view);
    EXPECT_GT(d.n, 0) << "no mark for the tube left behind";
    EXPECT_TRUE(near(d.box, QRect(now.left(), now.center().y() - 16, 31, 33))) << "at the left edge";
    // Gone, the tube left behind takes its mark with it; the picture never had one.
    Tubes({middle + QPoint(1500, 0)});
    EXPECT_EQ(Differences(), 0) << "a tube in sight only";
    Form1->Hide();
}

// At the top of a field wider than the window, the strip would only repeat the top row the view
// shows below it: it hides there, and shows once the top row is out of sight.
TEST(ViewScrolled, TheStripHidesWhileTheViewShowsTheTopRowItself)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 36, 50, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    TFormWindow* w = Window(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_NE(w->strip, nullptr);
    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    Play(300);
    QScrollBar* down = w->scroller->verticalScrollBar();
    QScrollBar* across = w->scroller->horizontalScrollBar();
    const QSize window = w->size();
    ASSERT_EQ(down->value(), 0);
    EXPECT_FALSE(w->strip->isVisible()) << "the score line twice";
    EXPECT_EQ(Diff(QRect(0, 0, SCX, 2 * Cell)).n, 0) << "the view's own top row";
    down->setValue(Cell);
    QTest::qWait(200);
    EXPECT_TRUE(w->strip->isVisible()) << "the top row out of sight, and no strip";
    EXPECT_EQ(w->size(), window) << "the strip lies over the view";
    down->setValue(0);
    QTest::qWait(200);
    EXPECT_FALSE(w->strip->isVisible());
    // Across, as long as the view holds the middle of the row, where the score line is.
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    QTest::qWait(200);
    EXPECT_FALSE(w->strip->isVisible()) << "the middle of the row in sight";
    Form1->Hide();
}

// At 100 x 80 on the title screen, a page down: the strip shows over the view's top, and a left
// press on it starts a game, as a press anywhere on the view does.
TEST(ViewScrolled, APressOnTheStripStartsAGameAsOnTheView)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 100, 80, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    TFormWindow* w = Window(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_NE(w->strip, nullptr);
    ASSERT_EQ(mo, moTitle);
    Xdo("windowfocus --sync " + std::to_string(w->winId()));
    Xdo("key Next");
    ASSERT_GT(w->scroller->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(w->strip->isVisible());
    for (const QPoint at : {QPoint(w->strip->width() / 3, Cell / 2), QPoint(w->strip->width() / 2, TTopRow::Height - 1)}) {
        mo = moTitle;
        MoveTo(Global(w->strip, at));
        Xdo("click 1");
        EXPECT_EQ(mo, moPlay) << "a press on the strip at " << at.x() << ", " << at.y();
    }
    Form1->Hide();
}

// The strip on the screen shows the top row as the ticks change it: the title's balls come in
// there, and the strip is what a fresh paint of it gives.
TEST(ViewScrolled, TheStripFollowsTheTopRow)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 36, 50, 5});
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    TFormWindow* w = Window(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_NE(w->strip, nullptr);
    Play(300);
    ASSERT_TRUE(w->strip->isVisible()) << "the title's texts lie below the top row";
    // Ticks until a ball is in the top row, away from its ends.
    const auto inTopRow = [] {
        for (int i = 0; i < BallSlots; ++i)
            if (t[i] != bkNone && ty[i] < Cell && tx[i] >= 4 * Cell && tx[i] < SCX - 4 * Cell)
                return true;
        return false;
    };
    for (int n = 0; n < 300 && !inTopRow(); ++n) {
        Form1->Timer1Timer(Form1->Timer1);
        QTest::qWait(10);
    }
    ASSERT_TRUE(inTopRow());
    QTest::qWait(300);
    const QPoint at = w->strip->mapToGlobal(QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, at.x(), at.y(), w->strip->width(), w->strip->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage painted = w->strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), painted.size());
    int differ = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            differ += (screen.pixel(x, y) & 0xFFFFFFu) != (painted.pixel(x, y) & 0xFFFFFFu);
    EXPECT_EQ(differ, 0);
    Form1->Hide();
}

// A playfield that fits has no scroller: the window is the menu bar and the client area.
TEST(ViewScrolled, AFieldThatFitsGetsNoScroller)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 24, 20, 5});
    Form1->Show();
    TFormWindow* w = Window(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->scroller, nullptr);
    EXPECT_EQ(w->client->parentWidget(), w);
    EXPECT_EQ(w->width(), 576);
    EXPECT_EQ(w->height(), 480 + w->bar->sizeHint().height());
    Form1->Hide();
}

}  // namespace
