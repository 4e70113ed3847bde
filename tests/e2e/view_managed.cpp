// The main window under a window manager (openbox, on 1280 x 1024): with its frame it lies inside
// the screen, and its far corner can be reached and toggled; a field larger than the screen
// keeps its score line and the texts of the title screen, a pause and game over in sight.
// Real X input throughout.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "tests/support/xdo.h"
#include "tests/window/window_peers.h"

namespace {

// The window with its frame as the X server has it: the client's place from xwininfo, the frame
// from _NET_FRAME_EXTENTS (left, right, top, bottom).
QRect FramedOnServer(QWidget* w)
{
    const std::string id = std::to_string(w->winId());
    int x = 0, y = 0, width = 0, height = 0, l = -1, r = -1, t = -1, b = -1;
    const std::string info = Run("xwininfo -id " + id);
    std::sscanf(info.substr(info.find("Absolute upper-left X:")).c_str(), "Absolute upper-left X: %d", &x);
    std::sscanf(info.substr(info.find("Absolute upper-left Y:")).c_str(), "Absolute upper-left Y: %d", &y);
    std::sscanf(info.substr(info.find("Width:")).c_str(), "Width: %d", &width);
    std::sscanf(info.substr(info.find("Height:")).c_str(), "Height: %d", &height);
    const std::string ext = Run("xprop -id " + id + " _NET_FRAME_EXTENTS");
    if (ext.find('=') != std::string::npos)
        std::sscanf(ext.substr(ext.find('=') + 1).c_str(), "%d, %d, %d, %d", &l, &r, &t, &b);
    if (l < 0)
        return {};
    return QRect(x - l, y - t, width + l + r, height + t + b);
}

// Shows the main window and waits until the window manager has framed it and the window has
// been fitted to that frame.
TFormWindow* ShowFramed()
{
    Form1->Show();
    TFormWindow* w = Window(Form1);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto framed = [w] {
        const QRect f = w->frameGeometry(), g = w->geometry();
        const QMargins around(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        return !around.isNull() && around == w->frame && !FramedOnServer(w).isNull();
    };
    EXPECT_TRUE(QTest::qWaitFor(framed, 10000)) << "never framed";
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 5000));
    return w;
}

void Play(int ms)
{
    Form1->Timer1->SetEnabled(true);
    QTest::qWait(ms);
    Form1->Timer1->SetEnabled(false);
    QTest::qWait(200);
}

// The part of the view the scroller shows, in the view's pixels.
QRect InSight()
{
    QWidget* view = Widget(Form1->PaintBox1);
    QWidget* port = Window(Form1)->scroller->viewport();
    return QRect(view->mapFrom(port, QPoint(0, 0)), port->size()) & view->rect();
}

// A text as the rules write it: n characters from cell (x, y).
QRect Text(int x, int y, int n) { return QRect(Cell * x, Cell * y, Cell * n, Cell); }

QImage Grab(QWidget* w, const QRect& r)
{
    const QPoint at = w->mapToGlobal(r.topLeft());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of the strip's row on screen that differ from the frame's top row in the columns the
// strip shows: the view's while they hold the middle of the row (eight cells either side), else
// those around the middle.
int StripDifferences()
{
    TFormWindow* w = Window(Form1);
    QWidget* view = Widget(Form1->PaintBox1);
    const int width = w->strip->width(), mid = view->x() + SCX / 2;
    int left = w->scroller->horizontalScrollBar()->value();
    if (mid - 8 * Cell < left || mid + 8 * Cell > left + width)
        left = std::clamp(mid - width / 2, 0, w->client->width() - width);
    const QImage row = Grab(w->strip, QRect(0, 0, width, Cell));
    if (row.width() != width)
        return -1;
    TCanvas* frame = Form1->Image1->Canvas();
    int n = 0;
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < width; ++x) {
            const int fx = x + left - view->x();
            const unsigned want = fx >= 0 && fx < SCX ? frame->Pixel(fx, y) & 0xFFFFFFu : 0;
            n += (row.pixel(x, y) & 0xFFFFFFu) != want;
        }
    return n;
}

struct Size {
    int wx, wy;
    bool scrolls;
};

class FramedWindow : public ::testing::TestWithParam<Size> {};

TEST_P(FramedWindow, LiesInsideTheScreenAndItsFarCornerCellCanBeToggled)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    const Size k = GetParam();
    MakeForm(3, {0, 100, k.wx, k.wy, 5});
    Form1->Timer1->SetEnabled(false);
    TFormWindow* w = ShowFramed();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 1280, 1024));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(FramedOnServer(w)); }, 5000));
    const QRect framed = FramedOnServer(w);
    std::printf("%d x %d cells: window with frame %dx%d at %d,%d, client %dx%d\n", k.wx, k.wy, framed.width(),
                framed.height(), framed.x(), framed.y(), w->width(), w->height());
    EXPECT_EQ(w->scroller != nullptr, k.scrolls);
    EXPECT_EQ(w->strip != nullptr, k.scrolls);
    if (k.scrolls) {
        EXPECT_EQ(framed.width(), area.width()) << "as wide as the screen";
    } else {
        // Exactly the window it has always been, centred with its frame.
        EXPECT_EQ(w->size(), QSize(SCX, SCY + w->bar->height()));
        EXPECT_LE(std::abs(framed.x() - (area.width() - framed.width()) / 2), 1) << framed.x();
        EXPECT_LE(std::abs(framed.y() - (area.height() - framed.height()) / 2), 1) << framed.y();
    }

    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    ASSERT_EQ(mo, moPlay);
    Xdo("key ctrl+End");
    // The far corner cell that can be edited: the last row, one in from the right wall.
    QWidget* view = Widget(Form1->PaintBox1);
    const QRect cell(Cell * (WX - 2), Cell * (WY - 1), Cell, Cell);
    if (k.scrolls) {
        EXPECT_TRUE(InSight().contains(cell)) << "Ctrl+End shows the far corner";
    }
    EXPECT_TRUE(area.contains(QRect(view->mapToGlobal(cell.topLeft()), cell.size()))) << "on the screen";
    TCellCode& code = g1[(WY - 1) * WX + WX - 2];
    code = ccEmpty;
    const QPoint centre = view->mapToGlobal(cell.center());
    Xdo("mousemove --sync " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + " click 1");
    EXPECT_EQ(code, ccBrick) << "the click toggles the far corner cell";
    Xdo("click 1");
    EXPECT_EQ(code, ccEmpty);
    Form1->Hide();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramedWindow, ::testing::Values(Size{1000, 1000, true}, Size{24, 20, false}),
                         [](const auto& info) { return std::to_string(info.param.wx) + "x" + std::to_string(info.param.wy); });

TEST(ScrolledView, KeepsTheScoreLineAndThePhaseTextsInSight)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 1000, 1000, 5});
    Form1->Timer1->SetEnabled(false);
    TFormWindow* w = ShowFramed();
    ASSERT_NE(w->strip, nullptr);
    QScrollBar* across = w->scroller->horizontalScrollBar();
    QScrollBar* down = w->scroller->verticalScrollBar();

    // The first view: the title screen's "Click to start", and the high score above the view.
    Play(300);
    EXPECT_TRUE(InSight().contains(Text((WX - 14) / 2, WY / 2, 14))) << "Click to start";
    EXPECT_EQ(StripDifferences(), 0) << "the high score";

    // A game starts where the view was before the title screen moved it: at the balls' way in.
    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    Play(300);
    EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(0, 0));
    EXPECT_EQ(StripDifferences(), 0) << "the score line";

    // One notch of the wheel moves three cells.
    QWidget* port = w->scroller->viewport();
    const QPoint middle = port->mapToGlobal(port->rect().center());
    Xdo("mousemove --sync " + std::to_string(middle.x()) + " " + std::to_string(middle.y()) + " click 5");
    EXPECT_EQ(down->value(), 72);

    Form1->Pause1Click(nullptr);
    Play(300);
    EXPECT_TRUE(InSight().contains(Text((WX - 5) / 2, WY / 2 + 2, 5))) << "Pause";
    // A drag with the middle button pans; the player's place is kept when the game goes on.
    const QPoint from(across->value(), down->value());
    Xdo("mousedown 2 mousemove_relative --sync -- -200 -100 mouseup 2");
    EXPECT_EQ(QPoint(across->value(), down->value()), from + QPoint(200, 100));
    EXPECT_EQ(mo, moPause) << "the middle button does nothing in the game";
    Form1->Pause1Click(nullptr);
    Play(300);
    EXPECT_EQ(QPoint(across->value(), down->value()), from + QPoint(200, 100));

    pw = 0;
    Play(300);
    ASSERT_EQ(mo, moOver);
    EXPECT_TRUE(InSight().contains(Text((WX - 9) / 2, WY / 2 - 1, 9))) << "Game Over";
    Xdo("key ctrl+Home");
    die = 31;
    Play(300);
    EXPECT_TRUE(InSight().contains(Text((WX - 5) / 2, WY - 3, 5))) << "Click";
    Form1->Hide();
}

}  // namespace
