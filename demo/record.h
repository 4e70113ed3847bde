// A game recorded, as it is played, into a replay script.
#pragma once
#include <string>

#include "app/startup.h"
#include "platform/forms.h"

// Opens the file to record into: a regular file (or a new one) is recorded into a new file
// beside it, which replaces it when the game ends; anything else is written straight into,
// from the first line on. False with a message when the file cannot be written. A program
// that ends by exit or quick_exit before the game has ended removes the new file.
bool StartRecording(const std::string& path, std::string& error);
bool Recording();
// The file the lines go into now: the new one beside the file named, until the game ends.
std::string RecordingFile();
// Puts the recording in place, complete as far as it goes; once the game has ended.
void FinishRecording();
// The start-up given, writing the header as it runs: the prefs it loaded and the seed it
// passed to Srand.
TStartup RecordedStartup(TStartup given);
// Puts the recording in place and forgets it, as before start-up.
void StopRecording();

// The main window's handler under this name, writing its command as it runs.
TBoundHandler Recorded(const std::string& name, TBoundHandler handler);
