// A game recorded, as it is played, into a replay script.
#pragma once
#include <string>

#include "app/startup.h"
#include "platform/forms.h"

// Creates or empties the file. False with a message when the file cannot be written.
bool StartRecording(const std::string& path, std::string& error);
bool Recording();
// The start-up given, writing the header as it runs: the prefs it loaded and the seed it
// passed to Srand.
TStartup RecordedStartup(TStartup given);
// Closes the file and forgets the recording, as before start-up.
void StopRecording();

// The main window's handler under this name, writing its command as it runs.
TBoundHandler Recorded(const std::string& name, TBoundHandler handler);
