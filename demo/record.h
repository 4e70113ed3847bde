// A game recorded, as it is played, into a replay script.
#pragma once
#include <string>

#include "session/input.h"
#include "session/start.h"

// Opens the file to record into, and listens to the game's life (session/game.h) for every
// input applied: a regular file (or a new one) is recorded into a new file
// beside it, which replaces it when the game ends; anything else is written straight into,
// from the first line on. False with a message when the file cannot be written. A program
// that ends by exit or quick_exit before the game has ended removes the new file.
// A signal before the event loop runs removes the new file too.
bool StartRecording(const std::string& path, std::string& error);
// The exit code of a program whose recording stopped on a write error: the earlier recording
// stays, the part written stays beside it, and the end says where both are.
constexpr int RecordingFailed = 3;
bool Recording();
// The file the lines go into now: the new one beside the file named, until the game ends.
std::string RecordingFile();
// Puts the recording in place, complete as far as it goes; once the game has ended.
void FinishRecording();
// The start-up given, writing the header as the seed is drawn: the prefs it loaded (with the
// size played, should pref's not fit) and the seed it passed to Srand.
TStartup RecordedStartup(TStartup given);
// Puts the recording in place and forgets it, as before start-up.
void StopRecording();
