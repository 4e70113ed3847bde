// The games folders built into the program: every program of the tree knows the configured
// install's and the package's; the package's program (PEBBLORAMA_PACKAGED) only its own, so that
// a package never carries the prefix of an install made from the same tree before.
#include "settings/location.h"
#include "version.h"

#ifdef PEBBLORAMA_PACKAGED
const char* const GamesFoldersBuiltIn = PackagedGamesFolders;
#else
const char* const GamesFoldersBuiltIn = InstalledGamesFolders;
#endif
