// A kept game watched again in the window: not yet.
#include "demo/kept.h"
#include "demo/hooks.h"

bool StartWatching(const std::string&, int, const TDemoWindow&, std::string& error)
{
    error = "watching a game is not ready yet";
    return false;
}

void StopWatching() { MarkWatching(false); }
