// The steps of saving the settings file that Seams.saveFault can make fail on demand, since the
// tests run as root and file permissions cannot make the writer fail. Merge comes at the close,
// between its read of the file and its save: a test may also hold the close there.
#pragma once

enum class TSaveStep { Create, Write, Flush, Rename, Merge };
