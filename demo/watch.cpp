// A kept game watched again in the window: the game the recording holds is started in place of
// the player's, on the window's own pictures, as the replay driver starts it, and played by the
// demo's machinery; the player's state and pictures are set aside meanwhile and come back whole.
#include <cstring>
#include <vector>

#include "core/random.h"
#include "core/snapshot.h"
#include "core/state.h"
#include "core/state_list.h"
#include "core/texts.h"
#include "core/timer.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "demo/play.h"
#include "demo/record.h"
#include "demo/steps.h"
#include "draw/changes.h"
#include "draw/sheet.h"
#include "draw/surfaces.h"
#include "field/title.h"
#include "platform/canvas.h"
#include "platform/printable.h"
#include "session/game.h"
#include "settings/prefs.h"

namespace {

// A picture kept whole; whole tiles are shared, not copied.
void Keep(TCanvas& copy, const TCanvas* from)
{
    if (!from || !from->HasBitmap()) {
        copy.SetSize(0, 0);
        return;
    }
    const TRect all = Rect(0, 0, from->Width(), from->Height());
    copy.SetSize(from->Width(), from->Height());
    copy.CopyRect(all, from, all, cmSrcCopy);
}

void PutBack(TCanvas* to, const TCanvas& copy)
{
    if (!to || !copy.HasBitmap() || to->Width() != copy.Width() || to->Height() != copy.Height())
        return;
    const TRect all = Rect(0, 0, copy.Width(), copy.Height());
    to->CopyRect(all, &copy, all, cmSrcCopy);
}

// What watching sets aside and gives back whole: every global, and the pictures the rules draw
// on, the sheet with its brick cell (the last game's wall style) among them.
struct TSetAside {
    TStateSnapshot state;
    TCanvas frame, background, sheet;

    void Take()
    {
        state.Take();
        Keep(frame, Surfaces.frame);
        Keep(background, Surfaces.background);
        Keep(sheet, Surfaces.sheet);
    }
    void GiveBack() const
    {
        state.Restore();
        PutBack(Surfaces.frame, frame);
        PutBack(Surfaces.background, background);
        PutBack(Surfaces.sheet, sheet);
        // The timer follows the player's own settings again.
        SetTickInterval(UsedInterval(pref[prInterval]));
        EnableTicks(true);
    }
};

// The watcher's state: what it set aside of the player's.
struct TWatcher {
    TSetAside player;
};
TWatcher Watcher;

// The state as a program starts, but for the size and the map it already has: what the replay
// driver starts a recording from.
struct Fresh {
    template <class T>
    void Value(const char* name, T& x)
    {
        if (std::strcmp(name, "wx") != 0 && std::strcmp(name, "wy") != 0)
            x = T{};
    }
    template <class T>
    void Text(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class T>
    void List(const char*, T& x) { std::memset(x, 0, sizeof x); }
    template <class... T>
    void Table(const char*, T&... cols) { (std::memset(cols, 0, sizeof cols), ...); }
    void Cells(const char*, TCellCode*, std::size_t) {}
    template <class T>
    void Kept(const char* name, T& x)
    {
        if (std::strcmp(name, "pref_set") == 0)
            x = T{};
    }
};

std::string Size(std::int32_t x, std::int32_t y) { return std::to_string(x) + " x " + std::to_string(y); }

// Why the loaded recording cannot be watched in this window, or "".
std::string Refusal(const std::string& path)
{
    std::int32_t p[PrefCount];
    DefaultPrefs(p);
    for (const auto& [i, v] : LoadedDemo().prefs)
        p[i] = v;
    const std::int32_t x = UsedSize(p[prWidth]), y = UsedSize(p[prHeight]);
    // The window keeps its size for the whole run, and a game's rules depend on its field's.
    if (x != WX || y != WY)
        return Fill(TR("Demo", "this game was played on a field of %1 cells and the window shows %2; "
                               "pebblorama --play %3 shows it"),
                    Size(x, y), Size(WX, WY), Printable(path));
    return "";
}

}  // namespace

bool StartWatching(const std::string& path, const std::string& shown, int speed, const TDemoWindow& window,
                   std::string& error)
{
    if (Watching())
        StopWatching();
    if (Playing() || Recording()) {
        error = Playing() ? TR("Demo", "a game cannot be watched while a demo plays")
                          : TR("Demo", "a game cannot be watched while --record records this run");
        return false;
    }
    if (!window.form || !window.timer || !Surfaces.sheet) {
        error = TR("Demo", "there is no window to watch in");
        return false;
    }
    if (speed < 1 || speed > MaxPlaySpeed) {
        error = Fill(TR("Demo", "the speed must be from 1 to %1, not %2"), std::to_string(MaxPlaySpeed),
                     std::to_string(speed));
        return false;
    }
    std::string warning;
    if (!LoadDemo(path, {speed, false}, error, warning))
        return false;
    ShowDemoAs(shown);
    // A recording cut short is not the game it recorded.
    error = !warning.empty() ? warning : Refusal(path);
    if (!error.empty()) {
        StopPlaying();
        return false;
    }

    // A game under way is set aside paused, as P pauses it, and comes back so.
    if (mo == moPlay)
        Play(TInput::Pause());
    MarkWatching(true);
    Watcher.player.Take();

    // As StartGame starts the recording in the driver, on the pictures the window has.
    VisitState(Fresh{});
    const TStartup from = HeaderStartup(LoadedDemo());
    from.loadPrefs();
    SetTickInterval(UsedInterval(pref[prInterval]));
    Restyle(0);
    ResetChanges();
    Srand(from.seed());
    Title();
    if (from.carried)
        from.carried();
    ForgetSteps();
    StepsStart();
    StartPlaying(window);
    return true;
}

void StopWatching()
{
    if (!Watching())
        return;
    EndPlaying();
    ForgetSteps();
    Watcher.player.GiveBack();
    MarkWatching(false);
    if (Surfaces.frame) {
        ResetChanges();
        PresentFrame();
    }
}

void ForgetWatching() { MarkWatching(false); }
