// Where the settings file is read and written. Beside the program, as always, while the user
// may write the program's folder; an installed program's folder is not theirs, so there the
// file lives in the user's configuration folder instead.
#pragma once
#include <string>

struct TSettingsFiles {
    std::string load;    // read at start; empty: none, the defaults stand
    std::string save;    // written at close
    std::string folder;  // made before the save when missing; empty when the file lies beside the program
};

// The system as the rule sees it; tests put a made-up one in its place.
struct TSettingsHost {
    const char* (*Env)(const char* name);                 // as getenv
    std::string (*ExeFolder)();                           // the real executable's folder; empty when unknown
    bool (*Access)(const std::string& path, int mode);    // as access(2): F_OK, R_OK, W_OK
};
extern TSettingsHost SettingsHost;

// The name of the file inside the folder named after the program.
constexpr const char* SettingsFileName = "settings";

TSettingsFiles SettingsFiles(const std::string& argv0);

// The folder the close makes before it saves into fi_ini; empty when it lies beside the program.
extern std::string SettingsFolder;

// Makes the folder and its missing parents, each with mode 0700; false when it is not there after.
bool MakeSettingsFolder(const std::string& folder);
