// Playing a recording in the window: the header in place of settings file and clock, the
// recorded pace times the speed, the player's input ignored, the settings file never
// written; a cut last line, a malformed recording.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/frm_option.h"
#include "core/seams.h"
#include "demo/hooks.h"
#include "demo/play.h"
#include "demo/steps.h"
#include "platform/printable.h"
#include "settings/save_fault.h"
#include "tests/support/fixture.h"
#include "tests/support/scratch.h"

namespace {

std::string Write(const std::string& text)
{
    const std::string path = ScratchPath("demo" + std::to_string(getpid()));
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void Play(const std::string& text, PlayOptions options = {}, std::string* warning = nullptr)
{
    std::string error, said;
    ASSERT_TRUE(LoadDemo(Write(text), options, error, said)) << error;
    if (warning)
        *warning = said;
    else
        EXPECT_EQ(said, "");
    Startup = DemoStartup({});
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
    DemoStart(DemoWindow(Form1));
}

void Fire() { Form1->Timer1->OnTimer(Form1->Timer1); }

// Fires the timer until the demo is over; false when it never ends.
bool ToTheEnd()
{
    for (int i = 0; i < 10000 && Form1->Timer1->Enabled(); ++i)
        Fire();
    return !Form1->Timer1->Enabled();
}

std::string Step(const std::string& line) { return line.substr(0, line.find(",\"wx\"")); }

int saves = 0;

}  // namespace

TEST(Playing, TheHeaderStandsInForSettingsAndClockAndTheWholeScriptPlays)
{
    Play("pref 2 16\npref 3 17\npref 0 -7\nseed 11\ntick 2\ndown 300 200\ntick 20\nmove 80 30 left\ntick 3\nreset\n"
         "shot x\n");
    EXPECT_EQ(WX, 16);
    EXPECT_EQ(WY, 17);
    EXPECT_EQ(pref[prHighScore], -7);
    EXPECT_EQ(Step(StateLine()), "{\"step\":0,\"cmd\":\"start\"");
    Fire();
    Fire();
    EXPECT_EQ(mo, moTitle);
    Fire();  // the press, then the first tick of the game
    EXPECT_EQ(mo, moPlay);
    EXPECT_EQ(Step(StateLine()), "{\"step\":4,\"cmd\":\"tick\"");
    ASSERT_TRUE(ToTheEnd());
    EXPECT_EQ(mo, moTitle);
    EXPECT_EQ(Step(StateLine()), "{\"step\":29,\"cmd\":\"shot\"");
}

TEST(Playing, ThePlayersInputDoesNothingAndTheSettingsFileIsNeverWritten)
{
    Play("seed 3\ntick 5\n");
    Seams.saveFault = [](TSaveStep) {
        ++saves;
        return true;
    };
    Fire();
    const std::string before = StateLine();
    Form1->PaintBox1->OnMouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 300, 200);
    Form1->PaintBox1->OnMouseMove(Form1->PaintBox1, TShiftState{ssLeft}, 100, 100);
    Form1->Reset1->Click();
    Form1->Pause1->Click();
    QTimer::singleShot(2000, [] { FrmOption->SetModalResult(mrCancel); });
    Form1->Option1->Click();
    EXPECT_FALSE(FrmOption->Visible());
    EXPECT_EQ(StateLine(), before);
    EXPECT_EQ(mo, moTitle);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    Form1->Quit1->Click();
    TCloseAction action = caHide;
    Form1->OnClose(Form1, action);
    EXPECT_EQ(saves, 0);
}

TEST(Playing, TheCaptionNamesTheDemoAndItsEndAndTheIgnoredCommandsAreGreyedOut)
{
    Play("seed 2\ntick 3\n");
    const std::string name = "Pebblorama - demo" + std::to_string(getpid());
    EXPECT_EQ(Form1->Caption(), name);
    for (TMenuItem* item : {Form1->Reset1, Form1->Pause1, Form1->Option1})
        EXPECT_FALSE(item->Enabled()) << item->Caption();
    for (TMenuItem* item : {Form1->Quit1, Form1->HowToPlay1, Form1->About1})
        EXPECT_TRUE(item->Enabled()) << item->Caption();
    Fire();
    EXPECT_EQ(Form1->Caption(), name);
    ASSERT_TRUE(ToTheEnd());
    EXPECT_EQ(Form1->Caption(), name + " (ended)");
    EXPECT_FALSE(Form1->Reset1->Enabled());
}

// Help changes nothing of the game: the demo stands still while it is open and goes on after;
// an ended demo stays ended.
TEST(Playing, HelpStopsTheDemoWhileItIsOpenAndLeavesAnEndedOneEnded)
{
    Play("seed 2\ntick 3\n");
    Fire();
    const std::string before = StateLine();
    for (TMenuItem* item : {Form1->HowToPlay1, Form1->About1}) {
        WithModal([item] { item->Click(); },
                  [](QWidget* help) {
                      EXPECT_FALSE(Form1->Timer1->Enabled());
                      help->close();
                  });
        EXPECT_TRUE(Form1->Timer1->Enabled()) << item->Name;
        EXPECT_EQ(StateLine(), before) << item->Name;
    }
    ASSERT_TRUE(ToTheEnd());
    WithModal([] { Form1->HowToPlay1->Click(); }, [](QWidget* help) { help->close(); });
    EXPECT_FALSE(Form1->Timer1->Enabled()) << "an ended demo stays ended";
}

TEST(Playing, TheRecordedIntervalAndItsChangesAreDividedByTheSpeed)
{
    Play("pref 1 100\ntick 2\npref 1 5\ntick 9\npref 1 1000\ntick\n", {20, false});
    EXPECT_EQ(Form1->Timer1->Interval(), 5);
    Fire();
    Fire();
    EXPECT_EQ(Step(StateLine()), "{\"step\":2,\"cmd\":\"tick\"");
    Fire();  // the pref, then one tick
    EXPECT_EQ(Form1->Timer1->Interval(), 1);
    EXPECT_EQ(Step(StateLine()), "{\"step\":4,\"cmd\":\"tick\"");
    Fire();  // 4 ticks a millisecond at 5 ms / 20
    EXPECT_EQ(Step(StateLine()), "{\"step\":8,\"cmd\":\"tick\"");
    Fire();  // the last four of the nine
    Fire();  // the pref, the last tick, and the end
    EXPECT_EQ(Form1->Timer1->Interval(), 50);
    EXPECT_EQ(Step(StateLine()), "{\"step\":14,\"cmd\":\"tick\"");
    EXPECT_FALSE(Form1->Timer1->Enabled());
}

// However slow a tick, a firing works some 20 ms and leaves the rest to the next, so that the
// window answers; the game comes out the same.
TEST(Playing, AFiringWorksBoundedTimeAndTheRestComesLaterToTheSameEnd)
{
    const std::string script = "pref 2 60\npref 3 40\nseed 3\ntick 20\ndown 300 200\ntick 150\nmove 40 40 left\ntick 30\n";
    Play(script, {1, false});
    ASSERT_TRUE(ToTheEnd());
    const std::string paced = StateLine();

    ResetWorld();
    Play(script, {10000, false});
    Seams.applyFault = [](const TInput& in) {
        if (in.kind == TInputKind::Tick)
            usleep(5000);
    };
    Fire();  // asks for 100 ticks; 20 ms hold four or five of these
    EXPECT_LE(std::stol(Step(StateLine()).substr(8)), 6) << StateLine().substr(0, 40);
    ASSERT_TRUE(ToTheEnd());
    EXPECT_EQ(StateLine(), paced);
}

TEST(Playing, AtTheEndTheLastFrameStaysOrWithExitAtEndTheStateLineIsPrinted)
{
    Play("seed 2\ntick 3\n", {1, true});
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(ToTheEnd());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, StateLine());
    EXPECT_EQ(Step(out), "{\"step\":3,\"cmd\":\"tick\"");
    EXPECT_TRUE(Application->Terminated());
}

// A handler that throws ends the demo. With --exit-at-end the program ends too, with the
// message on stderr and exit code 1, instead of waiting for a player who is not there.
TEST(Playing, AHandlerThatThrowsEndsTheDemo)
{
    for (const bool exitAtEnd : {true, false}) {
        SCOPED_TRACE(exitAtEnd ? "exit at end" : "last frame stays");
        ResetWorld();
        Play("seed 2\ntick 3\nreset\ntick 4\n", {1, exitAtEnd});
        Seams.applyFault = [](const TInput& in) {
            if (in.kind == TInputKind::Reset)
                throw Exception("no more \x1b[31mred");
        };
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        // Without --exit-at-end the error goes on to the timer, which shows it in a box.
        if (exitAtEnd) {
            EXPECT_TRUE(ToTheEnd());
        } else {
            EXPECT_THROW(ToTheEnd(), Exception);
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no final state line";
        EXPECT_FALSE(Form1->Timer1->Enabled());
        EXPECT_EQ(Application->Terminated(), exitAtEnd);
        EXPECT_EQ(Application->ExitCode(), exitAtEnd ? 1 : 0);
        if (exitAtEnd) {
            EXPECT_EQ(err, "pebblorama: script line 3: no more \\x1b[31mred\n");
        }
    }
}

// A killed recorder leaves part of a line: the recording plays up to the line before.
TEST(Playing, ACutLastLineIsLeftOutWithAWarning)
{
    std::string warning;
    Play("seed 5\ntick 3\ndown 300 200\ntick 2\ntic", {}, &warning);
    EXPECT_NE(warning.find("line 5 is cut off"), std::string::npos) << warning;
    ASSERT_TRUE(ToTheEnd());
    EXPECT_EQ(Step(StateLine()), "{\"step\":6,\"cmd\":\"tick\"");
    EXPECT_EQ(mo, moPlay);
}

TEST(Playing, AMalformedOrUnreadableRecordingIsRefusedBeforeAnything)
{
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"tick\nbogus\n", "script line 2: unknown command 'bogus'"},
        {"pref 5 0\n", "script line 1:"},
        {"seed 1\ntick 0\ntick", "script line 2:"},
        {"# a comment\n\ndown 1.5 3\n", "script line 3:"},
        {"tick 2147483648\n", "script line 1:"},
        {"", "the recording is empty"},
        {"\n# only a comment\n\n", "the recording is empty"},
        {"tick 5", "the recording's only line is cut off"},
        {std::string(1 << 16, '\0'), "the recording's only line is cut off"},
        {"# a comment\ntick 5", "the recording is empty but for its last line, line 2, which is cut off"},
        {"\xef\xbb\xbfpref 1\n", "script line 1: wrong number of arguments"},  // a byte order mark is skipped
        {"tick\n\xe2\x80\xae" "bogus\n", "script line 2: unknown command '\\xe2\\x80\\xaebogus'"},
        {"tick\n\x7f" "ELF\x02\x01\x1b[2J\xff\n", "script line 2: unknown command '\\x7fELF\\x02\\x01\\x1b[2J\\xff'"},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.text);
        std::string error, warning;
        EXPECT_FALSE(LoadDemo(path, {}, error, warning)) << c.text.substr(0, 40);
        EXPECT_EQ(error.rfind(path + ": " + c.message, 0), 0u) << error;
        EXPECT_FALSE(Playing());
    }
    // Only a regular file of at most MaxDemoBytes is read: a pipe would block, a device or a
    // huge file fill the memory.
    const std::string fifo = ScratchPath("fifo"), huge = Write("");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(MaxDemoBytes) + 1), 0);
    const struct {
        std::string path, reason;
    } unread[] = {
        {::testing::TempDir() + "no-such-folder/demo", ""},
        {::testing::TempDir(), "a folder, not a regular file"},
        {fifo, "a pipe, not a regular file"},
        {"/dev/zero", "a character device, not a regular file"},
        {huge, std::to_string(MaxDemoBytes + 1) + " bytes, more than the 64 MiB a recording may hold"},
    };
    for (const auto& c : unread) {
        std::string error, warning;
        EXPECT_FALSE(LoadDemo(c.path, {}, error, warning));
        EXPECT_EQ(error.rfind("cannot read " + c.path + ": " + c.reason, 0), 0u) << error;
    }
    unlink(fifo.c_str());
    unlink(huge.c_str());
    EXPECT_FALSE(Playing());
}

// A bad line of megabytes, or of binary bytes, is quoted in part, with its length.
TEST(Playing, ALongBadLineIsQuotedShortWithItsLength)
{
    const struct {
        std::string line, quoted;
    } cases[] = {
        {std::string(1 << 20, 'x'), "unknown command '" + std::string(40, 'x') + "...': " + std::string(80, 'x') +
                                        "... (a line of 1048576 bytes)"},
        {"tick " + std::string(100, '7'), "N must be a decimal integer from 1 to 2147483647, not '" +
                                              std::string(40, '7') + "...': tick " + std::string(75, '7') +
                                              "... (a line of 105 bytes)"},
        {std::string(5000, '\x1b'), "unknown command '\\x1b\\x1b"},
        {std::string(79, 'e') + "\xc3\xa9x", "unknown command '" + std::string(40, 'e') + "...': " +
                                               std::string(79, 'e') + "... (a line of 82 bytes)"},
    };
    for (const auto& c : cases) {
        const std::string path = Write("tick\n" + c.line + "\n");
        std::string error, warning;
        EXPECT_FALSE(LoadDemo(path, {}, error, warning));
        EXPECT_EQ(error.rfind(path + ": script line 2: " + c.quoted, 0), 0u) << error.substr(0, 400);
        EXPECT_LT(error.size() - path.size(), 600u);
    }
}

TEST(Printable, BytesATerminalWouldActOnAreEscaped)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"tick 3 # fine", "tick 3 # fine"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays
        {"a\tb\r\x1b[2J\x7f", "a\\x09b\\x0d\\x1b[2J\\x7f"},
        {"\xc2\x9b" "1m", "\\xc2\\x9b1m"},              // a C1 control
        {"\xe2\x82", "\\xe2\\x82"},                     // cut short
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong, a surrogate
        {std::string("\0x", 2), "\\x00x"},
        // What shows nothing or turns the text round: right-to-left override, zero width
        // space, left-to-right mark, paragraph separator, isolates, byte order mark.
        {"a\xe2\x80\xae" "b", "a\\xe2\\x80\\xaeb"},
        {"\xe2\x80\x8b\xe2\x80\x8e\xe2\x80\xa9", "\\xe2\\x80\\x8b\\xe2\\x80\\x8e\\xe2\\x80\\xa9"},
        {"\xe2\x81\xa6x\xe2\x81\xa9\xef\xbb\xbf", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9\\xef\\xbb\\xbf"},
        {"\xe2\x80\x90 \xe2\x80\xaf", "\xe2\x80\x90 \xe2\x80\xaf"},  // a hyphen and a narrow space stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.in), c.out) << c.in;
}
