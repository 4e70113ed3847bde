// Every game recorded as it is played, into the data folder, in the format of --record; the
// finished ones entered in the best table; and a kept game watched again in the window.
#pragma once
#include <optional>
#include <string>

#include "scores/best.h"
#include "session/input.h"

struct TDemoWindow;

// The recording of the last game ended, in the data folder.
constexpr const char* LastGameFileName = "last.game";

// Turns the keeping on for this run (the program calls it at start-up, after SetDataFolder);
// not for --play. Off again: StopKeeping, as before start-up.
void KeepGames();
void StopKeeping();
bool KeepingGames();

// Feed calls it around every input it applies: a game starting begins its recording, a game
// ending (power 0) finishes it and enters it, Reset or Quit during a game drops it.
void KeptBefore(const TInput& in);
void KeptAfter(const TInput& in);

// The id of a game just entered in the table, once the player has left game over with the click
// (the window then opens the table with that entry highlighted); once.
std::optional<std::string> TakeEnteredGame();

// The recording of an entry, or of the last game: a path, or "" with the reason in why.
std::string RecordingOf(const TBestEntry& entry, std::string& why);
std::string LastGameRecording(std::string& why);

// Plays the recording in the window from its first tick, at `speed` times its pace (the
// --speed choices), in place of the title screen: the settings, the table and the history
// stay as they are. False with one line in error when it cannot play exactly (another size than
// the window's, a version this game does not know, a damaged file).
bool StartWatching(const std::string& path, int speed, const TDemoWindow& window, std::string& error);
bool Watching();
// Ends the watching and puts the title screen back, with the player's settings.
void StopWatching();
