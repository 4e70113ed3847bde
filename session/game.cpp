// A game's life: its start and its seed at the click, each input, and its end.
#include "session/game.h"

#include "core/state.h"
#include "core/timer.h"
#include "field/title.h"
#include "session/start.h"
#include "settings/prefs.h"

// Play reads the mode before and after an input to work out what the input did, and calls the
// listeners' hooks in a fixed order: started, applying, applied, then ended or leftOver. TakeUp
// rebuilds an interrupted game by replay instead and tells the listeners once, when it stands.
// Both work on the rules' globals, such as mo and pref.
TGameLife GameLife;

namespace {

template <class F>
void Tell(F&& f)
{
    for (int k = 0; k < GameLife.listenerCount; ++k)
        f(GameLife.listeners[k]);
}

// A hook added to TGameListener must be compared here too, or listeners that differ only in it
// count as one.
bool Same(const TGameListener& a, const TGameListener& b)
{
    return a.started == b.started && a.applying == b.applying && a.applied == b.applied && a.ended == b.ended &&
           a.leftOver == b.leftOver && a.takenUp == b.takenUp;
}

void ApplyHeard(const TInput& in)
{
    Tell([&](const TGameListener& l) {
        if (l.applying)
            l.applying(in);
    });
    try {
        Apply(in);
    } catch (...) {
        Tell([&](const TGameListener& l) {
            if (l.applied)
                l.applied(in, true);
        });
        // Thrown on, so Play stops here and reports no end for an input that failed.
        throw;
    }
    Tell([&](const TGameListener& l) {
        if (l.applied)
            l.applied(in, false);
    });
}

// The seed of a new game: the clock, and apart from every earlier game of the run however fast
// they came.
unsigned ChooseSeed()
{
    const unsigned now = GameLife.clock ? GameLife.clock() : SeedFromClock();
    // Unsigned, so it wraps. The factor is odd: with the clock standing still, games 0 and 1 still
    // get different seeds.
    return now + GameLife.games * 2654435761u;
}

}  // namespace

void Listen(const TGameListener& l)
{
    for (int k = 0; k < GameLife.listenerCount; ++k)
        if (Same(GameLife.listeners[k], l))
            return;
    if (GameLife.listenerCount < TGameLife::MostListeners)
        GameLife.listeners[GameLife.listenerCount++] = l;
}

void StopListening(const TGameListener& l)
{
    for (int k = 0; k < GameLife.listenerCount; ++k)
        if (Same(GameLife.listeners[k], l)) {
            // Closes the gap and keeps the order: A, B, C without B becomes A, C.
            for (int j = k + 1; j < GameLife.listenerCount; ++j)
                GameLife.listeners[j - 1] = GameLife.listeners[j];
            GameLife.listeners[--GameLife.listenerCount] = {};
            return;
        }
}

bool InGame() { return mo == moPlay || mo == moPause; }

void Play(const TInput& in)
{
    const TGameMode before = mo;
    const bool was = InGame();
    const bool click = in.kind == TInputKind::Down && in.button == pbLeft;
    if (before == moTitle && click) {
        const unsigned seed = ChooseSeed();
        ++GameLife.games;
        if (GameLife.ownSeeds) {
            Tell([&](const TGameListener& l) {
                if (l.started)
                    l.started(seed);
            });
            // Goes through the listeners like any input, and before the click, so the game's first
            // draws already come from it.
            ApplyHeard(TInput::Seed(seed));
        }
    }
    ApplyHeard(in);
    const auto end = [](TGameEnd how) {
        Tell([&](const TGameListener& l) {
            if (l.ended)
                l.ended(how);
        });
    };
    if (was && mo == moOver)
        end(TGameEnd::PowerOut);
    else if (was && mo == moTitle)
        end(TGameEnd::Reset);
    else if (was && in.kind == TInputKind::Quit)
        end(TGameEnd::Quit);
    if (before == moOver && mo == moTitle)
        Tell([&](const TGameListener& l) {
            if (l.leftOver)
                l.leftOver(click);
        });
}

void TakeUp(const TTakenUp& from, const std::function<void()>& replay)
{
    // Read before the loop below overwrites it with the recording's.
    const std::int32_t highScore = pref[prHighScore];
    for (int i = 0; i < PrefCount; ++i)
        pref[i] = from.prefs[i];
    SetTickInterval(UsedInterval(pref[prInterval]));
    Title();
    sxx = from.lastX;
    syy = from.lastY;
    pausemark = from.pausemark;
    replay();
    TInput added[2];
    int count = 0;
    if (mo == moPlay)
        added[count++] = TInput::Pause();
    // As an input, so that a recording of the game plays to the state it goes on from.
    if (highScore > pref[prHighScore])
        added[count++] = TInput::Pref(prHighScore, highScore);
    // Apply, not ApplyHeard: the listeners get these through takenUp alone.
    for (int k = 0; k < count; ++k)
        Apply(added[k]);
    Tell([&](const TGameListener& l) {
        if (l.takenUp)
            l.takenUp(from, added, count);
    });
}
