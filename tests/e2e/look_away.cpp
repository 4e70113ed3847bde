// The player turns away during play: the focus going to another program's window, or the window
// minimised, pauses the game as P does, until P resumes it. And the keyboard alone plays: real
// X key events start a game and toggle a cell at the cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "tests/support/game_scene.h"
#include "tests/window/window_peers.h"

namespace {

void Xdo(const std::string& args)
{
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
    QTest::qWait(300);
}

std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::string Id(QWidget* w) { return std::to_string(w->winId()); }

bool Managed() { return std::getenv("XSERVER_WM") != nullptr; }

// The focus to a window, through the window manager when there is one.
void FocusOn(const std::string& id) { Xdo((Managed() ? "windowactivate --sync " : "windowfocus --sync ") + id); }

// The main window shown, holding the focus, a game in play started by Space.
void ShowAndPlay()
{
    MakeForm(3, {0, 100, 24, 20, 5});
    TFormWindow* w = Window(Form1);
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    FocusOn(Id(w));
    Xdo("key space");
    ASSERT_EQ(mo, moPlay) << "Space starts a game";
}

bool PausedAsByP() { return mo == moPause && Form1->Pause1->Checked(); }

TEST(LookAway, TheFocusOnAnotherProgramPausesUntilP)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    ShowAndPlay();
    QProcess other;
    other.start("xmessage", {"-title", "Elsewhere", "Something else"});
    ASSERT_TRUE(other.waitForStarted());
    const std::string id = Output("xdotool search --sync --onlyvisible --name '^Elsewhere$' | head -n1");
    ASSERT_FALSE(id.empty());
    FocusOn(id);
    EXPECT_TRUE(QTest::qWaitFor(PausedAsByP, 5000)) << "mode " << mo;
    // Back: still paused, until P.
    FocusOn(Id(Window(Form1)));
    QTest::qWait(300);
    EXPECT_TRUE(PausedAsByP());
    Xdo("key p");
    EXPECT_EQ(mo, moPlay);
    EXPECT_FALSE(Form1->Pause1->Checked());
    other.kill();
    other.waitForFinished();
    Form1->Hide();
}

// Behind one of the game's own dialogs the game stands still anyway: the focus going to another
// program while the options dialog is open pauses nothing, and once the dialog is closed the
// game plays on, unpaused, its ticks running.
TEST(LookAway, TheFocusOnAnotherProgramBehindADialogOfOursPausesNothing)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    ShowAndPlay();
    QProcess other;
    other.start("xmessage", {"-title", "Elsewhere", "Something else"});
    ASSERT_TRUE(other.waitForStarted());
    const std::string id = Output("xdotool search --sync --onlyvisible --name '^Elsewhere$' | head -n1");
    ASSERT_FALSE(id.empty());
    // Once the dialog is up: the focus to the other program's window until the game has heard
    // of it, then back to the dialog, which closes.
    // The X focus set directly: a window manager may refuse to activate another program's window
    // over a modal dialog.
    const std::string focus = "windowfocus --sync ";
    bool awaySeen = false;
    const QMetaObject::Connection away =
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged,
                         [&](Qt::ApplicationState s) { awaySeen = awaySeen || s != Qt::ApplicationActive; });
    int step = 0;
    QElapsedTimer sent;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Once the dialog has the focus: a window manager focuses a new window when it gets to
        // it, which would take the focus back from the other program. Again if it did all the same.
        if ((step == 0 && dialog && dialog->isActiveWindow()) || (step == 1 && !awaySeen && sent.elapsed() > 2000)) {
            step = 1;
            sent.start();
            EXPECT_EQ(std::system(("xdotool " + focus + id).c_str()), 0);
        } else if (step == 1 && awaySeen) {
            step = 2;
            // The game's timer would pause here, were it to pause behind the dialog.
            QTest::qWait(300);
            EXPECT_EQ(std::system(("xdotool " + focus + std::to_string(dialog->winId())).c_str()), 0);
            dialog->close();
        }
    });
    player.start(50);
    // A dialog left open is closed after a while, so that the test fails, not hangs.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog was left open";
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
    });
    watchdog.start(20000);
    Form1->Option1->Click();
    player.stop();
    QObject::disconnect(away);
    EXPECT_TRUE(awaySeen) << "the focus never left the game";
    QTest::qWait(500);
    EXPECT_EQ(mo, moPlay) << "paused behind the dialog";
    EXPECT_FALSE(Form1->Pause1->Checked());
    // The game plays on: a tick moves it.
    const std::int32_t before = tl;
    Form1->Timer1->OnTimer(Form1->Timer1);
    EXPECT_NE(tl, before) << "the game does not play";
    other.kill();
    other.waitForFinished();
    Form1->Hide();
}

TEST(LookAway, MinimisingPauses)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    if (!Managed())
        GTEST_SKIP() << "minimising takes a window manager";
    ShowAndPlay();
    Xdo("windowminimize --sync " + Id(Window(Form1)));
    EXPECT_TRUE(QTest::qWaitFor(PausedAsByP, 5000)) << "mode " << mo;
    Form1->Hide();
}

// A key another program sends to the main window while a window of another program has the focus
// is dropped: Space starts no game, P pauses none. Sent while the main window has the focus, it
// acts.
TEST(LookAway, AKeySentWhileAnotherProgramHasTheFocusIsDropped)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 24, 20, 5});
    TFormWindow* w = Window(Form1);
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QProcess other;
    other.start("xmessage", {"-title", "Elsewhere", "Something else"});
    ASSERT_TRUE(other.waitForStarted());
    const std::string id = Output("xdotool search --sync --onlyvisible --name '^Elsewhere$' | head -n1");
    ASSERT_FALSE(id.empty());
    FocusOn(id);
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
    Xdo("key --window " + Id(w) + " space");
    EXPECT_EQ(mo, moTitle) << "a key sent while another program has the focus";
    FocusOn(Id(w));
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000));
    Xdo("key --window " + Id(w) + " space");
    EXPECT_EQ(mo, moPlay) << "a key sent to the window that has the focus";
    other.kill();
    other.waitForFinished();
    Form1->Hide();
}

// The arrows and Space as the X server delivers them, to a cell the player then finds a brick.
TEST(LookAway, TheKeyboardTogglesTheCellAtTheCursor)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    ShowAndPlay();
    Scene();
    // To the top left corner the cursor may take (column 0, row 1), then to (2, 2).
    std::string keys;
    for (int i = 0; i < 30; ++i)
        keys += " Left Up";
    Xdo("key --delay 10" + keys + " Right Right Down");
    Xdo("key space");
    EXPECT_EQ(At(2, 2), ccBrick);
    // Held while the arrow goes on, long enough for the server to repeat it: a drag, which
    // toggles the cell back and the next one.
    Xdo("keydown space");
    QTest::qWait(700);
    Xdo("key Right");
    Xdo("keyup space");
    EXPECT_EQ(At(2, 2), ccEmpty);
    EXPECT_EQ(At(3, 2), ccBrick);
    Form1->Hide();
}

// Space goes down in the main window, a window of the game opens over it (as the best games'
// does when Space leaves the game over of a game that entered the table) and gets the release;
// once it is closed, the first Space acts, as the first click does, and the arrows do not drag.
TEST(LookAway, TheFirstSpaceAfterAWindowOfOursClosesActs)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    ShowAndPlay();
    Scene();
    std::string keys;
    for (int i = 0; i < 30; ++i)
        keys += " Left Up";
    Xdo("key --delay 10" + keys + " Right Right Down");
    Xdo("keydown space");
    ASSERT_EQ(At(2, 2), ccBrick);
    // Another program, once the window is up: the focus to it, the release there, and Esc.
    const std::string focus = Managed() ? "windowactivate --sync" : "windowfocus --sync";
    QProcess player;
    player.start("sh", {"-c", QString::fromStdString("w=$(xdotool search --sync --onlyvisible --name 'Best games' | head -n1) && xdotool " +
                                                     focus + " $w && xdotool keyup space && xdotool key Escape")});
    ASSERT_TRUE(player.waitForStarted());
    Form1->ShowBest("");
    EXPECT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Window(Form1); }, 5000));
    Xdo("key Right");
    EXPECT_EQ(At(3, 2), ccEmpty) << "Space is not held";
    Xdo("key Left");
    Xdo("key space");
    EXPECT_EQ(At(2, 2), ccEmpty) << "the first Space acts";
    Form1->Hide();
}

}  // namespace
