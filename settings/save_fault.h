// A seam for tests: makes one step of saving the settings file fail on demand, since the
// tests run as root and file permissions cannot make the writer fail.
#pragma once

enum class TSaveStep { Create, Write, Flush, Rename };

// Asked before each step; returning true makes that step fail as if the system had refused.
// Null in the program.
extern bool (*SaveFault)(TSaveStep step);
