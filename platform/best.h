// The best games' window: the table with its names to edit, the chart of the last games, and the
// choice of a game to watch. It only shows what it is given and reports what the player chose.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

// The scores of the last games as the chart draws them, oldest on the left.
struct TChartData {
    std::vector<std::int32_t> values;
    int bestAt = -1;  // the bar marked as the best; -1: none
    double average = 0;  // drawn as a line across; 0: none
    // The fewest bars the width is shared among: a shorter history stands at the left with bars
    // that thick, a longer one fills the width.
    int columns = 100;
};

// Where the chart draws, in pixels of an area w x h: a bar a value (empty for a value of 0 or
// less), the tallest reaching the top of the plot; the marked one's bar is bars[bestAt].
struct TChartLayout {
    TRect plot;               // the area the bars stand in, above the axis
    std::vector<TRect> bars;  // one a value, left to right
};
TChartLayout LayOutChart(const TChartData& chart, int w, int h);

struct TBestRow {
    std::string rank, name, score, tubes, length, when;
    bool canWatch = false;  // its recording is kept
};

struct TBestPage {
    std::string Caption;
    std::vector<TBestRow> Rows;
    int Editing = -1;  // a row highlighted with its name ready to edit, as it opens; -1: none
    TChartData Chart;
    std::string ChartText;  // games played, average, best: under the chart
    std::vector<int> Speeds;  // the choices of pace for watching
    bool CanWatchLast = false;
    // A name edited in row `row`: true once saved, else false with one line in `error`.
    std::function<bool(int row, const std::string& name, std::string& error)> Rename;
};

struct TBestChoice {
    enum { Nothing, Entry, LastGame } watch = Nothing;
    int row = -1;
    int speed = 1;
};

// Modal; returns once closed, by Esc, Close or the window's close button, or by a Watch button,
// which closes it with that choice.
TBestChoice ShowBestGames(const TBestPage& page);

// Runs f once the event loop is free again, outside the handler that asks for it.
void RunSoon(std::function<void()> f);
