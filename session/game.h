// A game's life, from the click on the title screen that starts it to its end: where a game
// starts, where its seed is chosen, each input applied, and where it ends. Recording, keeping
// the player's games and watching listen to it; none of them chooses a seed or steers an input.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/pref_fields.h"
#include "session/input.h"

enum class TGameEnd : std::uint8_t {
    PowerOut,  // game over: the game is finished
    Reset,     // F1 during the game, which ends it without game over
    Quit,      // the window closed under it (Quit, a signal, the X server gone): it waits to be continued
};

// How a game starts from where an earlier one was interrupted: the settings and the carried
// state its recording's header holds, and that recording, whose first `bytes` bytes (whole
// lines) played it.
struct TTakenUp {
    std::int32_t prefs[PrefCount];
    std::int32_t lastX = 0, lastY = 0;
    bool pausemark = false;
    std::string recording;
    std::int64_t bytes = 0;
};

// What a listener hears; any hook may be empty.
struct TGameListener {
    // A click on the title screen starts a game from this seed; before either is applied.
    void (*started)(unsigned seed) = nullptr;
    // Before an input reaches the rules, and after it did or threw.
    void (*applying)(const TInput& in) = nullptr;
    void (*applied)(const TInput& in, bool threw) = nullptr;
    // After the input that ended the game.
    void (*ended)(TGameEnd how) = nullptr;
    // Game over left for the title screen: by the click (or Space), or by Reset.
    void (*leftOver)(bool byClick) = nullptr;
    // A game taken up again (TakeUp), standing as it stood; before any input of this run. `added`
    // holds the inputs the taking up applied after the recording's, which a recording of the
    // game holds next.
    void (*takenUp)(const TTakenUp& from, const TInput* added, int count) = nullptr;
};

// The owner's own state: who listens, and where its seeds come from.
struct TGameLife {
    static constexpr int MostListeners = 4;
    TGameListener listeners[MostListeners];
    int listenerCount = 0;
    // A game starts from a seed of its own, chosen at the click, so that its recording plays the
    // same from any title screen; off, it goes on with the draws of the title screen.
    bool ownSeeds = false;
    std::function<unsigned()> clock;  // what a seed is made from; SeedFromClock when empty
    unsigned games = 0;               // games started this run
};
extern TGameLife GameLife;

// Adds a listener (once; at most MostListeners); removes one.
void Listen(const TGameListener& l);
void StopListening(const TGameListener& l);

// The one way the window's input reaches a game: a click on the title screen starts one (its
// seed chosen here and applied first, when ownSeeds), the input is applied, and the listeners
// hear of it and of the end it brought.
void Play(const TInput& in);

// True while a game is under way: in play or paused.
bool InGame();

// Takes an interrupted game up again on the rules: its settings and carried state, a title
// screen, then its recorded inputs through `replay`, applied as the replay driver applies them,
// tick for tick, no listener told of them. Then, as inputs: a pause (Pause checked) when it
// stands in play, and the settings' high score when it is the higher; the listeners then hear
// that the game was taken up, and with what inputs added.
void TakeUp(const TTakenUp& from, const std::function<void()>& replay);
