// The steps of saving the settings file that Seams.saveFault can make fail on demand, since the
// tests run as root and file permissions cannot make the writer fail.
#pragma once

enum class TSaveStep { Create, Write, Flush, Rename };
