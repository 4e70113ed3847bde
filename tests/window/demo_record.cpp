// Recording a game: the header start-up wrote, each handler's command in the order the
// handlers ran, runs of ticks merged, a confirmed dialog as what it stored, the final state;
// an earlier recording kept until the game ends, and when a write fails; a file that cannot be
// written; a signal during start-up; a game taken up from an earlier run recorded whole.
#include <gtest/gtest.h>

#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frm_option.h"
#include "core/seams.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "demo/play.h"
#include "demo/record.h"
#include "demo/script.h"
#include "demo/steps.h"
#include "demo/trace.h"
#include "scores/best.h"
#include "session/game.h"
#include "settings/prefs.h"
#include "tests/support/fixture.h"
#include "tests/support/scratch.h"

namespace {

std::string TempPath(const char* name) { return ScratchPath(name + std::to_string(getpid())); }

// Start-up as the program does it under --record, with a fixed settings record and seed.
void Record(const std::string& path)
{
    std::string error;
    ASSERT_TRUE(StartRecording(path, error)) << error;
    Startup = DemoStartup({[] {
                               DefaultPrefs(pref);
                               pref[prHighScore] = 42;
                           },
                           [] { return 7u; }});
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
    Seams.message = [](const std::string&) {};
    DemoStart(DemoWindow(Form1));
}

// The events as the platform delivers them: through the handlers the layout bound.
void Tick() { Form1->Timer1->OnTimer(Form1->Timer1); }
void Down(int x, int y, TMouseButton b = mbLeft)
{
    Form1->PaintBox1->OnMouseDown(Form1->PaintBox1, b, TShiftState{b == mbLeft ? ssLeft : ssRight}, x, y);
}
void Move(int x, int y, bool left)
{
    Form1->PaintBox1->OnMouseMove(Form1->PaintBox1, left ? TShiftState{ssLeft} : TShiftState{}, x, y);
}
void Close()
{
    TCloseAction action = caHide;
    Form1->OnClose(Form1, action);
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Ticks the script would run, from a parse of the whole text.
long long TicksIn(const std::string& text)
{
    Script s;
    std::string error;
    std::istringstream in(text);
    EXPECT_TRUE(ParseScript(in, s, error)) << error;
    long long n = 0;
    for (const Command& c : s.body)
        if (!c.IsShot() && c.input.kind == TInputKind::Tick)
            n += c.ticks;
    return n;
}

}  // namespace

TEST(Recording, HeaderThenEveryCommandInTheOrderItsHandlerRanThenTheFinalState)
{
    const std::string path = TempPath("rec");
    Record(path);
    Tick();
    Tick();
    Tick();
    Down(300, 200);  // starts a game
    Tick();
    Tick();
    Down(30, 30, mbRight);
    Move(40, 40, true);
    Move(-50, 5000, false);
    Form1->Pause1->Click();
    Tick();
    Form1->Pause1->Click();
    Form1->Reset1->Click();
    Close();
    const std::string final = StateLine();
    EXPECT_EQ(final.rfind("{\"step\":13,\"cmd\":\"reset\",", 0), 0u) << final;

    const auto lines = Lines(Read(path));
    const std::vector<std::string> want = {
        "pref 0 42", "pref 1 100", "pref 2 24", "pref 3 20", "pref 4 5", "seed 7", "tick 3", "down 300 200 left",
        "tick 2", "down 30 30 right", "move 40 40 left", "move -50 5000 none", "pause", "tick", "pause", "reset",
        "# " + final.substr(0, final.size() - 1)};
    ASSERT_EQ(lines.size(), want.size() + 1);
    EXPECT_EQ(lines[0][0], '#');
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(lines[i + 1], want[i]) << "line " << i + 2;

    Script s;
    std::string error;
    std::istringstream in(Read(path));
    ASSERT_TRUE(ParseScript(in, s, error)) << error;
    EXPECT_EQ(s.prefs.size(), 5u);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.body.size(), 10u);
}

// Help changes nothing of the game, so a recording holds nothing of it: the ticks on either
// side stay one run.
TEST(Recording, HelpLeavesNoLineAndARunOfTicksWhole)
{
    const std::string path = TempPath("rec");
    Record(path);
    Tick();
    for (TMenuItem* item : {Form1->HowToPlay1, Form1->About1})
        WithModal([item] { item->Click(); }, [](QWidget* help) { help->close(); });
    Tick();
    Close();
    const auto lines = Lines(Read(path));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7], "tick 2");
    EXPECT_EQ(lines[8].rfind("# {\"step\":2,\"cmd\":\"tick\",", 0), 0u) << lines[8];
}

// A run's line is counted up in place at every tick, so the file always replays every tick
// so far; near a page's end ticks are plain lines, and a run's line never crosses a page.
TEST(Recording, RunsOfTicksMergeInPlaceAndNeverCrossAPage)
{
    const std::string path = TempPath("runs");
    Record(path);
    long long ticks = 0;
    bool merged = false, plain = false;
    for (int round = 0; round < 600; ++round) {
        for (int k = 0; k <= round % 9; ++k) {
            Tick();
            ++ticks;
            ASSERT_EQ(TicksIn(Read(RecordingFile())), ticks) << "after tick " << ticks;
        }
        Move(1000 + round, 1000, false);
    }
    const std::string text = Read(RecordingFile());
    ASSERT_GT(text.size(), 3u * 4096);
    std::size_t at = 0;
    for (const std::string& l : Lines(text)) {
        if (l.rfind("tick ", 0) == 0) {
            merged = true;
            EXPECT_EQ(at / 4096, (at + 15) / 4096) << "a run's line at byte " << at << " may cross a page";
        } else if (l == "tick" && at % 4096 > 4096 - 16) {
            plain = true;
        }
        at += l.size() + 1;
    }
    EXPECT_TRUE(merged);
    EXPECT_TRUE(plain) << "no single ticks near a page's end";
}

// A pipe cannot be rewritten: one line a tick.
TEST(Recording, IntoAPipeEveryTickIsALine)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    Record("/proc/self/fd/" + std::to_string(p[1]));
    Tick();
    Tick();
    Down(30, 30);
    Tick();
    Close();
    close(p[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 11),
              (std::vector<std::string>{"tick", "tick", "down 30 30 left", "tick"}));
}

// A confirmed dialog is one line of what it stored, in the file before any message shows, so
// that a program ended while the message shows keeps it; the recording replays to its own
// final state, this run's changes included. A cancelled dialog writes nothing.
TEST(Recording, AConfirmedDialogWritesWhatItStoredBeforeAnyMessageACancelledOneNothing)
{
    const std::string path = TempPath("dialog");
    Record(path);
    Tick();
    std::vector<std::string> shown;
    Seams.message = [&shown](const std::string& text) { shown.push_back(text + " | " + Lines(Read(RecordingFile())).back()); };
    WithDialog([] {
        FrmOption->EdtWait->SetText("250");
        FrmOption->EdtSizeX->SetText("30");
        FrmOption->EdtTutu->SetText("9");
        FrmOption->Button1->Click();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Please restart to change size. | options 250 30 20 9"}));
    WithDialog([] {
        FrmOption->EdtTutu->SetText("2");
        FrmOption->Button2->Click();
    });
    Tick();
    WithDialog([] { FrmOption->Button1->Click(); });
    const auto lines = Lines(Read(RecordingFile()));
    const std::vector<std::string> body(lines.begin() + 7, lines.end());
    EXPECT_EQ(body, (std::vector<std::string>{"tick", "options 250 30 20 9", "tick", "options 250 30 20 9"}));
    const std::uint32_t changed = prefSet;
    EXPECT_EQ(changed, (1u << 1) | (1u << 2) | (1u << 4));
    Close();
    const std::string final = StateLine();
    EXPECT_EQ(final.rfind("{\"step\":4,\"cmd\":\"options\",", 0), 0u);

    ResetWorld();
    std::string error, warning;
    ASSERT_TRUE(LoadDemo(path, {10000, false}, error, warning)) << error;
    Startup = DemoStartup({});
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
    DemoStart(DemoWindow(Form1));
    for (int i = 0; i < 100 && Form1->Timer1->Enabled(); ++i)
        Tick();
    EXPECT_EQ(StateLine(), final);
    EXPECT_EQ(prefSet, changed);
    EXPECT_EQ(Form1->Timer1->Interval(), 1);  // 250 ms at 10000 times the pace
    std::filesystem::remove(path);
}

// An `options` line is no header line: a dialog confirmed first is the first body command.
TEST(Recording, ADialogBeforeAnyOtherCommandIsABodyCommand)
{
    const std::string path = TempPath("first");
    Record(path);
    WithDialog([] {
        FrmOption->EdtSizeY->SetText("16");
        FrmOption->Button1->Click();
    });
    Script s;
    std::string error;
    std::istringstream in(Read(RecordingFile()));
    ASSERT_TRUE(ParseScript(in, s, error)) << error;
    EXPECT_EQ(s.prefs, (std::vector<std::pair<int, std::int32_t>>{{0, 42}, {1, 100}, {2, 24}, {3, 20}, {4, 5}}));
    ASSERT_EQ(s.body.size(), 1u);
    EXPECT_EQ(s.body[0].input, TInput::Stored({100, 24, 16, 5}));
}

// The disk fills: the earlier recording stays, the part written stays beside it, the end says
// where both are and the exit code says it failed. A file size limit stands in for the disk.
TEST(Recording, AWriteErrorKeepsTheEarlierRecordingAndEndsWithAFailure)
{
    namespace fs = std::filesystem;
    const fs::path dir = TempPath("full");
    fs::create_directories(dir);
    const fs::path file = dir / "keep.demo";
    std::ofstream(file, std::ios::binary) << "# an earlier game\ntick\n";
    Record(file);
    const std::string writing = RecordingFile();
    struct rlimit was {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    struct rlimit small = was;
    small.rlim_cur = 4096;
    const auto xfsz = signal(SIGXFSZ, SIG_IGN);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 400; ++i)
        Move(1000 + i, 1000 + i, false);
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, xfsz);
    Tick();
    Close();
    DemoEnd();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(file), "# an earlier game\ntick\n");
    ASSERT_TRUE(fs::exists(writing));
    EXPECT_EQ(fs::file_size(writing), 4096u);
    const auto said = Lines(err);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "pebblorama: the recording could not be written whole (File too large): the earlier one stays in " +
                               file.string() + ", the part written is in " + writing);
    EXPECT_EQ(Application->ExitCode(), RecordingFailed);
    ForgetDemo();
    EXPECT_TRUE(fs::exists(writing)) << "the part written is kept";
    fs::remove_all(dir);
}

// A signal before the event loop has taken the signals over ends the program and takes the new
// file with it; the earlier recording stays.
TEST(Recording, ASignalDuringStartUpLeavesNoNewFile)
{
    namespace fs = std::filesystem;
    const fs::path dir = TempPath("signal");
    fs::create_directories(dir);
    const fs::path file = dir / "keep.demo";
    std::ofstream(file, std::ios::binary) << "# an earlier game\n";
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            if (StartRecording(file, error))
                raise(sig);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << sig;
        EXPECT_EQ(Read(file), "# an earlier game\n");
    }
    fs::remove_all(dir);
}

// The new recording goes into a file of its own beside the old one and replaces it at the end,
// with the old one's mode; through a symbolic link, the file it points to is replaced.
TEST(Recording, AnEarlierRecordingStaysAsItWasUntilTheGameEnds)
{
    namespace fs = std::filesystem;
    const fs::path dir = TempPath("earlier");
    fs::create_directories(dir / "real");
    for (const bool linked : {false, true}) {
        const fs::path file = dir / "real" / "keep.demo", named = linked ? dir / "link.demo" : file;
        std::ofstream(file, std::ios::binary) << "# an earlier game\ntick\n";
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        if (linked)
            fs::create_symlink(file, named);
        Record(named);
        Tick();
        Down(30, 30);
        const fs::path writing = RecordingFile();
        EXPECT_EQ(writing.parent_path(), file.parent_path());
        EXPECT_NE(writing, file);
        EXPECT_EQ(Read(file), "# an earlier game\ntick\n");
        Close();
        EXPECT_FALSE(fs::exists(writing));
        EXPECT_EQ(Lines(Read(file)).at(8), "down 30 30 left");
        EXPECT_EQ(fs::status(file).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(fs::is_symlink(named), linked);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
        ResetWorld();
    }
    fs::remove_all(dir);
}

TEST(Recording, AFileThatCannotBeWrittenIsRefusedWithItsName)
{
    const std::string dir = ::testing::TempDir();
    for (const std::string& path : {dir + "no-such-folder/rec", dir, std::string()}) {
        std::string error;
        EXPECT_FALSE(StartRecording(path, error)) << path;
        EXPECT_NE(error.find("cannot record into " + path + ":"), std::string::npos) << error;
        EXPECT_FALSE(Recording());
    }
}

namespace {

// The inputs of one game, the same in every run that plays it: a drag now and then, and ticks.
void Input(long k)
{
    if (k % 50 == 7)
        Move(24 * (2 + k % 19), 24 * (3 + k % 13), true);
    else
        Tick();
}

// The state as a trace line shows it, without the step and the command that name it.
std::string StateOf(const std::string& line)
{
    return line.substr(line.find(',', line.find(",\"cmd\":") + 1) + 1);
}
std::string State()
{
    std::string line;
    AppendTrace(line, 0, "end");
    line.pop_back();
    return StateOf(line);
}

// The state without what a pause changes: the mode and the check mark.
std::string PauseAside(std::string line)
{
    for (const char* key : {"\"mo\":", "\"pausemark\":"}) {
        const auto at = line.find(key);
        if (at != std::string::npos)
            line.erase(at, line.find(',', at) - at);
    }
    return line;
}

// The recording played on the rules as the replay driver plays it: the driver's last trace line.
std::string Replayed(const std::string& path)
{
    ResetWorld();
    std::ifstream in(path);
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(in, script, error)) << error;
    MakeGame(HeaderStartup(script));
    long step = 0;
    const char* last = "start";
    for (const Command& c : script.body)
        for (std::int64_t k = 0; k < c.ticks; ++k) {
            Apply(c.input);
            ++step;
            last = CommandName(c);
        }
    std::string line;
    AppendTrace(line, step, last);
    line.pop_back();
    return line;
}

// A start of the program on the data folder given, as main does it, with --record into `path`
// when one is named; its seeds from one clock.
void StartRun(const std::string& data, const std::string& path = "", Prefs prefs = DefaultTestPrefs)
{
    ResetWorld();
    SetDataFolder(data);
    KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"Ada", "ada"}); };
    std::string error;
    if (!path.empty()) {
        ASSERT_TRUE(StartRecording(path, error)) << error;
    }
    KeepGames(!Recording());
    GameLife.clock = [] { return 1234u; };
    Startup = DemoStartup({[prefs] {
                               for (int i = 0; i < PrefCount; ++i)
                                   pref[i] = prefs[static_cast<std::size_t>(i)];
                           },
                           [] { return 99u; }});
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
    Seams.message = [](const std::string&) {};
    Form1->TakeUpInterruptedGame();
    DemoStart(DemoWindow(Form1));
}

}  // namespace

// A --record run takes up the game an earlier run left under way, as any start does, and
// records it whole: its recording replays to the state the run ended in, and, played on by the
// same inputs to game over, to the uninterrupted game's. Quit, the run leaves the game as it
// stood before the run took it. Settings with a higher high score than the game's keep theirs,
// and the recording says so.
TEST(Recording, ARunThatTakesUpAGameRecordsItWholeAndGivesItBackAsItStood)
{
    constexpr long Before = 400, Aside = 120;
    const std::string data = TempPath("data"), path = TempPath("continued.demo"), aside = TempPath("aside.demo");

    StartRun(TempPath("whole"));
    Down(100, 100);
    long k = 0;
    for (; k < Before; ++k)
        Input(k);
    Form1->Pause1->Click();
    Form1->Pause1->Click();
    for (; mo != moOver && k < 2'000'000; ++k)
        Input(k);
    ASSERT_EQ(mo, moOver);
    const std::string whole = State();

    StartRun(data);
    Down(100, 100);
    for (k = 0; k < Before; ++k)
        Input(k);
    const std::string before = State();
    Close();

    Prefs higher = DefaultTestPrefs;
    higher[prHighScore] = 99999;
    std::string raised = before;
    const std::string game = "\"pref\":[" + std::to_string(DefaultTestPrefs[prHighScore]) + ",";
    ASSERT_NE(raised.find(game), std::string::npos);
    raised.replace(raised.find(game), game.size(), "\"pref\":[99999,");
    for (const std::string& into : {aside, path}) {
        SCOPED_TRACE(into);
        StartRun(data, into, into == aside ? higher : DefaultTestPrefs);
        ASSERT_EQ(mo, moPause);
        EXPECT_EQ(PauseAside(State()), PauseAside(into == aside ? raised : before));
        Form1->Pause1->Click();
        for (k = Before; mo != moOver && k < (into == aside ? Before + Aside : 2'000'000); ++k)
            Input(k);
        const std::string end = State();
        Close();
        const std::string recorded = Lines(Read(into)).back();
        EXPECT_EQ("# " + Replayed(into), recorded);
        EXPECT_EQ(StateOf(recorded), end);
        if (into == path) {
            EXPECT_EQ(end, whole);
        }
    }
    ResetWorld();
    SetDataFolder("");
    KeptSeams = {};
}
