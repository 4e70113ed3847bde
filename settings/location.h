// Where the settings file is read and written. Beside the real program file while its user may
// write that folder; an installed program's folder is not theirs to write (or is the folder
// the build installs the game into), so there the file lives in the user's configuration folder.
// The current folder plays no part.
#pragma once
#include <string>
#include <vector>

#include "core/seams.h"

struct TSettingsFiles {
    std::string load;    // read at start; empty: none, the defaults stand
    std::string save;    // written at close; empty: nowhere to write, the close says so
    std::string folder;  // made before the save when missing; empty when the file lies beside the program
};

// The system as the rule sees it: the real one, where Seams.settingsHost puts none of its own.
TSettingsHost SettingsHost();

// The folders an install or the package puts the game in, joined by ':'; the package's own
// program holds only the package's.
extern const char* const GamesFoldersBuiltIn;

// The name of the file inside the folder named after the program.
constexpr const char* SettingsFileName = "settings";

TSettingsFiles SettingsFiles(const std::string& argv0);


// Makes the folder and its missing parents, each with mode 0700; false when it is not there
// after, with the first folder that could not be made in `failed` and the reason in errno.
bool MakeSettingsFolder(const std::string& folder, std::string& failed);
inline bool MakeSettingsFolder(const std::string& folder)
{
    std::string failed;
    return MakeSettingsFolder(folder, failed);
}

// Keeps the settings file's folder open from the start, so that the close still finds it when
// the folder is renamed or moved while the game runs. Nothing when the folder is not there yet.
void KeepSettingsFolder(const std::string& file);
// Closes the kept folder, as before start-up.
void ForgetSettingsFolder();

// Where a save of `file` goes now: the folder kept for it since the start, wherever that is
// now and whatever has taken its old path since; else the folder the path names now. Every
// step of the close works inside it (openat, renameat), so none can be led elsewhere.
class TSettingsPlace {
public:
    explicit TSettingsPlace(const std::string& file);
    ~TSettingsPlace();
    TSettingsPlace(const TSettingsPlace&) = delete;
    TSettingsPlace& operator=(const TSettingsPlace&) = delete;

    int folder = -1;   // -1: the folder could not be opened, the reason in errno
    std::string name;  // the file's name in it
    bool kept = false;
};
