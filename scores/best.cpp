#include "scores/best.h"

namespace {
std::string folder;
}  // namespace

std::string DataFolder(const std::string&) { return {}; }
void SetDataFolder(const std::string& f) { folder = f; }
const std::string& KeptFolder() { return folder; }
std::string ShownScore(std::int32_t score) { return std::to_string(score) + "0"; }
std::string ShownLength(std::int64_t) { return "00:00"; }
std::string LocalTimeNow() { return {}; }
std::vector<TBestEntry> LoadBest() { return {}; }
std::vector<THistoryEntry> LoadHistory() { return {}; }
THistoryChart ChartOf(const std::vector<THistoryEntry>&) { return {}; }
TEntered EnterFinishedGame(const TFinishedGame&) { return {}; }
bool RenameBest(const std::string&, const std::string&, std::string& error)
{
    error = "not yet";
    return false;
}
std::string PlayerName() { return "Player"; }
std::string KeptPath(const std::string&) { return {}; }
