// The settings record at start-up.
#pragma once
#include <string>

// pref from the defaults and the file at `path` ("": none). A file that is there but cannot be
// read, or is longer than a settings record, leaves the defaults for this run, and one line on
// stderr says which file and why; the close leaves such a file as it is.
void LoadOnStart(const std::string& path);
