// bench_tick: the title and play ticks on the real main window, offscreen, copying only the
// cells that changed and, side by side, copying whole surfaces; both against the floor of the
// two whole-surface copies.
//
//   bench_tick                  runs itself once per size (24x20, 64x48, 200x200), then sums up
//   bench_tick --size=WxH       one size, with Google Benchmark's own flags
//   bench_tick --first-frame    start-up to the first presented frame, on whatever display is set
//   bench_tick --idle-floor     a bare Qt window repainting one moving cell every 100 ms, until killed
//
// Every timed tick starts from one of two states a tick apart: whatever a tick changed (balls,
// diggers, cells, counters) is put back outside the timed part, so a load stays exactly what it
// claims to be, while the pictures still change from one tick to the next as they do in a game.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/frm_option.h"
#include "app/startup.h"
#include "core/random.h"
#include "core/seams.h"
#include "core/snapshot.h"
#include "core/state.h"
#include "draw/changes.h"
#include "draw/draw.h"
#include "draw/sheet.h"
#include "platform/qt/peers.h"
#include "settings/prefs.h"

namespace {

int W = 24, H = 20;

void BenchPrefs()
{
    DefaultPrefs(pref);
    pref[prWidth] = W;
    pref[prHeight] = H;
}
unsigned BenchSeed() { return 1; }

// Everything a play tick may change, so it can be put back.
struct Snapshot {
    TStateSnapshot state;

    void Take() { state.Take(); }

    void Restore() const
    {
        // Only the cells the tick changed are painted again on the background.
        const std::vector<TCellCode>& map = state.Map();
        for (std::size_t k = 0; k < map.size(); ++k)
            if (g1[k] != map[k])
                PaintCell(Cell * static_cast<int>(k % WX), Cell * static_cast<int>(k / WX), map[k]);
        state.Restore();
    }
};

enum Load { Empty, Typical, Worst, Title };
const char* LoadName[] = {"empty", "typical", "worst", "title"};
const int LoadBalls[] = {0, 100, BallSlots, 0};

// A game in progress with the given load: the map New game made, power high so the game goes
// on, no spawn due, and balls and diggers scattered over it.
void Arrange(Load load)
{
    if (load == Title) {
        // The title screen some time after it was built: balls raining all over it.
        Srand(11);
        Form1->Reset1Click(Form1->Reset1);
        for (int n = 0; n < 3 * WY; ++n)
            Form1->Timer1Timer(Form1->Timer1);
        return;
    }
    // The same map for every run, so the two ways of a load draw exactly the same ticks.
    Srand(11);
    Form1->Reset1Click(Form1->Reset1);
    Form1->PaintBox1MouseDown(Form1->PaintBox1, mbLeft, TShiftState{ssLeft}, 100, 100);
    std::mt19937 rng(7);
    auto r = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::fill(std::begin(t), std::end(t), bkNone);
    std::fill(std::begin(d), std::end(d), 0);
    pw = 1000;
    tl = 0;
    macht = 0;
    me = 0;
    const int balls = load == Empty ? 0 : load == Typical ? 100 : BallSlots;
    const int diggers = load == Empty ? 0 : load == Typical ? 3 : DiggerSlots;
    // Balls in open cells above the bottom row: some fall, some roll, some turn. Where the
    // field has fewer open cells than balls, balls share cells, as they may at the entry.
    for (int i = 0; i < balls; ++i) {
        int c = 0, row = 0;
        for (int tries = 0; tries < 1000; ++tries) {
            c = 1 + r(WX - 2);
            row = r(WY - 1);
            if (!IsSolid(g1[c + row * WX]))
                break;
        }
        t[i] = static_cast<TBallKind>(1 + (i % 7 == 6 ? 1 + r(3) : 0));
        tx[i] = Cell * c;
        ty[i] = Cell * row;
        th[i] = r(2) ? 1 : -1;
    }
    for (int j = 0; j < diggers; ++j) {
        d[j] = static_cast<std::uint8_t>(1 + r(4));
        dh[j] = r(4);
        // Away from the far edge, so it neither leaves nor ever looks beyond the map.
        dx[j] = Cell * (1 + r(WX - 2));
        dy[j] = Cell * (1 + r(WY - 2));
        dl[j] = r(5);
    }
}

Snapshot snap[2];

void Tick(benchmark::State& state, Load load, bool whole)
{
    Arrange(load);
    snap[0].Take();
    Form1->Timer1Timer(Form1->Timer1);
    snap[1].Take();
    // The cells one tick sends to the view: what the tick's cost should follow, more than the
    // field's area. Balls that share a cell on a small field change fewer cells.
    TCanvas* view = Form1->PaintBox1->Canvas();
    auto kept = view->OnChange;
    long long shown = 0;
    view->OnChange = [&](const TRect& r) {
        shown += static_cast<long long>(r.Right - r.Left) * (r.Bottom - r.Top);
        if (kept)
            kept(r);
    };
    Form1->Timer1Timer(Form1->Timer1);
    view->OnChange = kept;
    snap[1].Restore();
    int live = 0;
    for (TBallKind k : t)
        live += k != bkNone;
    Seams.useWholeSurfaces = whole;
    int n = 0;
    for (auto _ : state) {
        Form1->Timer1Timer(Form1->Timer1);
        state.PauseTiming();
        snap[++n & 1].Restore();
        state.ResumeTiming();
    }
    Seams.useWholeSurfaces = false;
    state.counters["balls"] = live;
    state.counters["cells"] = static_cast<double>(shown) / (Cell * Cell);
}

// What every title and play tick cannot do without: background to frame, frame to view.
void Floor(benchmark::State& state)
{
    TCanvas* frame = Form1->Image1->Canvas();
    TCanvas* view = Form1->PaintBox1->Canvas();
    for (auto _ : state) {
        BitBlt(frame, 0, 0, SCX, SCY, Form1->Image3->Canvas(), 0, 0, cmSrcCopy);
        view->CopyRect(Rect(0, 0, SCX, SCY), frame, Rect(0, 0, SCX, SCY), cmSrcCopy);
    }
}

// Qt painting the view widget, which the screen does after every presented tick: the whole view,
// or only the rectangles a typical play tick reported.
void ViewPaint(benchmark::State& state, bool whole)
{
    QWidget* w = Form1->PaintBox1->Peer()->widget;
    QRegion changed;
    if (!whole) {
        Arrange(Typical);
        Form1->Timer1Timer(Form1->Timer1);  // the region is what one tick changed after another
        TCanvas* view = Form1->PaintBox1->Canvas();
        auto kept = view->OnChange;
        view->OnChange = [&](const TRect& r) { changed += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); };
        Form1->Timer1Timer(Form1->Timer1);
        view->OnChange = kept;
    }
    QImage target(w->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        if (whole)
            w->render(&target);
        else
            w->render(&target, changed.boundingRect().topLeft(), changed);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["px"] = whole ? w->width() * w->height() : [&] {
        long long a = 0;
        for (const QRect& r : changed)
            a += static_cast<long long>(r.width()) * r.height();
        return static_cast<double>(a);
    }();
}

// Keeps each run's mean CPU time per iteration, for the ratios.
class Recorder : public benchmark::ConsoleReporter {
public:
    Recorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                ns[run.run_name.function_name] = run.GetAdjustedCPUTime() * 1e9 /
                                                  benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

int OneSize(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize(argc, argv);
    Startup = {BenchPrefs, BenchSeed};
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);

    benchmark::RegisterBenchmark("floor", Floor)->Unit(benchmark::kMicrosecond);
    for (Load l : {Title, Empty, Typical, Worst})
        for (bool whole : {false, true})
            benchmark::RegisterBenchmark((std::string(whole ? "whole/" : "tick/") + LoadName[l]).c_str(), Tick, l, whole)
                ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("view paint/whole", ViewPaint, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("view paint/changed", ViewPaint, false)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    benchmark::Shutdown();

    const double floor = rec.ns["floor"];
    std::string summary;
    char line[160];
    for (Load l : {Title, Empty, Typical, Worst}) {
        const auto it = rec.ns.find(std::string("tick/") + LoadName[l]);
        const auto wh = rec.ns.find(std::string("whole/") + LoadName[l]);
        if (it == rec.ns.end() || wh == rec.ns.end() || floor <= 0)
            continue;
        std::snprintf(line, sizeof line,
                      "%dx%d %-8s changed cells %9.1f us (ratio %5.2f)  whole surfaces %9.1f us (ratio %5.2f)  floor %9.1f us\n",
                      W, H, LoadName[l], it->second / 1e3, it->second / floor, wh->second / 1e3, wh->second / floor,
                      floor / 1e3);
        summary += line;
    }
    if (rec.ns.count("view paint/whole") && rec.ns.count("view paint/changed") && floor > 0) {
        std::snprintf(line, sizeof line, "%dx%d view paint by Qt: whole %9.1f us (%.2f x floor), typical tick's changes %9.1f us\n",
                      W, H, rec.ns["view paint/whole"] / 1e3, rec.ns["view paint/whole"] / floor,
                      rec.ns["view paint/changed"] / 1e3);
        summary += line;
    }
    std::printf("\n%s", summary.c_str());
    if (const char* out = std::getenv("BENCH_TICK_SUMMARY"))
        std::ofstream(out, std::ios::app) << summary;
    Application->DestroyForms();
    return 0;
}

// Start-up to the first presented frame: the window is built and shown and the event loop
// runs as in the program; the first tick's frame is on screen once Qt has painted the view.
int FirstFrame(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    Application->Initialize(argc, argv);
    Startup = {[] { DefaultPrefs(pref); }, BenchSeed};
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
    const auto built = Clock::now();
    static Clock::time_point presented;
    TNotifyEvent tick = Form1->Timer1->OnTimer;
    Form1->Timer1->OnTimer = [tick](TObject* s) {
        tick(s);
        Form1->PaintBox1->Peer()->widget->repaint();
        presented = Clock::now();
        Application->Terminate();
    };
    Application->Run();
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("first frame: %.1f ms after main (window built %.1f ms, timer interval %d ms), realtime %lld\n",
                ms(presented - t0), ms(built - t0), UsedInterval(pref[prInterval]),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count()));
    return 0;
}

// What any Qt Widgets program pays to show a change at the game's pace, without the game: a
// window the size of the default view whose timer moves one cell-sized square every 100 ms and
// repaints only the two cells concerned. Runs until it is killed; the game's own share of a core
// is best read against this one's.
class IdleFloor : public QWidget {
public:
    IdleFloor() : picture(24 * 24, 20 * 24, QImage::Format_RGB32)
    {
        setWindowTitle("idle floor");
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture.fill(Qt::black);
        resize(picture.size());
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, this, [this] {
            const QRect was(24 * (n % 24), 24 * (n / 24 % 20), 24, 24);
            ++n;
            const QRect now(24 * (n % 24), 24 * (n / 24 % 20), 24, 24);
            Fill(was, 0xFF000000u);
            Fill(now, 0xFFC0C0C0u);
            update(was);
            update(now);
        });
        timer.start(100);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        for (const QRect& r : e->region())
            p.drawImage(r, picture, r);
    }

private:
    void Fill(const QRect& r, QRgb colour)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)) + r.left(), r.width(), colour);
    }

    QImage picture;
    QTimer timer;
    int n = 0;
};

int RunIdleFloor(int argc, char** argv)
{
    QApplication app(argc, argv);
    IdleFloor w;
    w.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--first-frame"))
            return FirstFrame(argc, argv);
        if (!std::strcmp(argv[i], "--idle-floor"))
            return RunIdleFloor(argc, argv);
        if (std::sscanf(argv[i], "--size=%dx%d", &W, &H) == 2) {
            std::memmove(argv + i, argv + i + 1, sizeof(char*) * (argc - i));
            --argc;
            return OneSize(argc, argv);
        }
    }
    // One process per size: a window's size is fixed for its life, and the game state is global.
    char file[] = "/tmp/bench-tick-XXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0)
        return 1;
    close(fd);
    setenv("BENCH_TICK_SUMMARY", file, 1);
    int failed = 0;
    for (const char* size : {"--size=24x20", "--size=64x48", "--size=200x200"}) {
        std::vector<char*> args(argv, argv + argc);
        args.insert(args.begin() + 1, const_cast<char*>(size));
        args.push_back(nullptr);
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            execv("/proc/self/exe", args.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    std::ifstream in(file);
    std::printf("\nSummary (CPU time per tick; ratio = tick / floor; changed cells is the game's way):\n%s", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    std::remove(file);
    return failed;
}
