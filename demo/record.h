// A game recorded, as it is played, into a replay script.
#pragma once
#include <string>

#include "field/start.h"
#include "game/input.h"

// Creates or empties the file. False with a message when the file cannot be written.
bool StartRecording(const std::string& path, std::string& error);
bool Recording();
// The start-up given, writing the header as the seed is drawn: the prefs it loaded (with the
// size played, should pref's not fit) and the seed it passed to Srand.
TStartup RecordedStartup(TStartup given);
// Closes the file and forgets the recording, as before start-up.
void StopRecording();

// Applies an input and writes it: its line as it starts (a run of ticks counted up in one
// line), the prefs a confirmed dialog stored once they are stored, and, as the window closes,
// the final state, after which the file is closed.
void ApplyRecorded(const TInput& in);
