#include "settings/prefs.h"

#include <algorithm>

// Placeholders until the settings file lands.
std::string SettingsPath(const std::string& argv0)
{
    const auto slash = argv0.rfind('/');
    const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
    return argv0.substr(0, cut) + "." + argv0.substr(cut);
}

void DefaultPrefs(std::int32_t p[5])
{
    const std::int32_t defaults[5] = {0, 100, 24, 20, 5};
    std::copy(defaults, defaults + 5, p);
}

void LoadPrefs(const std::string&, std::int32_t[5]) {}
bool SavePrefs(const std::string&, const std::int32_t[5]) { return false; }
int UsedInterval(std::int32_t v) { return std::clamp(v, 1, 1000); }
int UsedSize(std::int32_t v) { return std::clamp(v, 16, 1000); }
int UsedTubes(std::int32_t v) { return v <= 0 ? 0 : std::min(v, 100); }
