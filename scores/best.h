// The player's best games, their history and their name, kept as text files in the data folder.
// The table and the name are re-read, merged and written whole (a temporary file and one
// rename) under the folder's lock; the history grows by one line appended at its end. So two
// copies ending games at once both keep their entries, and a long history costs no more than a
// short one. Nothing but a regular file is opened there: anything else in a file's place is set
// aside, as a damaged file is.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How many finished games the table keeps, and how many the chart shows.
constexpr int BestCount = 10;
constexpr int ChartGames = 100;

// The file names inside the data folder.
constexpr const char* BestFileName = "best";
constexpr const char* HistoryFileName = "history";
constexpr const char* NameFileName = "name";
// The first line of each file.
constexpr const char* BestVersionLine = "pebblorama best 1";
constexpr const char* HistoryVersionLine = "pebblorama history 1";

// One finished game (it ended at power 0).
struct TFinishedGame {
    std::int32_t score = 0;   // sc, in units: the game shows it with a 0 appended
    std::int32_t tubes = 0;   // lv
    std::int64_t playMs = 0;  // play ticks times the interval in force; pauses not counted
    std::string when;         // local time it ended, ISO 8601 with offset: 2024-05-01T14:03:22+02:00
    std::string recording;    // its recording's file name in the data folder; "" for none
};

struct TBestEntry {
    TFinishedGame game;
    std::string name;  // the player's, any text; the file escapes it
    std::string id;    // unique to the game, for RenameBest: its recording's name or its date and process
};

// A game of the history: date, score, tubes, length.
struct THistoryEntry {
    std::string when;
    std::int32_t score = 0;
    std::int32_t tubes = 0;
    std::int64_t playMs = 0;
};

// What the chart shows.
struct THistoryChart {
    std::vector<std::int32_t> scores;  // the last ChartGames games' scores, oldest first
    int bestAt = -1;                   // index in scores of the best of them (the earliest of equals); -1: none
    std::int32_t best = 0;             // the best score of the whole history
    std::int64_t played = 0;           // games in the history
    double average = 0;                // average score of the whole history; 0 with none
};

// The data folder: $XDG_DATA_HOME/NAME/ (or ~/.local/share/NAME/) for an installed game; beside
// the program as .NAME.d/ where its settings file lies beside it (NAME: the program's name as the
// settings file takes it). Empty when there is none (no home folder). argv0 as SettingsFiles takes it.
std::string DataFolder(const std::string& argv0);
// The folder the game uses from start-up on; empty: none, nothing is kept.
void SetDataFolder(const std::string& folder);
// Why no game can be kept in the folder given: "" when it is a folder the player may write, or
// may be made where they may write; else, in one line, which part is not a folder or cannot be
// written. Made by nothing: a run that keeps no game leaves no folder.
std::string DataFolderProblem(const std::string& folder);
const std::string& KeptFolder();

// "1230" for a score of 123 units: as the game shows it.
std::string ShownScore(std::int32_t score);
// "mm:ss" (minutes past 99 go on: "123:05").
std::string ShownLength(std::int64_t playMs);
// The local time now as TFinishedGame::when holds it.
std::string LocalTimeNow();

// How long a change waits for another copy's change to let go of the folder. Each holds it for
// a few writes of small files only, so only a holder that hangs keeps it this long.
constexpr int KeptLockWaitMs = 5000;

// The table, best first; equal scores keep the earlier game above. A file that cannot be read or
// parsed is set aside (renamed with a suffix .damaged-YYYYMMDD-HHMMSS), said in one line on
// stderr, and the table starts empty. Empty without a data folder.
std::vector<TBestEntry> LoadBest();
// The history, oldest first; a damaged file is set aside the same way. A cut last line (an
// append a kill or a full disk cut short) is left out.
std::vector<THistoryEntry> LoadHistory();
THistoryChart ChartOf(const std::vector<THistoryEntry>& history);
// ChartOf(LoadHistory()), read a block at a time: its memory does not grow with the history.
THistoryChart LoadChart();

// Where a finished game landed.
struct TEntered {
    int rank = 0;    // 1 .. BestCount in the table as written; 0: not in it (or not written)
    std::string id;  // the entry's id when it is in the table
    std::vector<std::string> dropped;  // recordings of entries that fell out of the table
};
// Appends the game to the history and enters it in the table under the player's name, merged
// with what the table holds now, under the lock. A file that cannot be written keeps the old one
// and says so in one line on stderr (a full disk loses the new game, never the old table); a
// game the history could not take is not entered, and one the table could not take is taken out
// of the history again, so that the two agree.
TEntered EnterFinishedGame(const TFinishedGame& game);

// Changes an entry's name (found by id, wherever it stands now) and remembers it as the last
// name used; saved at once. False with one line in error when it could not be saved or the
// entry is gone.
bool RenameBest(const std::string& id, const std::string& name, std::string& error);

// The name a new entry gets: the last one used, else the account's full name (up to the first
// comma), else the login name, else "Player" in the player's language.
std::string PlayerName();

// The path of a file in the data folder; "" for none.
std::string KeptPath(const std::string& fileName);

// The running account's record as the system keeps it: the full name field (the name, then
// more parts after commas: room, telephone...) and the login name.
struct TAccountRecord {
    std::string gecos, login;
};

// What tests put in place of the system for the kept files; `KeptSeams = {}` puts it back.
struct TKeptSeams {
    bool (*writeFault)(const char* fileName) = nullptr;  // true: writing that file fails as a full disk does
    void (*insideLock)() = nullptr;                      // called with the lock held, before the files are read
    // The account's record, none when the system knows no such account; null: the system's.
    std::optional<TAccountRecord> (*account)() = nullptr;
};
inline TKeptSeams KeptSeams;
