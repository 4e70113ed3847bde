// The main window under the offscreen platform: look, size, menu, keys, mouse, exceptions.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/seams.h"
#include "tests/window/window_peers.h"

namespace {

// Drives the main form through the Qt widgets behind it. Each test that uses the form builds it
// afresh with MakeForm, and those that send real input then call ShowMain, because shortcuts need
// an active window. Input goes in through QTest, timers or menu actions, comes back through
// handlers the test installs on the form's components, and is checked on both sides, in the
// components' properties and in the widgets. Recorded messages, presses and moves live in vectors
// at file scope, which the Record functions empty before use. The test of the application's own
// run is apart from the rest, in a child process.
QAction* Action(TMenuItem* item)
{
    return &item->MenuPeer()->action;
}

// Needs MakeForm to have run. An ASSERT that fails here returns from this helper only, so the
// calling test records the failure and still goes on to its next line.
void ShowMain()
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    // Being exposed does not make a window active, and the menu's keys are window shortcuts, which
    // fire only in the active window. Without this step the key tests would depend on the
    // platform's choice of active window.
    QApplication::setActiveWindow(Window(Form1));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window(Form1)));
}

std::vector<std::string> shown;
// Call it before anything that may raise a message. The list is emptied first because an earlier
// test in the same process may have filled it, and tests index it from 0. The lambda captures
// nothing, so it refers to no test's locals.
void RecordMessages()
{
    shown.clear();
    Seams.message = [](const std::string& text) { shown.push_back(text); };
}

// Every line on stderr is the game's own, Qt's messages too.
TEST(MainWindow, QtsMessagesSpeakAsTheGame)
{
    // One capture spans both calls, so the single expected string checks their order as well. The
    // line break inside the warning has to yield a second prefixed line, which makes three lines
    // from two calls.
    testing::internal::CaptureStderr();
    qWarning("The X11 connection broke (error 1). Did the X11 server die?\nsecond line");
    qInfo("an info");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pebblorama: The X11 connection broke (error 1). Did the X11 server die?\n"
              "pebblorama: second line\npebblorama: an info\n");
}

TEST(MainWindow, TakesItsLookFromTheLayout)
{
    MakeForm();
    EXPECT_EQ(Form1->Caption(), "Pebblorama");
    EXPECT_EQ(Window(Form1)->windowTitle(), "Pebblorama");
    EXPECT_EQ(Form1->BorderStyle(), fbsSingle);
    EXPECT_EQ(Form1->Color(), clBlack);
    // The form's colour property alone would not prove what is painted, so the palette of the
    // client widget is checked too.
    EXPECT_EQ(Window(Form1)->client->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(Form1->Position(), poScreenCenter);
    EXPECT_TRUE(Form1->ShowAtStart());
    EXPECT_FALSE(Form1->Visible()) << "the application shows it when it runs";
    EXPECT_EQ(Form1->Menu(), Form1->MainMenu1);
    EXPECT_EQ(Form1->Timer1->Interval(), 100);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Image2->Width(), 384);
    EXPECT_EQ(Form1->Image2->Height(), 240);
    EXPECT_EQ(Form1->Image2->Canvas()->Width(), 384);
    EXPECT_EQ(Application->MainForm(), Form1);
}

// The playfield in cells and the client size in pixels expected for it, at 24 pixels a cell: 24 x
// 20 cells give 576 x 480.
struct SizeCase {
    int wx, wy, width, height;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure output, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.wx << " x " << c.wy << " cells"; }

// Test names may hold only letters, digits and underscores, so a minus sign is spelled out: -7
// becomes "minus7".
std::string Cells(int n) { return (n < 0 ? "minus" : "") + std::to_string(std::abs(n)); }

class MainWindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MainWindowSize, ClientAreaViewAndSurfacesFollowThePlayfield)
{
    const SizeCase k = GetParam();
    // In the preferences list the width is at index 2 and the height at index 3, so only these two
    // vary from case to case; 100 is the interval and 5 the tube count.
    MakeForm(1, {0, 100, k.wx, k.wy, 5});
    EXPECT_EQ(Form1->ClientWidth(), k.width);
    EXPECT_EQ(Form1->ClientHeight(), k.height);
    for (TImage* im : {Form1->Image1, Form1->Image3}) {
        EXPECT_EQ(im->Width(), k.width);
        EXPECT_EQ(im->Canvas()->Width(), k.width);
        EXPECT_EQ(im->Canvas()->Height(), k.height);
    }
    TPaintBox* view = Form1->PaintBox1;
    // The view is as wide as the client area but starts 8 pixels in, so its last 8 columns lie
    // beyond the client's right edge: for 576 it spans 8 to 583.
    EXPECT_EQ(view->Left(), 8);
    EXPECT_EQ(view->Top(), 0);
    EXPECT_EQ(view->Width(), k.width);
    EXPECT_EQ(view->Height(), k.height);
    EXPECT_EQ(view->Canvas()->Width(), k.width);

    ShowMain();
    TFormWindow* w = Window(Form1);
    // The client height leaves the menu bar out, so the bar's height has to be added wherever the
    // whole window is measured.
    const int bar = w->bar->height();
    EXPECT_GT(bar, 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Which branch a case takes depends on the screen the test runs on. On one 800 pixels wide,
    // 576 may fit while 960 cannot.
    const bool fits = k.width <= screen.width() && k.height + bar <= screen.height();
    if (fits) {
        EXPECT_EQ(w->scroller, nullptr);
        EXPECT_EQ(w->client->geometry(), QRect(0, bar, k.width, k.height));
        EXPECT_EQ(w->size(), QSize(k.width, k.height + bar));
    } else {
        // The largest window the free area takes, the client area scrolling inside it.
        ASSERT_NE(w->scroller, nullptr);
        // Qt reparents a scrolled widget to the scroll area's viewport, so this parent shows that
        // the client really scrolls. It keeps its full size there; only the window around it
        // shrinks.
        EXPECT_EQ(w->client->parentWidget(), w->scroller->viewport());
        EXPECT_EQ(w->client->size(), QSize(k.width, k.height));
        const QSize outer = w->frameGeometry().size();
        // One full direction is enough: 40 x 16 cells can be too wide for the screen and still
        // leave height to spare.
        EXPECT_TRUE(outer.width() == screen.width() || outer.height() == screen.height()) << outer.width() << "x"
                                                                                          << outer.height();
        EXPECT_LE(outer.width(), screen.width());
        EXPECT_LE(outer.height(), screen.height());
    }
    // Equal limits are how a Qt window is kept from being resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";
    EXPECT_EQ(Widget(view)->geometry(), QRect(8, 0, k.width, k.height));
    EXPECT_TRUE(Widget(view)->isVisible());
    // Centred in each direction it fits in.
    const QRect frame = w->frameGeometry();
    // Gives the expected left or top edge. With a screen from 0 and 800 wide, a frame of 576
    // starts at (800 - 576) / 2 = 112, while one wider than 800 starts at 0, so that its beginning
    // stays reachable.
    const auto start = [](int from, int room, int size) { return size <= room ? from + (room - size) / 2 : from; };
    // One pixel of slack allows for halving an odd remainder, which may round either way.
    EXPECT_LE(std::abs(frame.x() - start(screen.x(), screen.width(), frame.width())), 1) << frame.x();
    EXPECT_LE(std::abs(frame.y() - start(screen.y(), screen.height(), frame.height())), 1) << frame.y();
}

// The last case goes below the minimum in both directions, so 3 x -7 is laid out as 16 x 16, which
// is 384 x 384 pixels. Its test name ends in "3xminus7".
INSTANTIATE_TEST_SUITE_P(Sizes, MainWindowSize,
                         ::testing::Values(SizeCase{24, 20, 576, 480}, SizeCase{16, 16, 384, 384},
                                           SizeCase{40, 30, 960, 720}, SizeCase{40, 16, 960, 384},
                                           SizeCase{3, -7, 384, 384}),  // clamped to 16 on use
                         [](const auto& info) { return Cells(info.param.wx) + "x" + Cells(info.param.wy); });

TEST(MainWindow, FileMenuHoldsItsEntriesInOrderWithSingleKeys)
{
    MakeForm();
    ASSERT_EQ(Form1->MainMenu1->Items.front(), Form1->File1) << "Scores and Help follow it (window_best, window_help)";
    EXPECT_EQ(Form1->File1->Caption(), "&File");
    // Each row pairs the number stored as the item's shortcut with the text Qt must give for the
    // same key; 0 pairs with no key at all, as on the separator.
    struct Entry {
        TMenuItem* item;
        const char* caption;
        int shortCut;
        const char* keys;
    } entries[] = {
        {Form1->Reset1, "&Reset", 4144, "F1"}, {Form1->Option1, "&Option", 79, "O"},
        {Form1->Pause1, "&Pause", 80, "P"},    {Form1->N1, "-", 0, ""},
        {Form1->Quit1, "&Quit", 4096, "Esc"},
    };
    // Both size checks are ASSERTs because the loop below indexes the item list and the action
    // list with the same counter, and a short list would be read past its end.
    ASSERT_EQ(Form1->File1->Items.size(), std::size(entries));
    QMenu* menu = Form1->File1->MenuPeer()->menu;
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), qsizetype(std::size(entries)));
    EXPECT_EQ(Window(Form1)->bar->actions().front()->text(), "&File");
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const Entry& e = entries[i];
        EXPECT_EQ(Form1->File1->Items[i], e.item);
        EXPECT_EQ(e.item->Caption(), e.caption);
        EXPECT_EQ(e.item->ShortCut(), e.shortCut);
        QAction* a = menu->actions()[qsizetype(i)];
        // The action in the menu has to be the very object the item holds, since other tests
        // trigger or locate items through Action.
        EXPECT_EQ(a, Action(e.item));
        EXPECT_EQ(a->isSeparator(), e.item == Form1->N1);
        // Portable text is not translated, so "Esc" compares equal whatever the locale.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), e.keys);
        EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
        EXPECT_EQ(a->text().toStdString(), e.item == Form1->N1 ? "" : e.caption) << "a separator shows no text";
    }
    EXPECT_TRUE(Action(Form1->Pause1)->isCheckable());
    EXPECT_FALSE(Action(Form1->Pause1)->isChecked());
    EXPECT_FALSE(Form1->Pause1->Checked());
}

// Qt flips a checkable action before it reports the trigger. The three rounds show that flip
// undone: an idle handler leaves the mark off, one that sets it turns it on, and an idle one then
// leaves it on.
TEST(MainWindow, OnlyAHandlerChangesTheCheckMark)
{
    MakeForm();
    QAction* a = Action(Form1->Pause1);
    Form1->Pause1->OnClick = [](TObject*) {};
    a->trigger();
    EXPECT_FALSE(Form1->Pause1->Checked());
    EXPECT_FALSE(a->isChecked()) << "Qt's own toggle must not show";
    Form1->Pause1->OnClick = [](TObject*) { Form1->Pause1->SetChecked(true); };
    a->trigger();
    EXPECT_TRUE(Form1->Pause1->Checked());
    EXPECT_TRUE(a->isChecked());
    Form1->Pause1->OnClick = [](TObject*) {};
    a->trigger();
    EXPECT_TRUE(a->isChecked());
}

TEST(MainWindow, SingleKeysRunTheirCommands)
{
    MakeForm();
    ShowMain();
    std::vector<std::string> ran;
    // The handler captures the item by value, because the loop variable is gone by the time a key
    // is pressed.
    for (TMenuItem* item : {Form1->Reset1, Form1->Option1, Form1->Pause1})
        item->OnClick = [&ran, item](TObject* sender) {
            EXPECT_EQ(sender, item);
            ran.push_back(item->Name);
        };
    TFormWindow* w = Window(Form1);
    QTest::keyClick(w, Qt::Key_F1);
    QTest::keyClick(w, Qt::Key_O);
    QTest::keyClick(w, Qt::Key_P);
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);  // not a shortcut of ours
    // Comparing the whole list proves three things at once: each key ran its own command, in
    // order, and Ctrl+P added no fourth entry.
    EXPECT_EQ(ran, (std::vector<std::string>{"Reset1", "Option1", "Pause1"}));
}

TEST(MainWindow, EscQuitsThroughTheCloseEvent)
{
    MakeForm();
    ShowMain();
    int closes = 0;
    // The action arrives by reference, already set to caHide. This handler leaves it so, and the
    // form then hides and the application terminates; CloseCanBeRefusedByTheHandler changes it
    // instead.
    Form1->OnClose = [&](TObject* sender, TCloseAction& action) {
        EXPECT_EQ(sender, Form1);
        EXPECT_EQ(action, caHide);
        ++closes;
    };
    QTest::keyClick(Window(Form1), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Application->Terminated());
}

// A menu closed with Esc hands the keys back to the window: the next key runs its command.
TEST(MainWindow, KeysReachTheWindowAgainAfterAMenuClosesWithEsc)
{
    MakeForm();
    ShowMain();
    int pauses = 0, closes = 0;
    Form1->Pause1->OnClick = [&](TObject*) { ++pauses; };
    Form1->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    TFormWindow* w = Window(Form1);
    QMenu* menu = Form1->File1->MenuPeer()->menu;
    const auto openAndEsc = [&] {
        // The click goes to the middle of the File entry's rectangle on the bar, as a player would
        // open the menu. Opening and closing may take some passes of the event loop, hence the
        // waits on visibility.
        QTest::mouseClick(w->bar, Qt::LeftButton, {}, w->bar->actionGeometry(Action(Form1->File1)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
        // Gives events still queued after the menu has hidden, such as focus changes, time to be
        // handled before the next key is sent.
        QTest::qWait(20);
    };
    // Keys go where the window system sends them: to the focus widget, else the window.
    const auto press = [&](Qt::Key key) {
        QWidget* to = QApplication::focusWidget();
        QTest::keyClick(to ? to : w, key);
    };
    openAndEsc();
    press(Qt::Key_P);
    EXPECT_EQ(pauses, 1);
    openAndEsc();
    press(Qt::Key_Escape);
    // Exactly one close also shows that neither Esc sent to the open menu counted as Quit; only
    // the one pressed afterwards did.
    EXPECT_EQ(closes, 1);
}

TEST(MainWindow, ClosingThroughTheWindowSystemTakesTheSamePath)
{
    MakeForm();
    ShowMain();
    int closes = 0;
    Form1->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    // Closes the QWindow under the widget rather than calling the form's Close, so the request
    // comes in from the side of the window system.
    Window(Form1)->windowHandle()->close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Application->Terminated());
}

TEST(MainWindow, CloseCanBeRefusedByTheHandler)
{
    MakeForm();
    ShowMain();
    // With caNone the form stays visible and the application keeps running, although Close was
    // called.
    Form1->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    Form1->Close();
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Application->Terminated());
}

// Run returns once the main window has closed, and the application destroys both forms.
// Run ends with Qt's application object gone for the rest of the process, so it runs in a child
// process of its own, which says on stderr what went wrong.
void RunUntilQuit()
{
    MakeForm();
    int closes = 0;
    Form1->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    std::string wrong;
    // Armed before Run, because Run blocks until the window closes; the lambda then fires inside
    // its loop. Findings are gathered in a string, since the parent process sees only the exit
    // code and stderr.
    QTimer::singleShot(50, [&] {
        if (!Form1->Visible())
            wrong += "Run does not show the window of a Visible layout; ";
        if (reinterpret_cast<TForm*>(FrmOption)->Visible())
            wrong += "the dialog is shown; ";
        Form1->Quit1->Click();
    });
    Application->Run();
    if (closes != 1)
        wrong += std::to_string(closes) + " closes; ";
    // Run must leave all three pointers null, not merely hide the forms.
    if (Form1 || FrmOption || Application->MainForm())
        wrong += "a form outlived Run; ";
    std::fprintf(stderr, "%s\n", wrong.c_str());
    // Leaves without static destructors or exit handlers, which would otherwise run with Qt's
    // application object already gone.
    std::_Exit(wrong.empty() ? 0 : 1);
}

TEST(MainWindow, RunEndsWhenTheMainWindowClosesAndDestroysTheForms)
{
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // RunUntilQuit does not inherit a half-used Qt. The empty pattern below matches whatever is on
    // stderr, so the exit code decides.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunUntilQuit(), ::testing::ExitedWithCode(0), "");
}

TEST(MainWindow, ExceptionsFromHandlersAreShownAndTheLoopGoesOn)
{
    MakeForm();
    RecordMessages();
    ShowMain();
    int ticks = 0;
    Form1->Timer1->SetInterval(5);
    // The first three ticks throw one kind each: the program's own exception, a standard one and a
    // plain int. Later ticks only count, so reaching 5 proves that the timer outlived all three.
    Form1->Timer1->OnTimer = [&](TObject*) {
        ++ticks;
        if (ticks == 1)
            throw Exception("tick failed");
        if (ticks == 2)
            throw std::runtime_error("not ours");
        if (ticks == 3)
            throw 42;
    };
    Form1->Pause1->OnClick = [](TObject*) { throw Exception("menu failed"); };
    Form1->PaintBox1->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        throw Exception("mouse failed");
    };
    // This wait comes before the key and the click so that the timer's messages take places 0 to
    // 2, and the menu's and the mouse's take 3 and 4.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, 5000));
    QTest::keyClick(Window(Form1), Qt::Key_P);
    QTest::mouseClick(Widget(Form1->PaintBox1), Qt::LeftButton, {}, QPoint(30, 30));
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], "tick failed");
    EXPECT_EQ(shown[1], "not ours") << "a standard exception shows its own text";
    EXPECT_EQ(shown[2], "") << "anything else shows an empty message";
    EXPECT_EQ(shown[3], "menu failed");
    EXPECT_EQ(shown[4], "mouse failed");
    const int before = ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before; }, 5000)) << "the timer still ticks";
}

TEST(MainWindow, ATimerIntervalBelowOneRunsAtOneMillisecond)
{
    MakeForm();
    int ticks = 0;
    Form1->Timer1->OnTimer = [&](TObject*) { ++ticks; };
    Form1->Timer1->SetInterval(0);
    // The property reads back the 0 that was put in; only the running timer is held to 1 ms.
    EXPECT_EQ(Form1->Timer1->Interval(), 0);
    QTest::qWait(100);
    EXPECT_GT(ticks, 0);
    // At 1 ms about 100 ticks fit into the wait, so 200 leaves room for a slow machine and still
    // catches a timer that fires without pause.
    EXPECT_LT(ticks, 200) << "a 0 ms timer would fire on every pass of the loop";
    Form1->Timer1->SetEnabled(false);
    ticks = 0;
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0);
}

// The view paints the last picture put on its canvas, so an exposed window shows it again.
TEST(MainWindow, ViewShowsItsCanvas)
{
    MakeForm();
    ShowMain();
    TCanvas* c = Form1->PaintBox1->Canvas();
    // The two pixels are opposite corners of the 576 x 480 picture. Their alpha is FF because an
    // RGB32 image reads back that way, which lets the values be compared whole.
    c->SetPixel(0, 0, 0xFF123456u);
    c->SetPixel(575, 479, 0xFFFEDCBAu);
    // Grabbing makes the widget paint itself, so the picture passes through the view's own
    // painting and is not just read from the canvas.
    const QImage shot = Widget(Form1->PaintBox1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(576, 480));
    EXPECT_EQ(shot.pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(shot.pixel(575, 479), 0xFFFEDCBAu);
    EXPECT_EQ(shot.pixel(10, 10), c->Pixel(10, 10));
}

// One recorded press; shift holds the raw bits of the shift state, so it can be compared with an
// or of the ss constants.
struct Press {
    TMouseButton button;
    unsigned shift;
    int x, y;
};
std::vector<Press> presses;
struct Move {
    unsigned shift;
    int x, y;
};
std::vector<Move> moves;

// Call it after MakeForm, since the handlers go on that form's view. The vectors are emptied
// because they keep what an earlier test recorded.
void RecordMouse()
{
    presses.clear();
    moves.clear();
    Form1->PaintBox1->OnMouseDown = [](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        EXPECT_EQ(sender, Form1->PaintBox1);
        presses.push_back({b, s.Bits, x, y});
    };
    Form1->PaintBox1->OnMouseMove = [](TObject*, TShiftState s, int x, int y) { moves.push_back({s.Bits, x, y}); };
}

TEST(MainWindowMouse, EveryPressArrivesOnceWithButtonShiftAndPosition)
{
    MakeForm();
    ShowMain();
    RecordMouse();
    QWidget* view = Widget(Form1->PaintBox1);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 30));
    QTest::mouseClick(view, Qt::RightButton, Qt::ShiftModifier, QPoint(100, 5));
    QTest::mouseClick(view, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, QPoint(0, 479));
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].button, mbLeft);
    // The state includes the button that has just gone down, so a plain left click gives ssLeft
    // and not an empty set.
    EXPECT_EQ(presses[0].shift, unsigned(ssLeft));
    EXPECT_EQ(presses[0].x, 10);
    EXPECT_EQ(presses[0].y, 30);
    EXPECT_EQ(presses[1].button, mbRight);
    EXPECT_EQ(presses[1].shift, unsigned(ssRight | ssShift));
    EXPECT_EQ(presses[1].x, 100);
    EXPECT_EQ(presses[2].button, mbMiddle);
    EXPECT_EQ(presses[2].shift, unsigned(ssMiddle | ssCtrl | ssAlt));
    EXPECT_EQ(presses[2].y, 479);
}

TEST(MainWindowMouse, TheSecondPressOfADoubleClickIsAPressToo)
{
    MakeForm();
    ShowMain();
    RecordMouse();
    QWidget* view = Widget(Form1->PaintBox1);
    // Qt reports the second press of a double click as an event type of its own, so a view that
    // handles only ordinary presses would record one here, not two.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 60));
    ASSERT_EQ(presses.size(), 2u);
    for (const Press& p : presses) {
        EXPECT_EQ(p.button, mbLeft);
        EXPECT_EQ(p.x, 50);
        EXPECT_EQ(p.y, 60);
    }
    // The delay of 1000 ms keeps this click from joining the previous ones as part of another
    // double click.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(70, 60), 1000);
    EXPECT_EQ(presses.size(), 3u);
}

TEST(MainWindowMouse, DragsOutsideTheViewKeepArrivingWithTheirCoordinates)
{
    MakeForm();
    ShowMain();
    RecordMouse();
    QWidget* view = Widget(Form1->PaintBox1);
    QTest::mouseMove(view, QPoint(40, 40));
    ASSERT_FALSE(moves.empty()) << "moves without a button arrive too";
    EXPECT_FALSE(moves.back().shift & ssLeft);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(40, 40));
    // Drops the moves made so far, so that the three drag moves sit at indices 0 to 2.
    moves.clear();
    const int bar = Window(Form1)->bar->height();
    // Over the menu bar, left of the view, and past its far corner.
    QTest::mouseMove(Window(Form1), QPoint(2, bar / 2));
    QTest::mouseMove(view, QPoint(-30, 200));
    QTest::mouseMove(view, QPoint(700, 600));
    ASSERT_EQ(moves.size(), 3u);
    for (const Move& m : moves)
        EXPECT_TRUE(m.shift & ssLeft);
    // Window x 2 less the view's left edge at 8 gives -6. The view's top lies just below the bar,
    // so the bar's height is taken off y: with a bar of 22, 11 - 22 = -11.
    EXPECT_EQ(moves[0].x, -6);
    EXPECT_EQ(moves[0].y, bar / 2 - bar);
    EXPECT_LT(moves[0].y, 0);
    EXPECT_EQ(moves[1].x, -30);
    EXPECT_EQ(moves[1].y, 200);
    EXPECT_EQ(moves[2].x, 700);
    EXPECT_EQ(moves[2].y, 600);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(700, 600));
    EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
