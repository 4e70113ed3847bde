// A game recorded, as it is played, into a replay script.
#pragma once
#include <string>

#include "platform/forms.h"

// Creates or empties the file and has start-up write the header: the prefs it loaded and the
// seed it passed to srand. False with a message when the file cannot be written.
bool StartRecording(const std::string& path, std::string& error);
bool Recording();
// Closes the file and forgets the recording, as before start-up.
void StopRecording();

// The main window's handler under this name, writing its command as it runs.
TBoundHandler Recorded(const std::string& name, TBoundHandler handler);
