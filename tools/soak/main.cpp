// pebblorama-soak: plays the rules on plain canvases for a long time with random input and
// checks the game state after every tick and every input, and the balls' count after every pass.
//
//   pebblorama-soak [--ticks N] [--seed S] [--jobs J]      one process per playfield size
//   pebblorama-soak --size WxH [--ticks N] [--seed S] [--script FILE]
//
// A failing run is reproduced by its size and seed; --script also writes it as a replay script.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/pref_fields.h"
#include "core/state.h"
#include "game/occupancy.h"
#include "session/input.h"
#include "settings/prefs.h"
#include "tools/replay/headless.h"
#include "tools/soak/invariants.h"
#include "tools/soak/steer.h"

namespace {

struct Options {
    long long ticks = 1000000;
    unsigned seed = 1;
    int jobs = 1;
    int w = 0, h = 0;  // 0: the parent, which runs one child per size
    std::string script;
};

// The sizes cycled through: both limits of the range, the default and some odd shapes.
const std::pair<int, int> Sizes[] = {{16, 16}, {60, 40}, {24, 20}, {16, 40}, {60, 16}, {37, 23}, {29, 31}};

// Tube counts tried on the fly, sound or not.
const std::int32_t TubeCounts[] = {0, -1, INT_MIN, INT_MAX, 1000, 100, 9, 8, 5, 3, 2, 1, 1, 1};

class Soak {
public:
    Soak(const Options& o) : opt(o), rng(o.seed)
    {
        if (!o.script.empty())
            script.open(o.script);
        Log("pref 2 " + std::to_string(o.w));
        Log("pref 3 " + std::to_string(o.h));
        Log("pref " + std::to_string(prTubes) + " " + std::to_string(pref[prTubes]));
        Log("seed " + std::to_string(o.seed));
    }

    int Run()
    {
        for (long long n = 0; n < opt.ticks; ++n) {
            Inputs();
            Apply(TInput::Tick());
            ++ticks;
            ++pendingTicks;
            ++stats[std::string("ticks ") + ModeName()];
            Transition();
            Coverage();
            if (!Check("tick"))
                return 1;
        }
        FlushTicks();
        return 0;
    }

    void Report() const
    {
        std::printf("soak: size %dx%d seed %u", opt.w, opt.h, opt.seed);
        for (const auto& [k, v] : stats)
            std::printf(" | %s %lld", k.c_str(), v);
        std::printf("\n");
        std::fflush(stdout);
    }

private:
    const char* ModeName() const
    {
        static const char* names[] = {"title", "play", "over", "pause"};
        return mo <= 3 ? names[mo] : "?";
    }

    bool Chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng) == 0; }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // A view pixel: mostly on the view, sometimes well outside it on any side.
    int Coord(int extent)
    {
        if (Chance(6))
            return Between(-3 * Cell, extent + 3 * Cell);
        if (Chance(200))
            return Chance(2) ? INT_MIN + Between(0, 100) : INT_MAX - Between(0, 100);
        return Between(0, extent - 1);
    }

    void Inputs()
    {
        switch (mo) {
        case moTitle:
            if (Chance(40))
                Down(pbLeft, Coord(SCX), Coord(SCY));
            break;
        case moPlay:
            if (guided > 0) {
                --guided;
                if (Chance(2))
                    Guide();
                if (Chance(40))
                    Mouse();
            } else if (Chance(8)) {
                Mouse();
            }
            if (Chance(400))
                Pause();
            break;
        case moOver:
            if (Chance(8))
                Down(pbLeft, Coord(SCX), Coord(SCY));
            break;
        case moPause:
            if (Chance(6))
                Mouse();
            if (Chance(15))
                Pause();
            break;
        }
        if (mo != moPlay && mo != moPause && Chance(300))
            Pause();
        if (Chance(20000))
            Reset();
        if (Chance(5000))
            Dialog();
        if (Chance(2000))
            Tubes();
    }

    void Mouse()
    {
        const int kind = Between(0, 9);
        if (kind < 4) {
            Down(pbLeft, Coord(SCX), Coord(SCY));
        } else if (kind == 4) {
            Down(Chance(2) ? pbRight : pbMiddle, Coord(SCX), Coord(SCY));
        } else if (kind == 5) {
            Move(Chance(2), Coord(SCX), Coord(SCY));
        } else {
            // A drag: a press and a stroke of moves, cell by cell or in jumps, maybe out and back.
            int x = Coord(SCX), y = Coord(SCY);
            Down(pbLeft, x, y);
            for (int k = Between(1, 16); k > 0; --k) {
                if (Chance(5)) {
                    x = Coord(SCX);
                    y = Coord(SCY);
                } else {
                    x = Nudge(x);
                    y = Nudge(y);
                }
                Move(true, x, y);
            }
            ++stats["drags"];
        }
    }

    // Steers grey balls into a tube with ordinary clicks, so that games last: tubes are filled
    // and refilled, lv climbs, and armour and every digger kind appear.
    void Guide()
    {
        if (!PlanRoute(route))
            return;
        // A few clicks a tick, as a quick player would.
        for (std::size_t k = 0; k < route.size() && k < 3; ++k)
            Down(pbLeft, Cell * route[k].first + Between(0, Cell - 1), Cell * route[k].second + Between(0, Cell - 1));
        stats["steering clicks"] += std::min<long long>(3, route.size());
    }

    // The next position of a stroke: about a cell on, kept in range near the ends of int.
    int Nudge(int v)
    {
        const long long next = static_cast<long long>(v) + Between(-1, 1) * Cell + Between(-5, 5);
        return static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX));
    }

    void Down(TPointerButton b, int x, int y)
    {
        static const char* names[] = {"left", "right", "middle"};
        Log("down " + std::to_string(x) + " " + std::to_string(y) + " " + names[b]);
        Apply(TInput::Down(x, y, b));
        ++stats[std::string("down ") + names[b]];
        After("down");
    }

    void Move(bool left, int x, int y)
    {
        Log("move " + std::to_string(x) + " " + std::to_string(y) + (left ? " left" : " none"));
        Apply(TInput::Move(x, y, left));
        ++stats[left ? "move left" : "move none"];
        After("move");
    }

    void Pause()
    {
        Log("pause");
        Apply(TInput::Pause());
        ++stats["pause"];
        After("pause");
    }

    void Reset()
    {
        Log("reset");
        Apply(TInput::Reset());
        ++stats["reset"];
        After("reset");
    }

    // The options dialog, filled in as a player might type, then OK or Cancel: each field
    // takes the text as the dialog's spin boxes do, the nearest number in its range, or the
    // range's low end for text that is no number.
    void Dialog()
    {
        static const char* texts[] = {"", "abc", "-5", "0", "1", "2", "8", "16", "60", "100", "1000", "1001", "99999999999"};
        auto field = [this](TPrefField f) {
            const auto [_, lo, hi] = LimitOf(f);
            const std::string s = texts[Between(0, std::size(texts) - 1)];
            char* end = nullptr;
            const long long v = std::strtoll(s.c_str(), &end, 10);
            if (s.empty() || *end)
                return lo;
            return static_cast<int>(std::clamp<long long>(v, lo, hi));
        };
        const TOptionValues v{field(prInterval), field(prWidth), field(prHeight), field(prTubes)};
        const bool ok = Chance(4) != 0;
        if (ok)
            Apply(TInput::Options(v));
        for (int k = 1; k < PrefCount; ++k)
            Log("pref " + std::to_string(k) + " " + std::to_string(pref[k]));
        ++stats[ok ? "options ok" : "options cancel"];
        After("options");
    }

    void Tubes()
    {
        const std::int32_t v = TubeCounts[Between(0, std::size(TubeCounts) - 1)];
        Log("pref 4 " + std::to_string(v));
        Apply(TInput::Pref(4, v));
        ++stats["pref 4"];
    }

    void After(const char* what)
    {
        Transition();
        if (!Check(what))
            std::exit(1);
    }

    // Counts the games started, ended and left.
    void Transition()
    {
        if (mo == lastMode)
            return;
        if (lastMode == moTitle && mo == moPlay) {
            ++stats["games started"];
            // Every other game is steered for a while, then left to lose its power.
            guided = Chance(2) ? Between(2000, 40000) : 0;
            stats["games steered"] += guided > 0;
        }
        if (lastMode == moPlay && mo == moOver)
            ++stats["games over"];
        if (lastMode == moOver && mo == moTitle)
            ++stats["title after game over"];
        lastMode = mo;
    }

    // How far the games got: the parent keeps the largest of each "max" figure.
    void Coverage()
    {
        auto top = [this](const char* k, long long v) {
            long long& m = stats[k];
            m = std::max(m, v);
        };
        int balls = 0;
        for (int i = 0; i < BallSlots; ++i)
            if (t[i] != bkNone) {
                ++balls;
                kindsSeen |= 1 << t[i];
            }
        for (int j = 0; j < DiggerSlots; ++j)
            if (d[j] != 0)
                diggersSeen |= 1 << d[j];
        top("max balls", balls);
        top("max lv", lv);
        top("max sc", sc);
        top("max pw", pw);
        if (upc != lastStyle)
            ++stats["wall style changes"];
        lastStyle = upc;
        stats["max ball kinds seen"] = __builtin_popcount(kindsSeen);
        stats["max digger kinds seen"] = __builtin_popcount(diggersSeen);
    }

    bool Check(const char* after)
    {
        std::string broken = CheckInvariants();
        if (broken.empty())
            broken = CountFault();
        if (broken.empty())
            return true;
        FlushTicks();
        std::fprintf(stderr, "pebblorama-soak: size %dx%d seed %u, after %s at tick %lld (mode %s): %s\n", opt.w, opt.h,
                     opt.seed, after, ticks, ModeName(), broken.c_str());
        for (const auto& line : recent)
            std::fprintf(stderr, "  %s\n", line.c_str());
        return false;
    }

    // The inputs as a replay script; runs of ticks become one tick command.
    void Log(const std::string& line)
    {
        FlushTicks();
        Write(line);
    }
    void FlushTicks()
    {
        if (pendingTicks)
            Write("tick " + std::to_string(pendingTicks));
        pendingTicks = 0;
    }
    void Write(const std::string& line)
    {
        if (script.is_open())
            script << line << '\n';
        recent.push_back(line);
        if (recent.size() > 24)
            recent.pop_front();
    }

    Options opt;
    std::mt19937 rng;
    std::map<std::string, long long> stats;
    TGameMode lastMode = moTitle;
    long long ticks = 0;
    long long pendingTicks = 0;
    int kindsSeen = 0, diggersSeen = 0, lastStyle = 0;
    long long guided = 0;  // ticks this game is still steered
    std::vector<std::pair<int, int>> route;
    std::ofstream script;
    std::deque<std::string> recent;
};

Options given;
void SoakPrefs()
{
    DefaultPrefs(pref);
    pref[prWidth] = given.w;
    pref[prHeight] = given.h;
    // Few tubes, so that balls are lost and games end.
    pref[prTubes] = 1 + given.seed % 3;
}
unsigned SoakSeed() { return given.seed; }

int Child()
{
    // Every ball pass checks its count against the ball table; the first fault fails the run.
    CheckEveryPass(true);
    StartHeadless({SoakPrefs, SoakSeed}, [](const std::string&) {});
    Soak soak(given);
    const int code = soak.Run();
    soak.Report();
    StopHeadless();
    return code;
}

// Runs one child per size, at most `jobs` at a time, and adds up what they report.
int Parent(const char* self)
{
    const int n = static_cast<int>(std::size(Sizes));
    std::vector<std::string> outputs(n);
    struct Running {
        pid_t pid;
        int index;
        std::string file;
    };
    std::vector<Running> running;
    int failed = 0;
    char dir[] = "/tmp/pebblorama-soak-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("pebblorama-soak: mkdtemp");
        return 1;
    }
    auto reap = [&] {
        int status = 0;
        pid_t pid;
        while ((pid = wait(&status)) < 0 && errno == EINTR) {
        }
        if (pid < 0) {
            // No child left to wait for, yet some were counted running: they are lost.
            std::perror("pebblorama-soak: wait");
            failed += static_cast<int>(running.size());
            running.clear();
            return;
        }
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->pid != pid)
                continue;
            std::ifstream in(it->file);
            std::stringstream s;
            s << in.rdbuf();
            outputs[it->index] = s.str();
            std::fputs(outputs[it->index].c_str(), stdout);
            std::fflush(stdout);
            std::remove(it->file.c_str());
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "pebblorama-soak: the %dx%d run failed\n", Sizes[it->index].first,
                             Sizes[it->index].second);
                ++failed;
            }
            running.erase(it);
            break;
        }
    };
    for (int k = 0; k < n; ++k) {
        while (static_cast<int>(running.size()) >= given.jobs)
            reap();
        const long long ticks = given.ticks / n + (k < given.ticks % n ? 1 : 0);
        const std::string file = std::string(dir) + "/" + std::to_string(k);
        const std::string size = std::to_string(Sizes[k].first) + "x" + std::to_string(Sizes[k].second);
        const std::string t = std::to_string(ticks), s = std::to_string(given.seed + k);
        const pid_t pid = fork();
        if (pid < 0) {
            std::fprintf(stderr, "pebblorama-soak: the %s run cannot start: %s\n", size.c_str(), std::strerror(errno));
            ++failed;
            continue;
        }
        if (pid == 0) {
            if (!std::freopen(file.c_str(), "w", stdout)) {
                std::perror("pebblorama-soak: output file");
                _exit(127);
            }
            execl(self, self, "--size", size.c_str(), "--ticks", t.c_str(), "--seed", s.c_str(), static_cast<char*>(nullptr));
            std::perror("pebblorama-soak: exec");
            _exit(127);
        }
        running.push_back({pid, k, file});
    }
    while (!running.empty())
        reap();
    rmdir(dir);

    // Totals over all sizes.
    std::map<std::string, long long> total;
    for (const auto& out : outputs) {
        std::istringstream in(out);
        std::string part;
        while (std::getline(in, part, '|')) {
            const auto cut = part.find_last_of(' ', part.find_last_not_of(" \n"));
            if (part.rfind("soak:", 0) == 0 || cut == std::string::npos)
                continue;
            const auto key = part.substr(1, cut - 1);
            const long long v = std::atoll(part.c_str() + cut + 1);
            total[key] = key.rfind("max ", 0) == 0 ? std::max(total[key], v) : total[key] + v;
        }
    }
    long long ticks = 0, inputs = 0;
    for (const auto& [k, v] : total) {
        if (k.rfind("ticks ", 0) == 0)
            ticks += v;
        else if (k.rfind("down ", 0) == 0 || k.rfind("move ", 0) == 0 || k.rfind("options ", 0) == 0 || k == "pause" ||
                 k == "reset" || k == "pref 4")
            inputs += v;
    }
    std::printf("soak total: %lld ticks, %lld inputs", ticks, inputs);
    for (const auto& [k, v] : total)
        std::printf(" | %s %lld", k.c_str(), v);
    std::printf("\n%s\n", failed ? "soak: FAILED" : "soak: every invariant held");
    return failed ? 1 : 0;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: pebblorama-soak [--ticks N] [--seed S] [--jobs J]\n"
                 "       pebblorama-soak --size WxH [--ticks N] [--seed S] [--script FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v)
            return Usage();
        ++i;
        if (a == "--ticks")
            given.ticks = std::atoll(v);
        else if (a == "--seed")
            given.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        else if (a == "--jobs")
            given.jobs = std::max(1, std::atoi(v));
        else if (a == "--script")
            given.script = v;
        else if (a == "--size" && std::sscanf(v, "%dx%d", &given.w, &given.h) == 2)
            continue;
        else
            return Usage();
    }
    if (given.ticks < 0)
        return Usage();
    if (given.w)
        return Child();
    return Parent("/proc/self/exe");
}
