// The Scores menu: the best games' window, watching a kept game again, and the window opening by
// itself once the player leaves the game over of a game that entered the table.
#include <cmath>
#include <string>
#include <vector>

#include "app/form1.h"
#include "core/state.h"
#include "core/texts.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "platform/best.h"
#include "platform/language.h"
#include "scores/best.h"
#include "settings/prefs.h"

namespace {

// The paces a game is watched at, as --speed takes them.
const std::vector<int> Speeds = {1, 2, 4, 10, 100, 1000, 10000};

// What the caption names a kept game by while it is watched: what the table shows of it.
std::string Shown(const std::vector<TBestEntry>& best, std::size_t row)
{
    return Fill(TR("Best", "Rank %1: %2, %3"), std::to_string(row + 1), best[row].name,
                ShownDateTime(best[row].game.when));
}

TBestPage Page(const std::vector<TBestEntry>& best, const std::string& entered)
{
    TBestPage page;
    page.Caption = TR("Best", "Pebblorama - Best games");
    for (std::size_t i = 0; i < best.size(); ++i) {
        const TBestEntry& e = best[i];
        std::string why;
        page.Rows.push_back({std::to_string(i + 1), e.name, ShownScore(e.game.score), std::to_string(e.game.tubes),
                             ShownLength(e.game.playMs), ShownDateTime(e.game.when), !RecordingOf(e, why).empty()});
        if (!entered.empty() && e.id == entered)
            page.Editing = static_cast<int>(i);
    }
    const THistoryChart chart = LoadChart();
    page.Chart.values = chart.scores;
    page.Chart.bestAt = chart.bestAt;
    page.Chart.average = chart.average;
    // A few games as thick bars over the left of the chart, never a sliver; ten or more fill it.
    page.Chart.columns = 10;
    const std::string shown = std::to_string(chart.scores.size());
    page.ChartText =
        chart.played == 0
            ? TR("Best", "No games played yet.")
            : Fill(TR("Best", "Games played: %1    Average score: %2    Best: %3"), std::to_string(chart.played),
                   std::to_string(std::llround(chart.average * 10)), ShownScore(chart.best)) +
                  "    " +
                  (chart.scores.size() == 1 ? TR("Best", "The chart shows the last game.")
                                            : Fill(TR("Best", "The chart shows the last %1 games."), shown));
    page.Speeds = Speeds;
    std::string why;
    page.CanWatchLast = !LastGameRecording(why).empty();
    return page;
}

}  // namespace

void TForm1::ShowBest(const std::string& entered)
{
    const std::vector<TBestEntry> best = LoadBest();
    TBestPage page = Page(best, entered);
    page.Rename = [&best](int row, const std::string& name, std::string& error) {
        return RenameBest(best[static_cast<std::size_t>(row)].id, name, error);
    };
    TBestChoice choice;
    StandingStill([&] { choice = ShowBestGames(page); });
    std::string why;
    if (choice.watch == TBestChoice::Entry && choice.row >= 0 && choice.row < static_cast<int>(best.size())) {
        const auto row = static_cast<std::size_t>(choice.row);
        const std::string path = RecordingOf(best[row], why);
        Watch(path, Shown(best, row), why, choice.speed);
    } else if (choice.watch == TBestChoice::LastGame) {
        const std::string path = LastGameRecording(why);
        Watch(path, TR("Best", "the last game"), why, choice.speed);
    }
}

void TForm1::Watch(const std::string& path, const std::string& shown, const std::string& why, int speed)
{
    if (path.empty()) {
        ShowMessage(Fill(TR("Best", "This game cannot be watched: %1."), why));
        return;
    }
    if (Watching())
        EndWatching();
    // A game under way is set aside, paused, and comes back so; a refused watch changes nothing.
    Form1State.ownCaption = Caption();
    std::string error;
    if (!StartWatching(path, shown, speed, DemoWindow(this), error)) {
        SetCaption(Form1State.ownCaption);
        ShowMessage(Fill(TR("Best", "This game cannot be watched: %1"), error));
        return;
    }
    Pause1->SetChecked(pausemark);
    StopWatching1->SetEnabled(true);
    // Quit's key (Esc) ends the watching, as it ends --play; the menu says so, and Quit quits.
    StopWatching1->SetShortCut(Quit1->ShortCut());
    Quit1->SetShortCut(0);
}

void TForm1::EndWatching()
{
    if (!Watching())
        return;
    // The state, the pictures and the timer come back there; the window shows what came back.
    StopWatching();
    for (TMenuItem* item : {Reset1, Pause1, Option1})
        item->SetEnabled(true);
    StopWatching1->SetEnabled(false);
    Quit1->SetShortCut(StopWatching1->ShortCut());
    StopWatching1->SetShortCut(0);
    if (!Form1State.ownCaption.empty())
        SetCaption(Form1State.ownCaption);
    Pause1->SetChecked(pausemark);
}

void TForm1::Scores1Click(TObject*)
{
    std::string why;
    WatchLast1->SetEnabled(!LastGameRecording(why).empty());
}

void TForm1::BestGames1Click(TObject*) { ShowBest(""); }

void TForm1::WatchLast1Click(TObject*)
{
    std::string why;
    const std::string path = LastGameRecording(why);
    Watch(path, TR("Best", "the last game"), why, 1);
}

void TForm1::StopWatching1Click(TObject*) { EndWatching(); }
