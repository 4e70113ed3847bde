// Pictures of the four surfaces the rules draw on, written as 8-bit RGB PNG files.
#pragma once
#include <string>

// Writes DIR/NAME-frame.png, -background.png, -view.png and -sheet.png; false with a
// message when a file cannot be written. A view not yet presented is black, as the window
// shows it.
bool WriteShots(const std::string& dir, const std::string& name, std::string& error);
