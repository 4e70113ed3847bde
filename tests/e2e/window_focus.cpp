// The keyboard focus comes back to the main window whenever a second window closes (the options
// dialog, a message box, How to play, About, the start-up message about memory), with or without
// a window manager: P pauses at once, without a click on the field first. Real X input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/seams.h"
#include "core/state.h"
#include "platform/memory.h"
#include "settings/field_fits.h"
#include "tests/support/xdo.h"
#include "tests/window/window_peers.h"

namespace {

std::string Id(QWidget* w) { return std::to_string(w->winId()); }

std::string Focused() { return Run("xdotool getwindowfocus 2>/dev/null"); }

// The main window shown, holding the focus, a game in play.
void ShowMain()
{
    TFormWindow* w = Window(Form1);
    Form1->Timer1->SetEnabled(false);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    Xdo("windowfocus --sync " + Id(w));
    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    ASSERT_EQ(mo, moPlay);
}

// The second window takes the focus, as the player's keys or a click would give it, and closes.
void FocusAndClose(QWidget* second, const std::function<void()>& close)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    Xdo("windowfocus --sync " + Id(second));
    close();
}

// The focus is back on the main window, and P reaches the game.
void KeysReachTheGame(const char* after)
{
    const std::string main = Id(Window(Form1)) + "\n";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == main; }, 5000))
        << after << ": the focus is on " << Focused() << ", the main window is " << main;
    ASSERT_EQ(mo, moPlay) << after;
    Xdo("key p");
    EXPECT_EQ(mo, moPause) << after << ": P did not pause";
    Xdo("key p");
    EXPECT_EQ(mo, moPlay) << after;
}

TEST(FocusBack, AfterEachSecondWindowThePlayersKeysGoToTheGame)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    MakeForm(3, {0, 100, 24, 20, 5});
    ShowMain();

    WithDialog([] {
        QWidget* dlg = Window(FrmOption);
        FocusAndClose(dlg, [] { FrmOption->SetModalResult(mrCancel); });
    });
    KeysReachTheGame("the options dialog");

    const auto closing = [](QWidget* w) { FocusAndClose(w, [w] { w->close(); }); };
    WithModal([] { ShowMessage("A message."); }, closing);
    KeysReachTheGame("a message box");
    WithModal([] { Form1->HowToPlay1Click(nullptr); }, closing);
    KeysReachTheGame("How to play");
    WithModal([] { Form1->About1Click(nullptr); }, closing);
    KeysReachTheGame("About");
    Form1->Hide();
}

// The message that the settings' size does not fit comes up once the window shows.
TEST(FocusBack, AfterTheStartUpMessageAboutMemory)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
    Seams.memoryFacts = [] {
        TMemoryFacts f;
        f.available = FieldMemory(100, 100);
        return f;
    };
    MakeForm(3, {0, 100, 1000, 1000, 5});
    ASSERT_EQ(WX, 24);
    WithModal(
        [] {
            Form1->Show();
            QTest::qWait(1000);
        },
        [](QWidget* box) {
            // Behind it the main window, where the player starts a game first.
            Xdo("windowfocus --sync " + Id(Window(Form1)));
            Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
            FocusAndClose(box, [box] { box->close(); });
        });
    KeysReachTheGame("the start-up message");
    Form1->Hide();
}

}  // namespace
