// The view on a real X server shows the frame: the ticks tell Qt only the rectangles that
// changed, and what reaches the screen must still be the whole picture, after play, in a pause,
// and after the window was covered by another one and uncovered again.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "tests/window/window_peers.h"

namespace {

// The part of the view that shows in the window: its last 8 columns lie past the client area.
QRect Shown()
{
    QWidget* view = Widget(Form1->PaintBox1);
    const QRect inClient = QRect(view->pos(), view->size()) & Window(Form1)->client->rect();
    return inClient.translated(-view->pos());
}

// Lets the ticks run, then stops them and gives Qt and the X server time to put the last one
// on screen.
void Play(int ms)
{
    Form1->Timer1->SetEnabled(true);
    QTest::qWait(ms);
    Form1->Timer1->SetEnabled(false);
    QTest::qWait(300);
}

// Pixels of the screen where the view shows that differ from the frame, read back from the
// X server's own picture.
int Differences()
{
    QWidget* view = Widget(Form1->PaintBox1);
    const QRect r = Shown();
    const QPoint at = view->mapToGlobal(r.topLeft());
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
    if (screen.size() != r.size())
        return -1;
    TCanvas* frame = Form1->Image1->Canvas();
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            n += (screen.pixel(x, y) & 0xFFFFFFu) != (frame->Pixel(r.x() + x, r.y() + y) & 0xFFFFFFu);
    return n;
}

TEST(ViewOnScreen, ShowsTheFrameAfterPlayPauseAndBeingCovered)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 20, 24, 20, 5});
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    ASSERT_GT(Shown().width(), 0);

    Play(600);
    EXPECT_EQ(Differences(), 0) << "title screen";

    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    ASSERT_EQ(mo, moPlay);
    for (int col = 3; col < 12; ++col)
        Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 24 * col + 5, 24 * 6 + 5);
    Play(1500);
    EXPECT_EQ(Differences(), 0) << "in play";

    Form1->Pause1Click(Form1->Pause1);
    Play(300);
    EXPECT_EQ(Differences(), 0) << "paused";
    Form1->Pause1Click(Form1->Pause1);

    // Another window over the whole view while the game goes on below it.
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(QColor(255, 0, 255)));
    QWidget* view = Widget(Form1->PaintBox1);
    cover.setGeometry(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    Form1->Timer1->SetEnabled(true);
    QTest::qWait(300);
    EXPECT_GT(Differences(), 1000) << "the cover does not hide the view";
    Play(700);
    cover.hide();
    QTest::qWait(300);
    EXPECT_EQ(Differences(), 0) << "after being covered and uncovered";

    Form1->Hide();
}

}  // namespace
