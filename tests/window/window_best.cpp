// The best games' window under the offscreen platform: the Scores menu beside the File menu, the
// chart of a known history, the table opening after a game over with the new entry ready to
// name, and Esc ending a game watched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <set>
#include <string>

#include "core/state.h"
#include "draw/surfaces.h"
#include "platform/canvas.h"
#include "demo/kept.h"
#include "game/over.h"
#include "platform/language.h"
#include "platform/qt/best_widgets.h"
#include "scores/best.h"
#include "tests/support/scratch.h"
#include "tests/window/window_peers.h"

namespace {

QAction* Action(TMenuItem* item) { return &item->MenuPeer()->action; }

class Best : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        SetDataFolder(ScratchPath("kept" + std::to_string(++n)));
        KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"Ada Lovelace", "ada"}); };
    }
    void TearDown() override
    {
        StopKeeping();
        MarkWatching(false);
        SetDataFolder("");
        KeptSeams = {};
    }
};

// Three finished games already in the table, better than anything a short game scores.
void MakeUpTable()
{
    for (const std::int32_t score : {120, 300, 45})
        ASSERT_GT(EnterFinishedGame({.score = score, .tubes = score / 10, .playMs = 61'000 + score,
                                     .when = "2026-01-0" + std::to_string(score % 7 + 1) + "T10:0" +
                                             std::to_string(score % 10) + ":00+00:00",
                                     .recording = ""})
                      .rank,
                  0);
}

// Starts a game, brings it to the end of its power, and on through game over's wait: the next
// click leaves game over.
void PlayToGameOver()
{
    Form1->Input(TInput::Down(100, 100, pbLeft));
    ASSERT_EQ(mo, moPlay);
    pw = 1;
    for (int k = 0; mo != moOver && k < 100'000; ++k)
        Form1->Input(TInput::Tick());
    ASSERT_EQ(mo, moOver);
    while (die < OverWait)
        Form1->Input(TInput::Tick());
}

TEST_F(Best, ScoresMenuStandsBetweenFileAndHelpWithMnemonicsOnly)
{
    MakeForm();
    const QList<QAction*> bar = Window(Form1)->bar->actions();
    ASSERT_EQ(bar, (QList<QAction*>{Action(Form1->File1), Action(Form1->Scores1), Action(Form1->Help1)}));
    EXPECT_EQ(QKeySequence::mnemonic(bar[1]->text()), QKeySequence(Qt::ALT | Qt::Key_S));
    ASSERT_EQ(Form1->Scores1->Items,
              (std::vector<TMenuItem*>{Form1->BestGames1, Form1->WatchLast1, Form1->StopWatching1}));
    EXPECT_EQ(Form1->BestGames1->Caption(), "&Best games");
    EXPECT_EQ(Form1->WatchLast1->Caption(), "&Watch the last game");
    EXPECT_EQ(Form1->StopWatching1->Caption(), "&Stop watching");
    EXPECT_FALSE(Form1->StopWatching1->Enabled()) << "nothing is watched yet";
    for (TMenuItem* item : Form1->Scores1->Items)
        EXPECT_TRUE(Action(item)->shortcut().isEmpty()) << item->Name;
    // The File menu's four, as before, and the window's keys are theirs alone.
    ASSERT_EQ(Form1->File1->Items,
              (std::vector<TMenuItem*>{Form1->Reset1, Form1->Option1, Form1->Pause1, Form1->N1, Form1->Quit1}));
    std::set<std::string> keys;
    for (QAction* a : Window(Form1)->actions())
        if (!a->shortcut().isEmpty())
            keys.insert(a->shortcut().toString(QKeySequence::PortableText).toStdString());
    EXPECT_EQ(keys, (std::set<std::string>{"F1", "O", "P", "Esc"}));
}

// Four games in a chart of four columns: the bars stand where their scores say, the best in gold
// with its mark, a game of 0 leaves the ground showing.
TEST(BestChart, AKnownHistoryIsDrawnAsItsScoresSay)
{
    const TChartData data{.values = {10, 0, 40, 20}, .bestAt = 2, .average = 17.5, .columns = 4};
    const TChartLayout lay = LayOutChart(data, 412, 122);
    EXPECT_EQ(lay.plot.Left, 6);
    EXPECT_EQ(lay.plot.Right, 406);
    EXPECT_EQ(lay.plot.Top, 18);
    EXPECT_EQ(lay.plot.Bottom, 118);
    ASSERT_EQ(lay.bars.size(), 4u);
    const int expected[4][4] = {{6, 93, 105, 118}, {106, 118, 205, 118}, {206, 18, 305, 118}, {306, 68, 405, 118}};
    for (std::size_t i = 0; i < 4; ++i) {
        const TRect& b = lay.bars[i];
        EXPECT_EQ((std::vector<int>{b.Left, b.Top, b.Right, b.Bottom}),
                  (std::vector<int>(expected[i], expected[i] + 4)))
            << "bar " << i;
    }
    // The tallest reaches the top even for a single game; a history longer than the columns
    // still gets a bar each, nothing drawn outside the plot.
    EXPECT_EQ(LayOutChart({.values = {7}, .bestAt = 0}, 412, 122).bars[0].Top, 18);
    const TChartLayout many = LayOutChart({.values = std::vector<std::int32_t>(250, 3), .columns = 100}, 412, 122);
    ASSERT_EQ(many.bars.size(), 250u);
    EXPECT_GE(many.bars.front().Left, 6);
    EXPECT_LE(many.bars.back().Right, 406);

    // On screen, the bars where the layout put them.
    QWidget parent;
    TChartWidget chart(data, &parent);
    chart.resize(560, 150);
    const QImage shot = chart.grab().toImage();
    const TChartLayout on = LayOutChart(data, chart.width(), chart.height());
    const auto at = [&](std::size_t i, int fromBottom) {
        const TRect& b = on.bars[i];
        return shot.pixelColor((b.Left + b.Right) / 2, on.plot.Bottom - 1 - fromBottom);
    };
    const QColor ground(16, 24, 40), bar(74, 144, 217), best(240, 192, 32);
    EXPECT_EQ(at(0, 5), bar) << "an ordinary game's bar";
    EXPECT_EQ(at(0, (on.plot.Bottom - on.bars[0].Top) + 3), ground) << "above a low bar";
    EXPECT_EQ(at(1, 5), ground) << "a game of 0 shows the ground";
    EXPECT_EQ(at(2, on.plot.Bottom - on.plot.Top - 1), best) << "the best game's bar, to the top";
    EXPECT_EQ(at(3, 5), bar);
    EXPECT_EQ(shot.pixelColor((on.bars[2].Left + on.bars[2].Right) / 2, on.bars[2].Top - 6), best)
        << "the mark over the best";
}

// After game over's click the table opens by itself, the new game's row highlighted with its
// name selected in an open editor; what is typed there is the entry's name from then on.
TEST_F(Best, TheTableOpensAfterTheGameOverClickWithTheNewEntryReadyToName)
{
    MakeUpTable();
    MakeForm();
    KeepGames();
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    PlayToGameOver();
    const std::int32_t score = sc;
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing opens while Game Over shows";

    const std::vector<TPixel> over = Surfaces.view->Pixels();
    bool seen = false;
    WithModal(
        [&] {
            Form1->Input(TInput::Down(5, 5, pbLeft));
            EXPECT_EQ(mo, moTitle);
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 8000));
        },
        [&](QWidget* w) {
            auto* dialog = dynamic_cast<TBestDialog*>(w);
            ASSERT_TRUE(dialog);
            seen = true;
            EXPECT_FALSE(Form1->Timer1->Enabled()) << "the game stands still";
            EXPECT_NE(Surfaces.view->Pixels(), over) << "the title screen stands under the table, not game over";
            TBestTable* table = dialog->table;
            ASSERT_EQ(table->rowCount(), 4);
            EXPECT_EQ(table->item(0, 2)->text(), "3000") << "scores as the game shows them";
            EXPECT_EQ(table->item(0, 4)->text(), "01:01");
            EXPECT_EQ(table->item(0, 5)->text().toStdString(), ShownDateTime("2026-01-07T10:00:00+00:00"))
                << "as the player's locale writes dates";
            const int row = 3;  // the new game, with the lowest score
            EXPECT_EQ(table->item(row, 0)->text(), "4");
            EXPECT_EQ(table->item(row, 2)->text(), QString::number(score) + "0");
            EXPECT_EQ(table->selectedItems().front()->row(), row);
            EXPECT_NE(table->item(row, 1)->background(), table->item(0, 1)->background()) << "highlighted";
            QLineEdit* editor = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; }, 3000))
                << "no editor open";
            EXPECT_EQ(editor->text(), "Ada Lovelace");
            EXPECT_EQ(editor->selectedText(), "Ada Lovelace") << "ready to type over";
            QTest::keyClicks(editor, "Grace");
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate commits once back in the event loop.
            EXPECT_TRUE(QTest::qWaitFor([&] { return table->item(row, 1)->text() == "Grace"; }, 3000));
            QTest::keyClick(table, Qt::Key_Escape);
        });
    ASSERT_TRUE(seen);
    const auto best = LoadBest();
    ASSERT_EQ(best.size(), 4u);
    EXPECT_EQ(best[3].name, "Grace");
    EXPECT_EQ(PlayerName(), "Grace") << "remembered for the next entry";
    EXPECT_TRUE(Form1->Timer1->Enabled()) << "the game goes on";
    EXPECT_EQ(mo, moTitle);
}

// The table opens after the click that leaves game over, and never otherwise: not after F1
// during game over's wait, nor over or after a game watched meanwhile.
TEST_F(Best, TheTableOpensOnlyAfterTheLeavingClick)
{
    MakeForm();
    KeepGames();
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    // A window that opens all the same is closed, so that the test fails rather than waits.
    const auto nothingOpens = [](const char* after) {
        bool opened = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = true;
                w->close();
            }
        });
        closer.start(5);
        for (int k = 0; k < 5; ++k)
            Form1->Timer1->OnTimer(Form1->Timer1);
        QTest::qWait(100);
        EXPECT_FALSE(opened) << after;
    };
    PlayToGameOver();
    ASSERT_EQ(LoadBest().size(), 1u);
    Form1->Reset1->Click();
    ASSERT_EQ(mo, moTitle);
    nothingOpens("F1 during game over");

    PlayToGameOver();
    ASSERT_EQ(LoadBest().size(), 2u);
    Form1->WatchLast1->Click();
    ASSERT_TRUE(Watching());
    nothingOpens("watching");
    Form1->EndWatching();
    nothingOpens("after watching");
    EXPECT_EQ(mo, moOver) << "game over given back as it stood";
}

// Watch the last game in the Scores menu is enabled only while there is a last game to watch,
// as the window's own button is.
TEST_F(Best, WatchTheLastGameIsEnabledOnlyWithALastGame)
{
    MakeForm();
    KeepGames();
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    QMenu* menu = Form1->Scores1->MenuPeer()->menu;
    const auto open = [menu] {
        Window(Form1)->bar->setActiveAction(Action(Form1->Scores1));
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    };
    open();
    EXPECT_FALSE(Action(Form1->WatchLast1)->isEnabled()) << "no game played yet";
    menu->close();
    PlayToGameOver();
    bool closed = false;
    WithModal(
        [&] {
            Form1->Input(TInput::Down(5, 5, pbLeft));
            EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
        },
        [&](QWidget* w) {
            closed = true;
            w->close();
        });
    open();
    EXPECT_TRUE(Action(Form1->WatchLast1)->isEnabled()) << "a game was played";
    menu->close();
}

// F2 on the chosen row edits its name, and typing starts the edit with what is typed, as in a
// file manager, without a click on the name first.
TEST_F(Best, F2OrTypingEditsTheChosenRowsName)
{
    MakeUpTable();
    MakeForm();
    WithModal([] { Form1->BestGames1->Click(); },
              [](QWidget* w) {
                  auto* dialog = dynamic_cast<TBestDialog*>(w);
                  ASSERT_TRUE(dialog);
                  TBestTable* table = dialog->table;
                  table->setFocus();
                  ASSERT_EQ(table->selectedItems().front()->row(), 0);
                  QTest::keyClick(table, Qt::Key_F2);
                  QLineEdit* editor = nullptr;
                  ASSERT_TRUE(QTest::qWaitFor(
                      [&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; }, 3000))
                      << "F2 opened no editor";
                  EXPECT_EQ(editor->text(), "Ada Lovelace");
                  editor->selectAll();
                  QTest::keyClicks(editor, "Grace");
                  QTest::keyClick(editor, Qt::Key_Return);
                  EXPECT_TRUE(QTest::qWaitFor([&] { return table->item(0, 1)->text() == "Grace"; }, 3000));
                  // The next row, chosen with the arrow; a letter typed starts its edit.
                  table->setFocus();
                  QTest::keyClick(table, Qt::Key_Down);
                  ASSERT_EQ(table->selectedItems().front()->row(), 1);
                  QTest::keyClick(table, 'M');
                  ASSERT_TRUE(QTest::qWaitFor(
                      [&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; }, 3000))
                      << "typing opened no editor";
                  QTest::keyClicks(editor, "ary");
                  QTest::keyClick(editor, Qt::Key_Return);
                  EXPECT_TRUE(QTest::qWaitFor([&] { return table->item(1, 1)->text() == "Mary"; }, 3000));
                  table->setFocus();
                  QTest::keyClick(table, Qt::Key_Escape);
              });
    const auto best = LoadBest();
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].name, "Grace");
    EXPECT_EQ(best[1].name, "Mary");
}

// A chart of few games reads as one of many: its bars are as wide as a tenth of the chart, not
// a hundredth, and ten games or more fill the width.
TEST_F(Best, AChartOfFewGamesHasBarsToRead)
{
    MakeUpTable();
    MakeForm();
    WithModal([] { Form1->BestGames1->Click(); },
              [](QWidget* w) {
                  auto* dialog = dynamic_cast<TBestDialog*>(w);
                  ASSERT_TRUE(dialog);
                  const TChartWidget* chart = dialog->chartView;
                  ASSERT_EQ(chart->chart.values.size(), 3u);
                  const TChartLayout lay = LayOutChart(chart->chart, chart->width(), chart->height());
                  const int plotW = lay.plot.Right - lay.plot.Left;
                  for (const TRect& bar : lay.bars)
                      EXPECT_GE((bar.Right - bar.Left) * 12, plotW) << "a sliver";
                  EXPECT_GE((lay.bars.back().Right - lay.plot.Left) * 4, plotW) << "squeezed at the left";
                  TChartData full = chart->chart;
                  full.values.assign(10, 5);
                  EXPECT_GE(LayOutChart(full, chart->width(), chart->height()).bars.back().Right, lay.plot.Right - 2)
                      << "ten games fill the width";
                  dialog->reject();
              });
}

// A name that cannot be saved stays as it was, and the window says why in one line.
TEST_F(Best, ANameThatCannotBeSavedIsPutBackWithALineSayingWhy)
{
    MakeUpTable();
    MakeForm();
    KeptSeams.writeFault = [](const char*) { return true; };
    WithModal([] { Form1->BestGames1->Click(); },
              [](QWidget* w) {
                  auto* dialog = dynamic_cast<TBestDialog*>(w);
                  ASSERT_TRUE(dialog);
                  EXPECT_EQ(dialog->table->item(0, 1)->text(), "Ada Lovelace");
                  dialog->table->item(0, 1)->setText("Grace");
                  EXPECT_EQ(dialog->table->item(0, 1)->text(), "Ada Lovelace");
                  EXPECT_FALSE(dialog->status->text().isEmpty());
                  EXPECT_FALSE(dialog->status->text().contains(u'\n'));
                  EXPECT_FALSE(dialog->watch->isEnabled()) << "made-up games have no recording";
                  dialog->reject();
              });
    KeptSeams.writeFault = nullptr;
    EXPECT_EQ(LoadBest()[0].name, "Ada Lovelace");
}

// Esc ends a game watched: the title screen, the player's settings, the menu and caption as
// they were; the next Esc quits as ever, and Quit in the menu quits while watching too. Meanwhile the caption names the game as the table shows
// it, or as the last game, never by its file.
TEST_F(Best, EscEndsAGameWatchedAndGoesBackToTheTitleScreen)
{
    MakeForm();
    KeepGames();
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    PlayToGameOver();
    bool closed = false;
    WithModal(
        [&] {
            Form1->Input(TInput::Down(5, 5, pbLeft));
            EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
        },
        [&](QWidget* w) {
            closed = true;
            w->close();
        });
    const Prefs before{pref[prHighScore], pref[prInterval], pref[prWidth], pref[prHeight], pref[prTubes]};
    std::string why;
    const std::string path = LastGameRecording(why);
    ASSERT_FALSE(path.empty()) << why;
    const std::string caption = Form1->Caption();
    const TBestEntry entry = LoadBest().at(0);
    const int esc = Form1->Quit1->ShortCut();
    ASSERT_NE(esc, 0);
    WithModal([] { Form1->BestGames1->Click(); },
              [](QWidget* w) {
                  auto* dialog = dynamic_cast<TBestDialog*>(w);
                  ASSERT_TRUE(dialog);
                  dialog->table->selectRow(0);
                  ASSERT_TRUE(dialog->watch->isEnabled());
                  dialog->watch->click();
              });
    ASSERT_TRUE(Watching());
    EXPECT_EQ(Form1->Caption(), "Pebblorama - Rank 1: Ada Lovelace, " + ShownDateTime(entry.game.when));
    Form1->EndWatching();
    Form1->WatchLast1->Click();
    ASSERT_TRUE(Watching());
    EXPECT_EQ(Form1->Caption(), "Pebblorama - the last game");
    EXPECT_TRUE(Form1->StopWatching1->Enabled());
    EXPECT_FALSE(Form1->Reset1->Enabled());
    // The menu shows where Esc goes meanwhile.
    EXPECT_EQ(Form1->StopWatching1->ShortCut(), esc);
    EXPECT_EQ(Form1->Quit1->ShortCut(), 0);
    for (int k = 0; k < 20; ++k)
        Form1->Timer1->OnTimer(Form1->Timer1);
    QApplication::setActiveWindow(Window(Form1));
    QTest::keyClick(Window(Form1), Qt::Key_Escape);
    EXPECT_FALSE(Watching());
    EXPECT_EQ(mo, moTitle);
    EXPECT_TRUE(Form1->Visible()) << "Esc ended the watching, not the program";
    EXPECT_EQ(Form1->Caption(), caption);
    EXPECT_TRUE(Form1->Reset1->Enabled());
    EXPECT_FALSE(Form1->StopWatching1->Enabled());
    EXPECT_TRUE(Form1->Timer1->Enabled());
    for (int i = 0; i < PrefCount; ++i)
        EXPECT_EQ(pref[i], before[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(Form1->Quit1->ShortCut(), esc);
    EXPECT_EQ(Form1->StopWatching1->ShortCut(), 0);

    // Quit in the menu quits, watching or not.
    Form1->WatchLast1->Click();
    ASSERT_TRUE(Watching());
    Form1->Quit1->Click();
    EXPECT_FALSE(Watching());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Application->Terminated());
}

}  // namespace
