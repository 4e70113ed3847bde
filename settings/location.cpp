#include "settings/location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "settings/prefs.h"

namespace {

std::string RealExeFolder()
{
    // The file really run, whatever argument 0 says and whatever links led to it.
    char* real = realpath("/proc/self/exe", nullptr);
    if (!real)
        return {};
    std::string path = real;
    std::free(real);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

const char* RealEnv(const char* name) { return std::getenv(name); }

bool RealAccess(const std::string& path, int mode) { return access(path.c_str(), mode) == 0; }

bool Absolute(const char* s) { return s && s[0] == '/'; }

// $XDG_CONFIG_HOME, else $HOME/.config; a relative one counts as unset, as the XDG rules say.
std::string ConfigHome()
{
    if (const char* xdg = SettingsHost.Env("XDG_CONFIG_HOME"); Absolute(xdg))
        return xdg;
    if (const char* home = SettingsHost.Env("HOME"); Absolute(home))
        return std::string(home) + "/.config";
    return {};
}

}  // namespace

TSettingsHost SettingsHost = {RealEnv, RealExeFolder, RealAccess};
std::string SettingsFolder;

TSettingsFiles SettingsFiles(const std::string& argv0)
{
    const std::string beside = SettingsPath(argv0);
    const TSettingsFiles asEver{beside, beside, {}};

    const std::string exeFolder = SettingsHost.ExeFolder();
    if (exeFolder.empty() || SettingsHost.Access(exeFolder, W_OK))
        return asEver;

    const std::string name = argv0.substr(argv0.rfind('/') + 1);
    const std::string home = ConfigHome();
    // Without a home, or a name that is no folder's, the save fails silently as it always did.
    if (home.empty() || name.empty() || name == "." || name == "..")
        return asEver;

    TSettingsFiles f;
    f.folder = home + "/" + name;
    f.save = f.folder + "/" + SettingsFileName;
    // The user's own file first; else the one beside the program (an administrator's defaults,
    // or a copy from before the program was installed).
    if (SettingsHost.Access(f.save, F_OK))
        f.load = f.save;
    else if (SettingsHost.Access(beside, R_OK))
        f.load = beside;
    return f;
}

bool MakeSettingsFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    // Parents that exist already fail with EEXIST, or EACCES where the user may not write
    // (/home); whether the folder is there in the end is what counts.
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        (void)mkdir(folder.substr(0, at).c_str(), 0700);
        if (at == std::string::npos)
            break;
    }
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
