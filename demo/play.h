// A recorded game played back in the real window, paced by the window's timer.
#pragma once
#include <cstddef>
#include <string>

#include "demo/script.h"
#include "session/start.h"

struct TDemoWindow;

// The fastest pace a demo plays at, in times its recorded pace.
constexpr int MaxPlaySpeed = 10000;

struct PlayOptions {
    int speed = 1;           // N times the recorded pace
    bool exitAtEnd = false;  // end the program at the end, printing the final state line
};

// The caption names the demo by `name` in place of its file's name; after LoadDemo.
void ShowDemoAs(const std::string& name);
// Reads and checks the whole recording, a regular file of at most MaxDemoBytes. A malformed line: false with the driver's message naming it.
// A last line without its newline (a recorder killed while writing it) is left out, and
// warning says so.
bool LoadDemo(const std::string& path, PlayOptions options, std::string& error, std::string& warning);
bool Playing();
// The recording loaded, its header to look at.
const Script& LoadedDemo();
// Start-up from the recording's header, in place of the settings file and the clock, at the
// size recorded or not at all.
TStartup PlayedStartup();
// Forgets the demo and where it was, as before start-up.
void StopPlaying();

// The timer fired: the demo's next commands, up to and including its next tick (several ticks
// when the pace is faster than the timer can fire). A firing works some 20 ms at most and
// leaves the ticks it owes to the next, so that input, signals and repaints are served at any
// speed and size.
void PlayOn();

// Gives a window that goes on after the demo back to the player: the commands the demo greyed
// out as they were, the caption without the demo's name; then forgets the demo as StopPlaying.
void EndPlaying();

// Sets the timer to the demo's pace, greys out the commands the demo ignores and names the
// demo in the window's caption ("Pebblorama - NAME", "Pebblorama - NAME (ended)" at its end);
// once the windows stand.
void StartPlaying(const TDemoWindow& window);
