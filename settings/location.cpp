#include "settings/location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "settings/prefs.h"
#include "version.h"

namespace {

std::string RealExePath()
{
    // The file really run, whatever argument 0 says and whatever links led to it.
    char* real = realpath("/proc/self/exe", nullptr);
    if (!real)
        return {};
    std::string path = real;
    std::free(real);
    return path;
}

// The games folders the build was configured for, each also as the file system resolves it.
std::vector<std::string> BuildGamesFolders()
{
    std::vector<std::string> out;
    const std::string all = GamesFoldersBuiltIn;
    for (std::size_t from = 0; from <= all.size();) {
        const std::size_t colon = std::min(all.find(':', from), all.size());
        const std::string folder = all.substr(from, colon - from);
        from = colon + 1;
        if (folder.empty())
            continue;
        out.push_back(folder);
        if (char* real = realpath(folder.c_str(), nullptr)) {
            out.emplace_back(real);
            std::free(real);
        }
    }
    return out;
}

const char* RealEnv(const char* name) { return std::getenv(name); }

bool RealAccess(const std::string& path, int mode) { return access(path.c_str(), mode) == 0; }

bool Absolute(const char* s) { return s && s[0] == '/'; }

// $XDG_CONFIG_HOME, else $HOME/.config; a relative one counts as unset, as the XDG rules say.
std::string ConfigHome()
{
    if (const char* xdg = SettingsHost().Env("XDG_CONFIG_HOME"); Absolute(xdg))
        return xdg;
    if (const char* home = SettingsHost().Env("HOME"); Absolute(home))
        return std::string(home) + "/.config";
    return {};
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool NoName(const std::string& name) { return name.empty() || name == "." || name == ".."; }

}  // namespace

TSettingsHost SettingsHost()
{
    const TSettingsHost& given = Seams.settingsHost;
    return {given.Env ? given.Env : RealEnv, given.ExePath ? given.ExePath : RealExePath,
            given.Access ? given.Access : RealAccess, given.GamesFolders ? given.GamesFolders : BuildGamesFolders};
}

TSettingsFiles SettingsFiles(const std::string& argv0)
{
    const TSettingsHost host = SettingsHost();
    const std::string exe = host.ExePath();
    // Without the real file (no /proc) argument 0 is all there is to go by.
    if (exe.empty()) {
        const std::string beside = SettingsPath(argv0);
        return {beside, beside, {}};
    }
    const std::string exeFolder = exe.substr(0, exe.rfind('/'));  // "" for the root folder
    // A copy started under another name keeps its own file; argument 0 gives the name only.
    std::string name = LastPart(argv0);
    if (NoName(name))
        name = LastPart(exe);
    const std::string beside = exeFolder + "/." + name;

    const std::string realFolder = exeFolder.empty() ? "/" : exeFolder;
    bool installed = !host.Access(realFolder, W_OK);
    for (const std::string& games : host.GamesFolders())
        installed = installed || games == realFolder;
    if (!installed)
        return {beside, beside, {}};

    TSettingsFiles f;
    // The file beside the program: an administrator's defaults, or a copy from before the
    // program was installed. Read while the user has no file of their own; never written.
    const bool defaults = host.Access(beside, R_OK);
    const std::string home = ConfigHome();
    if (home.empty()) {
        f.load = defaults ? beside : "";
        return f;
    }
    f.folder = home + "/" + name;
    f.save = f.folder + "/" + SettingsFileName;
    if (host.Access(f.save, F_OK))
        f.load = f.save;
    else if (defaults)
        f.load = beside;
    return f;
}

bool MakeSettingsFolder(const std::string& folder, std::string& failed)
{
    failed = folder;
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    // Parents that exist already fail with EEXIST, or EACCES where the user may not write
    // (/home); whether each is there in the end is what counts.
    struct stat st;
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0) {
            const int why = errno;
            if (stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                failed = part;
                errno = why == EEXIST ? ENOTDIR : why;
                return false;
            }
        }
        if (at == std::string::npos)
            break;
    }
    failed.clear();
    return true;
}

namespace {
// The settings file's folder, open since the start, and the file it was kept for.
struct TKeptSettingsFolder {
    int fd = -1;
    std::string file;
};
TKeptSettingsFolder Kept;

std::string Folder(const std::string& file)
{
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash + 1);
}
}  // namespace

void KeepSettingsFolder(const std::string& file)
{
    ForgetSettingsFolder();
    if (file.empty())
        return;
    Kept.fd = open(Folder(file).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (Kept.fd >= 0)
        Kept.file = file;
}

TSettingsPlace::TSettingsPlace(const std::string& file) : name(file.substr(file.rfind('/') + 1))
{
    kept = Kept.fd >= 0 && file == Kept.file;
    folder = kept ? Kept.fd : open(Folder(file).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

TSettingsPlace::~TSettingsPlace()
{
    if (!kept && folder >= 0)
        close(folder);
}

void ForgetSettingsFolder()
{
    if (Kept.fd >= 0)
        close(Kept.fd);
    Kept.fd = -1;
    Kept.file.clear();
}
