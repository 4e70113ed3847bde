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
// not for --play. It listens to the game's life (session/game.h): each game recorded from the
// click that starts it, written line by line as played; a game over entered; Reset ends a game as
// the last game. With leaveUnfinished (an ordinary run, not --record) a game under way when the
// window closes stays as it is, to be continued by ContinueUnfinishedGame; else it ends as Reset
// ends it, but for a game this run took up, which goes back as it stood before this run took it.
// Off again: StopKeeping, as before start-up.
void KeepGames(bool leaveUnfinished = true);
void StopKeeping();
bool KeepingGames();
// A game under way is being recorded.
bool GameUnderWayKept();

// At start-up, once the title screen stands: the game a program left under way (quit, a
// signal, a lost X server, a kill), the one played last first, played again on the rules from
// its recording and left paused, its recording going on in the same file. False when there is
// none; `said` then holds one line for the player when one was found that cannot come back now
// (its field's size is not this window's: it waits; a damaged file), else "".
bool ContinueUnfinishedGame(std::string& said);

// The id of a game just entered in the table, once the player has left its game over with the
// click (or Space); once. Reset, or a watching begun during the wait, forgets it.
std::optional<std::string> TakeEnteredGame();

// The recording of an entry, or of the last game: a path, or "" with the reason in why.
std::string RecordingOf(const TBestEntry& entry, std::string& why);
std::string LastGameRecording(std::string& why);

// Plays the recording in the window from its first tick, at `speed` times its pace (the
// --speed choices, 1 .. MaxPlaySpeed), in place of the title screen, as the replay driver plays
// it: the settings, the table and the history stay as they are, and StopWatching gives the
// player's state back. A game under way is paused and set aside, exactly as it stood, and comes
// back paused; a watching running is stopped. False with one line in error, and nothing changed, when it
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
// Ends the watching and gives back what it set aside: the player's game as it stood, or their
// title screen, with their settings.
void StopWatching();
// Forgets a watching without touching any window, as before start-up: for tests.
void ForgetWatching();
