// Every game recorded as it is played, into the data folder, in the format of --record; the
// finished ones entered in the best table; and a kept game watched again in the window.
#pragma once
#include <optional>
#include <string>

#include "scores/best.h"
#include "session/input.h"

struct TDemoWindow;

// The recording of the last game ended, in the data folder.
constexpr const char* LastGameFileName = "last.demo";
// A comment line in the header of the games this version records; a recording that names a later
// one is refused.
constexpr const char* KeptVersionLine = "pebblorama recording 2";

// Turns the keeping on for this run (the program calls it at start-up, after SetDataFolder);
// not for --play. Off again: StopKeeping, as before start-up.
void KeepGames();
void StopKeeping();
bool KeepingGames();

// Feed calls them around every input it applies. Before the click that starts a game: the
// fresh seed to apply (and record) first, which begins the game's recording. After: a game
// ending at power 0 finishes its recording and enters it; Reset or Quit during a game ends its
// recording as the last game, entering nothing.
std::optional<TInput> KeptBefore(const TInput& in);
void KeptAfter(const TInput& in);

// Ends the game being recorded as Reset ends one, kept as the last game; nothing without one.
void EndKeptGame();

// The id of a game just entered in the table, once the player has left game over with the click
// (the window then opens the table with that entry highlighted); once.
std::optional<std::string> TakeEnteredGame();

// The recording of an entry, or of the last game: a path, or "" with the reason in why.
std::string RecordingOf(const TBestEntry& entry, std::string& why);
std::string LastGameRecording(std::string& why);

// Plays the recording in the window from its first tick, at `speed` times its pace (the
// --speed choices, 1 .. MaxPlaySpeed), in place of the title screen, as the replay driver plays
// it: the settings, the table and the history stay as they are, and StopWatching puts the
// player's state back. A game in progress ends first, as Reset ends it (kept as the last game);
// a watching running is stopped. False with one line in error, and nothing changed, when it
// cannot play exactly: another size than the window's (the window keeps its size for the run;
// `--play` shows it), a later format than this game plays, a damaged or cut-off file, a demo
// playing or a run recorded with --record. The demo's end leaves its last frame, the caption
// saying "(ended)", until StopWatching. Closing the window while watching stops it first, so
// that the close saves the player's own settings. The caption names the game by `shown` (its
// rank, name and date, or the last game), never by its file.
bool StartWatching(const std::string& path, const std::string& shown, int speed, const TDemoWindow& window,
                   std::string& error);
bool Watching();
// Set by StartWatching and StopWatching; while set, no game is recorded nor entered.
void MarkWatching(bool on);
// Ends the watching and puts the title screen back, with the player's settings.
void StopWatching();
// Forgets a watching without touching any window, as before start-up: for tests.
void ForgetWatching();
