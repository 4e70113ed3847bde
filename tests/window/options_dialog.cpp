// The Option command under the offscreen platform: the record into the dialog and back,
// driven from inside the dialog's modal loop. The dialog's own look and keys: window_option.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_option.h"
#include "core/pref_fields.h"
#include "core/seams.h"
#include "platform/memory.h"
#include "platform/qt/peers.h"
#include "settings/field_fits.h"
#include "settings/prefs.h"
#include "settings/save_fault.h"
#include "tests/support/fixture.h"

namespace {

const char Restart[] = "Please restart to change size.";
std::vector<std::string> shown;

void Start(Prefs prefs = DefaultTestPrefs)
{
    MakeForm(1, prefs);
    shown.clear();
    Seams.message = [](const std::string& text) { shown.push_back(text); };
}

// WithDialog, checking that the dialog is shown and stops the ticks while it is open.
void WithCheckedDialog(const std::function<void()>& inside)
{
    bool ran = false;
    WithDialog([&] {
        ran = true;
        EXPECT_TRUE(FrmOption->Visible());
        EXPECT_FALSE(Form1->Timer1->Enabled()) << "no tick under the dialog";
        inside();
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(FrmOption->Visible());
    EXPECT_TRUE(Form1->Timer1->Enabled()) << "enabled again whatever the result";
}

void Type(TSpinEdit* e, const std::string& text) { e->SetText(text); }
void Ok() { FrmOption->Button1->Click(); }
void Cancel() { FrmOption->Button2->Click(); }

std::vector<int> Shown()
{
    return {FrmOption->EdtWait->Value(), FrmOption->EdtSizeX->Value(), FrmOption->EdtSizeY->Value(),
            FrmOption->EdtTutu->Value()};
}

}  // namespace

// Each field offers its setting's range from the rules' table, the one the store clamps to
// (the table's numbers and the clamping: settings_options, settings_file).
TEST(OptionLimits, EachFieldOffersItsSettingsRange)
{
    Start();
    const struct {
        TSpinEdit* edit;
        TPrefField field;
    } cases[] = {{FrmOption->EdtWait, prInterval},
                 {FrmOption->EdtSizeX, prWidth},
                 {FrmOption->EdtSizeY, prHeight},
                 {FrmOption->EdtTutu, prTubes}};
    for (const auto& k : cases) {
        EXPECT_EQ(k.edit->MinValue(), LimitOf(k.field).lo) << k.edit->Name;
        EXPECT_EQ(k.edit->MaxValue(), LimitOf(k.field).hi) << k.edit->Name;
    }
}

TEST(OptionCommand, OkWithoutChangesShowsNoMessageAndChangesNothing)
{
    Start({70, 100, 24, 20, 5});
    WithCheckedDialog([] {
        EXPECT_EQ(Shown(), (std::vector<int>{100, 24, 20, 5}));
        Ok();
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PrefsNow(), (Prefs{70, 100, 24, 20, 5}));
    EXPECT_EQ(Form1->Timer1->Interval(), 100);
}

TEST(OptionCommand, OkAppliesTheIntervalAtOnceAndStoresTheTubes)
{
    Start();
    WithCheckedDialog([] {
        Type(FrmOption->EdtWait, "250");
        Type(FrmOption->EdtTutu, "9");
        Ok();
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PrefsNow(), (Prefs{0, 250, 24, 20, 9}));
    EXPECT_EQ(Form1->Timer1->Interval(), 250);
}

// The size is compared with what is stored for the next start, not with the running size.
TEST(OptionCommand, SizeChangeIsAnnouncedEachTimeTheStoredSizeChanges)
{
    Start();
    WithCheckedDialog([] {
        Type(FrmOption->EdtSizeX, "30");
        Ok();
    });
    EXPECT_EQ(shown, std::vector<std::string>{Restart});
    EXPECT_EQ(PrefsNow(), (Prefs{0, 100, 30, 20, 5}));
    EXPECT_EQ(WX, 24) << "the running playfield keeps its size";

    WithCheckedDialog([] {
        EXPECT_EQ(FrmOption->EdtSizeX->Value(), 30);
        Ok();
    });
    EXPECT_EQ(shown.size(), 1u) << "30 is stored already";

    WithCheckedDialog([] {
        Type(FrmOption->EdtSizeX, "24");
        Ok();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{Restart, Restart}));
    EXPECT_EQ(PrefsNow(), (Prefs{0, 100, 24, 20, 5}));

    WithCheckedDialog([] {
        Type(FrmOption->EdtSizeY, "16");
        Ok();
    });
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(pref[prHeight], 16);
    EXPECT_EQ(WY, 20);
}

// Cancel and the window system's close both forget what was typed.
TEST(OptionCommand, LeavingWithoutOkForgetsTypedValues)
{
    Start({5, 100, 24, 20, 5});
    const std::function<void()> leave[] = {Cancel,
                                          [] { static_cast<TFormPeer*>(FrmOption->Peer())->window->close(); }};
    for (const auto& how : leave) {
        WithCheckedDialog([&] {
            EXPECT_EQ(Shown(), (std::vector<int>{100, 24, 20, 5})) << "refilled from the record";
            Type(FrmOption->EdtWait, "250");
            Type(FrmOption->EdtSizeX, "40");
            Type(FrmOption->EdtSizeY, "41");
            Type(FrmOption->EdtTutu, "9");
            how();
        });
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(PrefsNow(), (Prefs{5, 100, 24, 20, 5}));
        EXPECT_EQ(Form1->Timer1->Interval(), 100);
    }
}

// Values outside the ranges, from a settings file or typed, show clamped and OK stores them so.
// A number field can hold typed text outside its range ("3" on the way to "30"); OK never
// stores what the dialog's ranges forbid, and takes every field as it is at that moment.
TEST(OptionCommand, ValuesOutsideTheRangesShowAndAreStoredClamped)
{
    const struct {
        const char* what;
        Prefs start;
        std::vector<int> shows;
        std::vector<const char*> typed;  // wait, x, y, tubes; nullptr: left as shown
        Prefs stored;
    } cases[] = {
        {"extremes from the file", {INT_MIN, INT_MAX, INT_MIN, 0, INT_MIN}, {1000, 16, 16, 1}, {},
         {INT_MIN, 1000, 16, 16, 1}},
        {"just outside, from the file", {0, 0, 15, 16, 101}, {1, 16, 16, 100}, {}, {0, 1, 16, 16, 100}},
        {"typed", DefaultTestPrefs, {100, 24, 20, 5}, {"0", "3", "5000", ""}, {0, 1, 16, 1000, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWorld();
        Start(c.start);
        WithCheckedDialog([&] {
            EXPECT_EQ(Shown(), c.shows);
            TSpinEdit* const edits[] = {FrmOption->EdtWait, FrmOption->EdtSizeX, FrmOption->EdtSizeY,
                                        FrmOption->EdtTutu};
            for (std::size_t i = 0; i < c.typed.size(); ++i)
                if (c.typed[i])
                    Type(edits[i], c.typed[i]);
            Ok();
        });
        EXPECT_EQ(PrefsNow(), c.stored);
        EXPECT_EQ(shown, std::vector<std::string>{Restart}) << "the stored size was clamped";
        EXPECT_EQ(Form1->Timer1->Interval(), c.stored[prInterval]);
    }
}

TEST(OptionCommand, ModeAndPauseMarkSurviveTheDialog)
{
    Start();
    for (TGameMode m : {moTitle, moPlay, moOver, moPause}) {
        for (bool ok : {true, false}) {
            SCOPED_TRACE(std::to_string(m) + (ok ? " ok" : " cancel"));
            mo = m;
            pausemark = m == moPause;
            Form1->Pause1->SetChecked(pausemark);
            WithCheckedDialog([ok] {
                Type(FrmOption->EdtWait, "120");
                ok ? Ok() : Cancel();
            });
            EXPECT_EQ(mo, m);
            EXPECT_EQ(pausemark, m == moPause);
            EXPECT_EQ(Form1->Pause1->Checked(), m == moPause);
        }
    }
}

// No tick runs while the dialog is open, however long it stays open.
TEST(OptionCommand, NoTickRunsWhileTheDialogIsOpen)
{
    Start({0, 1, 24, 20, 5});
    int ticks = 0;
    Form1->Timer1->OnTimer = [&](TObject*) { ++ticks; };
    WithCheckedDialog([&] {
        QTimer::singleShot(60, [] { Ok(); });
    });
    EXPECT_EQ(ticks, 0);
}

std::string TempDir()
{
    char tmpl[] = "/tmp/pebblorama-options-XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "";
}

TEST(OptionCommand, CloseSavesTheRecordTheDialogChanged)
{
    Start();
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    fi_ini = dir + "/.game";
    WithCheckedDialog([] {
        Type(FrmOption->EdtWait, "250");
        Type(FrmOption->EdtTutu, "9");
        Ok();
    });
    Form1->Quit1->Click();
    EXPECT_FALSE(Form1->Visible());
    std::int32_t back[PrefCount] = {};
    LoadPrefs(fi_ini, back);
    EXPECT_EQ((Prefs{back[0], back[1], back[2], back[3], back[4]}), (Prefs{0, 250, 24, 20, 9}));
    std::filesystem::remove_all(dir);
}

// A save that fails loses the settings of this run but neither stops the close nor shows
// anything, and the file of the last run stays as it was.
TEST(OptionCommand, CloseGoesOnWhenTheSaveFails)
{
    Start();
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    fi_ini = dir + "/.game";
    const std::int32_t last[PrefCount] = {7, 8, 16, 17, 1};
    ASSERT_TRUE(SavePrefs(fi_ini, last));
    Seams.saveFault = [](TSaveStep s) { return s == TSaveStep::Rename; };
    pref[prHighScore] = 99;
    ::testing::internal::CaptureStderr();
    Form1->Quit1->Click();
    const std::string said = ::testing::internal::GetCapturedStderr();
    Seams.saveFault = nullptr;
    EXPECT_EQ(said, "pebblorama: settings not saved to " + fi_ini + ": Input/output error\n");
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(shown.empty());
    std::int32_t back[PrefCount] = {};
    LoadPrefs(fi_ini, back);
    EXPECT_EQ((Prefs{back[0], back[1], back[2], back[3], back[4]}), (Prefs{7, 8, 16, 17, 1}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
    std::filesystem::remove_all(dir);
}

// Whatever ends the program while OK's message box is showing (TERM, HUP, a lost X server)
// saves every value OK confirmed: here the window is closed from inside the box.
TEST(OptionCommand, ACloseDuringTheMessageBoxSavesEveryConfirmedValue)
{
    struct Case {
        const char* what;
        std::uint64_t room;  // bytes the process may have; 0: no limit
        Prefs saved;
        const char* message;  // how the box's text starts
    } cases[] = {{"restart", 0, {0, 250, 30, 25, 7}, Restart},
                 {"does not fit", FieldMemory(100, 100), {0, 250, 24, 20, 7}, "A playfield of 300 x 250 cells"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWorld();
        Start();
        static std::uint64_t room;
        room = c.room;
        if (room)
            Seams.memoryFacts = [] {
                TMemoryFacts f;
                f.available = room;
                return f;
            };
        const std::string dir = TempDir();
        ASSERT_FALSE(dir.empty());
        fi_ini = dir + "/.game";
        Seams.message = [](const std::string& text) {
            shown.push_back(text);
            Form1->Quit1->Click();
        };
        WithDialog([&] {
            Type(FrmOption->EdtWait, "250");
            Type(FrmOption->EdtSizeX, c.room ? "300" : "30");
            Type(FrmOption->EdtSizeY, c.room ? "250" : "25");
            Type(FrmOption->EdtTutu, "7");
            Ok();
        });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind(c.message, 0), 0u) << shown[0];
        EXPECT_TRUE(Application->Terminated());
        std::int32_t back[PrefCount] = {};
        EXPECT_EQ(LoadPrefs(fi_ini, back), TLoad::Read);
        EXPECT_EQ((Prefs{back[0], back[1], back[2], back[3], back[4]}), c.saved);
        std::filesystem::remove_all(dir);
    }
}
