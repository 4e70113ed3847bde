#include "demo/kept.h"

#include "demo/hooks.h"

void KeepGames() {}
void StopKeeping() {}
bool KeepingGames() { return false; }
void KeptBefore(const TInput&) {}
void KeptAfter(const TInput&) {}
std::optional<std::string> TakeEnteredGame() { return std::nullopt; }
std::string RecordingOf(const TBestEntry&, std::string& why)
{
    why = "not yet";
    return {};
}
std::string LastGameRecording(std::string& why)
{
    why = "not yet";
    return {};
}
bool StartWatching(const std::string&, int, const TDemoWindow&, std::string& error)
{
    error = "not yet";
    return false;
}
bool Watching() { return false; }
void StopWatching() {}
