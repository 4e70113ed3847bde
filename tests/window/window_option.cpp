// The options dialog's window under the offscreen platform: layout, keys, modal result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cctype>

#include "app/frm_option.h"
#include "core/seams.h"
#include "core/state.h"
#include "tests/window/window_peers.h"

namespace {

// The control that holds the keyboard focus, a spin edit's inner line edit counting as it.
TControl* Focused()
{
    // The focus widget is null when no window of the program is active; no control matches then
    // and the result is null, as it is when the focus lies outside the dialog.
    QWidget* f = QApplication::focusWidget();
    for (TComponent* c : FrmOption->Components())
        if (auto* ctl = dynamic_cast<TControl*>(c))
            if (f && (Widget(ctl) == f || Widget(ctl)->isAncestorOf(f)))
                return ctl;
    return nullptr;
}

// Runs the dialog modally; `inside` runs in its loop once it is up.
TModalResult RunModal(std::function<void()> inside)
{
    // Queued before ShowModal, which blocks, so that it runs in the dialog's own loop. `inside`
    // has to end the dialog, by a result, a button or a close, or ShowModal does not return.
    QTimer::singleShot(0, [inside] {
        // EXPECT and not ASSERT, because an early return here would skip `inside` and leave the
        // dialog open with nothing to end it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window(FrmOption)));
        inside();
    });
    return FrmOption->ShowModal();
}

TEST(OptionDialog, TakesItsLookFromTheLayout)
{
    MakeForm();
    TFrmOption* f = FrmOption;
    EXPECT_EQ(f->Caption(), "Option");
    EXPECT_EQ(f->BorderStyle(), fbsDialog);
    EXPECT_EQ(f->Color(), clBackground);
    EXPECT_EQ(f->Position(), poScreenCenter);
    // Unlike the main form, the dialog is not shown when the application starts; it appears only
    // through ShowModal.
    EXPECT_FALSE(f->ShowAtStart());
    EXPECT_EQ(f->ActiveControl(), f->EdtWait);
    EXPECT_EQ(f->ClientWidth(), 218);
    EXPECT_EQ(f->ClientHeight(), 142);
    EXPECT_TRUE(Window(f)->windowFlags() & Qt::Dialog);
    EXPECT_EQ(f->Menu(), nullptr);

    struct LabelCase {
        TLabel* label;
        const char* caption;
        int left, top;
    } labels[] = {{f->Label1, "Wait", 16, 16},
                  {f->Label4, "msec", 111, 19},
                  {f->Label2, "Size", 16, 48},
                  {f->Label3, "X", 112, 48},
                  {f->Label5, "Tutu", 16, 80}};
    for (const auto& k : labels) {
        EXPECT_EQ(k.label->Caption(), k.caption);
        // Caption is checked on the component and again on the Qt label, so a property that never
        // reached the widget would fail.
        EXPECT_EQ(static_cast<QLabel*>(Widget(k.label))->text().toStdString(), k.caption);
        EXPECT_EQ(Widget(k.label)->pos(), QPoint(k.left, k.top)) << k.caption;
    }

    // The ranges are the rules' (options_dialog); each field starts at its minimum.
    struct SpinCase {
        TSpinEdit* edit;
        int value, tabOrder;
        QRect bounds;
    } spins[] = {{f->EdtWait, 1, 0, {48, 12, 57, 23}},
                 {f->EdtSizeX, 16, 1, {48, 44, 57, 23}},
                 {f->EdtSizeY, 16, 2, {128, 44, 57, 23}},
                 {f->EdtTutu, 1, 3, {48, 76, 57, 23}}};
    for (const auto& k : spins) {
        EXPECT_EQ(k.edit->Value(), k.value) << k.edit->Name;
        EXPECT_EQ(k.edit->TabOrder, k.tabOrder) << k.edit->Name;
        EXPECT_EQ(Widget(k.edit)->geometry(), k.bounds) << k.edit->Name;
    }

    struct ButtonCase {
        TButton* button;
        const char* caption;
        int tabOrder;
    } buttons[] = {{f->Button1, "&OK", 4}, {f->Button2, "&Cancel", 5}};
    for (const auto& k : buttons) {
        auto* b = static_cast<QPushButton*>(Widget(k.button));
        EXPECT_EQ(k.button->Caption(), k.caption);
        EXPECT_EQ(b->text().toStdString(), k.caption);
        EXPECT_EQ(k.button->TabOrder, k.tabOrder);
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter would
        // then press one. EnterAndEscDoNothing relies on both flags being off.
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }
}

TEST(OptionDialog, IsCentredAtEveryOpening)
{
    MakeForm();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int opening = 0; opening < 3; ++opening) {
        RunModal([&] {
            const QRect frame = Window(FrmOption)->frameGeometry();
            // The distance is the sum of both directions, so 2 allows a pixel of rounding in each.
            EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 2) << "opening " << opening;
            // Moves the dialog to a corner before it closes. If the next opening merely kept the
            // old place, the check above would fail on the second round.
            Window(FrmOption)->move(screen.topLeft() + QPoint(3, 5));
            FrmOption->SetModalResult(mrCancel);
        });
    }
}

// Tab follows the rows, so that typing after the sizes lands in Tutu, not on OK; Shift+Tab
// goes back the same way.
TEST(OptionDialog, OpensOnTheIntervalAndTabsRowByRow)
{
    MakeForm();
    std::vector<TControl*> visited;
    const TModalResult r = RunModal([&] {
        visited.push_back(Focused());
        // There are six stops, so the sixth Tab comes round to the interval again. The focus
        // widget is asked for anew each time because the key before has moved it.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(Focused());
        }
        for (int i = 0; i < 6; ++i) {
            // Qt delivers Shift+Tab as a key of its own, Backtab, with the Shift modifier still
            // set.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            visited.push_back(Focused());
        }
        FrmOption->SetModalResult(mrOk);
    });
    EXPECT_EQ(r, mrOk);
    TFrmOption* f = FrmOption;
    // Thirteen entries: the opening focus, six steps forward and six back. The way back mirrors
    // the way there, both starting and ending on the interval.
    EXPECT_EQ(visited, (std::vector<TControl*>{f->EdtWait, f->EdtSizeX, f->EdtSizeY, f->EdtTutu, f->Button1,
                                               f->Button2, f->EdtWait, f->Button2, f->Button1, f->EdtTutu,
                                               f->EdtSizeY, f->EdtSizeX, f->EdtWait}));
    EXPECT_FALSE(f->Visible()) << "hidden once the result is set";
}

// A player who tabs past the sizes and types sets the tube count, by keys alone.
TEST(OptionDialog, TypingAfterTheSizesSetsTheTubes)
{
    MakeForm();
    WithDialog([] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window(FrmOption)));
        // Three Tabs lead from the interval over both sizes to Tutu, by the order that the tab
        // test above pins down.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Selecting all makes the 7 replace the old number instead of joining it. Alt+O then
        // chooses OK through the mnemonic in its caption "&OK".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    });
    // Compares the whole set of preferences, so tabbing through the other fields must leave their
    // values as they were.
    Prefs want = DefaultTestPrefs;
    want[prTubes] = 7;
    EXPECT_EQ(PrefsNow(), want);
}

// Each field says what it sets and its range, the range being the field's own.
TEST(OptionDialog, EveryFieldHasATooltipWithItsRange)
{
    MakeForm();
    TFrmOption* f = FrmOption;
    struct Case {
        TSpinEdit* edit;
        const char* says;
    } cases[] = {{f->EdtWait, "Wait: the tick interval in milliseconds, applied at once; 1 to 1000"},
                 {f->EdtSizeX, "Size X: the playfield's width in cells, from the next start on; 16 to 1000"},
                 {f->EdtSizeY, "Size Y: the playfield's height in cells, from the next start on; 16 to 1000"},
                 {f->EdtTutu, "Tutu: tubes a new game places, and each refill; 1 to 100"}};
    for (const Case& k : cases) {
        EXPECT_EQ(k.edit->Hint(), k.says);
        EXPECT_EQ(Widget(k.edit)->toolTip().toStdString(), k.says);
    }
    // A hint shows only while ShowHint is on.
    TSpinEdit* e = f->EdtTutu;
    // Switching hints off has to clear a tooltip already set. A hint given meanwhile is kept back,
    // and appears once hints are on again.
    e->SetShowHint(false);
    EXPECT_TRUE(Widget(e)->toolTip().isEmpty());
    e->SetHint("new");
    EXPECT_TRUE(Widget(e)->toolTip().isEmpty());
    e->SetShowHint(true);
    EXPECT_EQ(Widget(e)->toolTip().toStdString(), "new");
}

// The dialog's own focus, the one it gives back whenever it is active: the offscreen platform
// does not always activate a window shown again.
TEST(OptionDialog, EveryOpeningStartsOnTheInterval)
{
    MakeForm();
    for (int opening = 0; opening < 3; ++opening) {
        QWidget* first = nullptr;
        RunModal([&] {
            // The window's own focus widget is used, not the application's, which would be null
            // whenever the platform left the dialog inactive.
            first = Window(FrmOption)->focusWidget();
            // Leave the focus elsewhere: on Tutu, OK, then Cancel.
            for (int i = 0; i < opening + 3; ++i)
                QTest::keyClick(Window(FrmOption)->focusWidget(), Qt::Key_Tab);
            FrmOption->SetModalResult(mrCancel);
        });
        // The focus must be on a child of the spin box, its line edit, as a widget does not count
        // as its own ancestor. A null pointer fails too, which covers a dialog whose lambda did
        // not run.
        EXPECT_TRUE(first && Widget(FrmOption->EdtWait)->isAncestorOf(first)) << "opening " << opening;
    }
}

// Typing at the opening replaces the interval ("50", not "50100"), at the first opening and at
// one after the cursor was left inside the text.
TEST(OptionDialog, TypingAtTheOpeningReplacesTheInterval)
{
    MakeForm();
    for (int opening = 0; opening < 2; ++opening) {
        WithDialog([] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(Window(FrmOption)));
            // Nothing is selected by the test itself, so the 50 replaces the old number only if
            // the dialog selects the text when it opens.
            QTest::keyClicks(QApplication::focusWidget(), "50");
            // Home and Right leave the cursor behind the first digit with nothing selected. Were
            // that to last until the next opening, typing 50 into 100 would give 15000, stored as
            // 1000.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        });
        EXPECT_EQ(pref[prInterval], 50) << "opening " << opening;
        EXPECT_EQ(Form1->Timer1->Interval(), 50) << "opening " << opening;
        // Puts back a value other than 50, so the second round cannot pass on what the first one
        // stored.
        pref[prInterval] = 100;
    }
}

TEST(OptionDialog, EnterAndEscDoNothing)
{
    MakeForm();
    int clicks = 0;
    // Both handlers are replaced by counters, so a key that did press a button would be counted
    // and would not close the dialog.
    FrmOption->Button1->OnClick = [&](TObject*) { ++clicks; };
    FrmOption->Button2->OnClick = [&](TObject*) { ++clicks; };
    bool stillOpen = false;
    const TModalResult r = RunModal([&] {
        // The casts give the list one element type. Three keys at each of three places make nine
        // presses, none of which may do anything.
        for (TControl* at : {static_cast<TControl*>(FrmOption->EdtWait), static_cast<TControl*>(FrmOption->Button1),
                             static_cast<TControl*>(FrmOption->Button2)}) {
            Widget(at)->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(QApplication::focusWidget(), key);
        }
        // Has to be read while the modal loop still runs, because afterwards the dialog is hidden
        // and holds a result in any case.
        stillOpen = FrmOption->Visible() && FrmOption->ModalResult() == mrNone;
        FrmOption->SetModalResult(mrOk);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(r, mrOk);
}

TEST(OptionDialog, AButtonHandlerSetsTheResultThatEndsTheDialog)
{
    MakeForm();
    FrmOption->Button2->OnClick = [](TObject* sender) {
        EXPECT_EQ(sender, FrmOption->Button2);
        FrmOption->SetModalResult(mrCancel);
    };
    FrmOption->Button1->OnClick = [](TObject*) { FrmOption->SetModalResult(mrOk); };
    // Neither lambda sets the result itself, so only the button's handler can end the loop. The
    // second run also shows that the mrCancel of the first does not linger into a new opening.
    EXPECT_EQ(RunModal([] { QTest::mouseClick(Widget(FrmOption->Button2), Qt::LeftButton); }), mrCancel);
    EXPECT_EQ(RunModal([] { QTest::keyClick(Widget(FrmOption->Button1), Qt::Key_Space); }), mrOk);
    EXPECT_FALSE(FrmOption->Visible());
}

TEST(OptionDialog, ClosingThroughTheWindowSystemGivesCancel)
{
    MakeForm();
    // No handler takes part: closing the window underneath must itself turn into mrCancel, or the
    // modal loop would go on.
    EXPECT_EQ(RunModal([] { Window(FrmOption)->windowHandle()->close(); }), mrCancel);
    EXPECT_FALSE(FrmOption->Visible());
    EXPECT_FALSE(Application->Terminated()) << "only the main window's close ends the program";
}

TEST(OptionDialog, TheMainWindowTakesNoInputWhileItIsOpen)
{
    MakeForm();
    // The main window is shown first, so that the key and the click have a visible target and only
    // the open dialog keeps them out.
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    int commands = 0, presses = 0;
    Form1->Pause1->OnClick = [&](TObject*) { ++commands; };
    Form1->PaintBox1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    RunModal([] {
        QTest::keyClick(Window(Form1), Qt::Key_P);
        QTest::mouseClick(Widget(Form1->PaintBox1), Qt::LeftButton, {}, QPoint(30, 30));
        // Set last, so that both inputs are sent while the dialog is still open.
        FrmOption->SetModalResult(mrCancel);
    });
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(presses, 0);
}

// What a field holds when OK is chosen is what is stored, clamped to the field's range and
// its minimum when it is not a number, whether OK is clicked or chosen by its mnemonic.
struct Typed {
    int index;  // into pref: 1 interval, 2 width, 3 height, 4 tubes
    const char* text;
    std::int32_t stored;
};
// One entry together with the way OK is chosen; TypedCases crosses the two.
struct TypedCase {
    Typed typed;
    bool viaMnemonic;
};

// Indexed by the same number as pref, from 1 to 4, so place 0 is only a filler.
const char* const FieldNames[] = {"", "Wait", "SizeX", "SizeY", "Tutu"};

// Builds a name of letters, digits and underscores, as GoogleTest demands, with each other
// character turned into an underscore. A "-3" in Tutu by mouse becomes "Tutu__3_Mouse", and an
// empty interval by mnemonic "Wait_empty_AltO". Names must stay distinct within the suite.
std::string CaseName(const TypedCase& k)
{
    std::string text;
    for (const char* c = k.typed.text; *c; ++c)
        text += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::string(FieldNames[k.typed.index]) + "_" + (text.empty() ? "empty" : text) + "_" +
           (k.viaMnemonic ? "AltO" : "Mouse");
}

void PrintTo(const TypedCase& k, std::ostream* os) { *os << CaseName(k); }

class TypedAtOk : public ::testing::TestWithParam<TypedCase> {};

// Takes 1 to 4, matching the places in pref; 0 would read before the array. It looks at FrmOption
// on each call, so MakeForm has to come first.
TSpinEdit* Field(int index)
{
    TSpinEdit* fields[] = {FrmOption->EdtWait, FrmOption->EdtSizeX, FrmOption->EdtSizeY, FrmOption->EdtTutu};
    return fields[index - 1];
}

TEST_P(TypedAtOk, StoresWhatTheFieldHolds)
{
    const Typed k = GetParam().typed;
    const bool viaMnemonic = GetParam().viaMnemonic;
    MakeForm();
    std::vector<std::string> messages;
    // Installed before the dialog opens, since the restart message is expected as a result of
    // choosing OK.
    Seams.message = [&](const std::string& text) { messages.push_back(text); };
    QTimer::singleShot(0, [k, viaMnemonic] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window(FrmOption)));
        // Mouse and keys go to the line edit inside the spin box, as that is the widget a player
        // clicks and types into.
        QWidget* edit = static_cast<TSpinBoxWidget*>(Widget(Field(k.index)))->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Needed for the empty entries: with nothing typed over the selection, the old number
        // would otherwise remain in the field.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, k.text);
        // Checks the raw text before OK, so numbers beyond the range must have been taken digit by
        // digit. If this fails, the lambda returns with the dialog open, and the watchdog below
        // ends it.
        ASSERT_EQ(Field(k.index)->Text(), k.text) << "typed as given";
        if (viaMnemonic)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        else
            QTest::mouseClick(Widget(FrmOption->Button1), Qt::LeftButton);
    });
    bool stuck = false;
    // Fires within the modal loop after 5 seconds and cancels the dialog, so an OK that does
    // nothing becomes a failed test and not a hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        FrmOption->SetModalResult(mrCancel);
    });
    watchdog.start(5000);
    // Opens the dialog through the menu command and returns only once it has closed. Both timers
    // must therefore be started before this line.
    Form1->Option1->Click();
    ASSERT_FALSE(stuck) << "OK did not close the dialog";
    Prefs want = DefaultTestPrefs;
    want[static_cast<std::size_t>(k.index)] = k.stored;
    EXPECT_EQ(PrefsNow(), want);
    EXPECT_EQ(Form1->Timer1->Interval(), pref[prInterval]);
    // The message depends on the stored size, not on which field was touched, so a change of
    // interval or tubes must stay silent.
    const bool resized = pref[prWidth] != DefaultTestPrefs[prWidth] || pref[prHeight] != DefaultTestPrefs[prHeight];
    EXPECT_EQ(messages, resized ? std::vector<std::string>{"Please restart to change size."}
                                : std::vector<std::string>{});
}

// Crosses 17 entries with two ways of choosing OK, which makes 34 cases, the mouse ones first.
std::vector<TypedCase> TypedCases()
{
    // Each field gets a value in range, one below it, one above it and an empty text. 99999999999
    // does not fit into 32 bits and must still count as too large, giving 1000 and not the
    // minimum.
    const Typed typed[] = {
        {1, "250", 250}, {1, "0", 1},  {1, "", 1},  {1, "5000", 1000}, {2, "30", 30}, {2, "3", 16}, {2, "", 16},
        {2, "1001", 1000}, {3, "17", 17}, {3, "1", 16}, {3, "", 16}, {3, "99999999999", 1000}, {4, "9", 9},
        {4, "0", 1}, {4, "", 1}, {4, "-3", 1}, {4, "250", 100},
    };
    std::vector<TypedCase> out;
    for (bool mnemonic : {false, true})
        for (const Typed& k : typed)
            out.push_back({k, mnemonic});
    return out;
}

std::string TypedCaseName(const ::testing::TestParamInfo<TypedCase>& info) { return CaseName(info.param); }

// The list is built before any test runs, so TypedCases may use only its own constants and not the
// forms.
INSTANTIATE_TEST_SUITE_P(Fields, TypedAtOk, ::testing::ValuesIn(TypedCases()), TypedCaseName);

// A plain spin box refuses a digit that takes the number past its range ("5000" became 500).
TEST(SpinEdit, AnyWholeNumberIsTypedAndLeavingTheFieldShowsTheNearestEnd)
{
    MakeForm();
    struct Case {
        TSpinEdit* field;
        const char* typed;
        const char* shown;
    } cases[] = {{FrmOption->EdtWait, "5000", "1000"}, {FrmOption->EdtTutu, "0", "1"},
                 {FrmOption->EdtSizeX, "12345678901234", "1000"}, {FrmOption->EdtSizeY, "-20", "16"}};
    // Runs inside the modal loop so that the fields are shown and Tab moves a real focus; leaving
    // the field is what tidies its text.
    RunModal([&] {
        for (const Case& k : cases) {
            QWidget* edit = static_cast<TSpinBoxWidget*>(Widget(k.field))->lineEdit();
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, k.typed);
            // While the field has the focus it keeps the text as typed, even a minus sign or 14
            // digits that exceed an int. Only the Tab after it brings 12345678901234 down to 1000
            // and -20 up to 16.
            EXPECT_EQ(k.field->Text(), k.typed) << "every digit taken";
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_EQ(k.field->Text(), k.shown) << k.typed << " once the focus left";
        }
        FrmOption->SetModalResult(mrCancel);
    });
}

TEST(SpinEdit, ValuesPutInAreClampedToTheRange)
{
    MakeForm();
    TSpinEdit* e = FrmOption->EdtSizeX;  // 16 .. 1000
    // The pairs 15 and 16, and 1000 and 1001, sit on either side of each end of the range; INT_MAX
    // must not wrap round on the way.
    struct Case {
        int put, read;
    } cases[] = {{16, 16}, {500, 500}, {1000, 1000}, {15, 16}, {0, 16}, {-5, 16}, {1001, 1000}, {INT_MAX, 1000}};
    for (const auto& k : cases) {
        e->SetValue(k.put);
        EXPECT_EQ(e->Value(), k.read) << k.put;
        // The text has to follow the clamped number, not the one put in: after 15 it reads "16".
        EXPECT_EQ(e->Text(), std::to_string(k.read));
    }
}

TEST(SpinEdit, ReadingGivesTheNearestValueOrTheMinimum)
{
    MakeForm();
    TSpinEdit* e = FrmOption->EdtSizeY;  // 16 .. 1000
    // Spaces around a number are ignored, but one inside it makes it no number, so "4 0" gives the
    // minimum and not 40. For numbers too long for an int the sign decides the end: 99999999999
    // reads as 1000, and its negative as 16.
    struct Case {
        const char* text;
        int read;
    } cases[] = {{"40", 40},     {" 41 ", 41},  {"3", 16},   {"-7", 16},  {"5000", 1000}, {"99999999999", 1000},
                 {"-99999999999", 16}, {"", 16}, {"abc", 16}, {"12x", 16}, {"-", 16}, {"4 0", 16}};
    for (const auto& k : cases) {
        e->SetText(k.text);
        EXPECT_EQ(e->Value(), k.read) << '"' << k.text << '"';
    }
    // A number the field accepts reads as the field reads it, as it will show it once tidied.
    const std::string grouped = "1" + Widget(e)->locale().groupSeparator().toStdString() + "000";
    e->SetText(grouped);
    // Where the group separator is a comma the text is "1,000". Taken as no number it would give
    // 16, so 1000 shows that the field's own locale was used.
    EXPECT_EQ(e->Value(), 1000) << grouped;
}

}  // namespace
