// What tests, tools and benchmarks may put in place of the real thing, in one value: putting
// every seam back is `Seams = {}`, and a seam added here is put back with the rest.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct TInput;
struct TMemoryFacts;
enum class TSaveStep;

// The system as the settings location sees it; a null member is the real one.
struct TSettingsHost {
    const char* (*Env)(const char* name) = nullptr;               // as getenv
    std::string (*ExePath)() = nullptr;                           // the real program file, links resolved; empty when unknown
    bool (*Access)(const std::string& path, int mode) = nullptr;  // as access(2): F_OK, R_OK, W_OK
    std::vector<std::string> (*GamesFolders)() = nullptr;         // where the build installs the game
};

struct TSeams {
    // The memory facts the size checks use; null: the running system's.
    TMemoryFacts (*memoryFacts)() = nullptr;
    TSettingsHost settingsHost;
    // Takes the text of every message box instead of a click; without it, the offscreen
    // platform, where nobody can click, writes the text to stderr.
    std::function<void(const std::string& text)> message;
    // Called at each step of a settings save; true makes that step fail.
    bool (*saveFault)(TSaveStep step) = nullptr;
    // Called before each input is applied; may throw as a rule would.
    void (*applyFault)(const TInput& in) = nullptr;
    // Off: checkT always scans. Only for comparing the two.
    bool useBallGrid = true;
    // On: every frame copies the whole surfaces, not only the changed cells. Only for comparing.
    bool useWholeSurfaces = false;
};

inline TSeams Seams;
