// A script written as it is played, a line at a time with plain system calls and nothing held
// back: a program killed at any moment leaves every line it played, up to its last whole one.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

struct TScriptFile {
    int fd = -1;
    bool inPlace = false;  // a regular file: the line of a run of ticks is rewritten in place
    off_t end = 0;         // bytes written
    off_t runAt = -1;      // where the line of the running run of ticks starts, -1 for none
    std::int64_t runTicks = 0;
    bool failed = false;  // a line could not be written: nothing more is
    std::string failure;  // why

    // Writes into f from byte `at` on, which must be the end of its last whole line.
    void Open(int f, off_t at);
    // Writes s at byte `at` (appended when not in place); false on an error.
    bool Put(const std::string& s, off_t at);
    // One line, without its newline; false once the file has failed.
    bool Line(const std::string& text);
    // One tick: the running run's line counted up in place, else a new line.
    bool Tick();
    // Closes the file; what was written stays.
    void Close();
    bool Open() const { return fd >= 0; }
};
