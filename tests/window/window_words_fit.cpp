// Every window in every language: no two entries of one menu bar, menu or dialog share a
// mnemonic, and no label, button, column header or cell is wider than the room it is given.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTableView>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/language.h"
#include "platform/qt/best_widgets.h"
#include "scores/best.h"
#include "tests/support/scratch.h"
#include "tests/window/window_peers.h"

namespace {

QString Plain(QString text) { return text.replace("&&", "\x01").remove('&').replace('\x01', '&'); }

// Each mnemonic once among `texts`, the texts of one menu bar, menu or dialog.
void ExpectOwnMnemonics(const std::string& where, const QStringList& texts)
{
    std::map<int, QString> seen;
    for (const QString& text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            continue;
        const auto [it, fresh] = seen.emplace(key[0].toCombined(), text);
        EXPECT_TRUE(fresh) << where << ": \"" << it->second.toStdString() << "\" and \"" << text.toStdString()
                           << "\" share " << key.toString().toStdString();
    }
}

void ExpectOwnMnemonics(const std::string& where, const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        texts << a->text();
    ExpectOwnMnemonics(where, texts);
}

// The dialog's mnemonics are its buttons' and its labels' that name a buddy.
void ExpectOwnMnemonics(const std::string& where, const QWidget* dialog)
{
    QStringList texts;
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog))
            texts << b->text();
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        if (l->buddy())
            texts << l->text();
    ExpectOwnMnemonics(where, texts);
}

// The pixels a label left aligned would draw right of its width, were it wider: the glyphs of
// its last letters can reach past the width its font's metrics give it ("Tempo" lost its o's
// right side), which only drawing shows.
int InkBeyond(QLabel* l)
{
    if (!(QStyle::visualAlignment(l->layoutDirection(), l->alignment()) & Qt::AlignLeft))
        return 0;
    const QSize was = l->size();
    l->resize(was.width() + 16, was.height());
    const QImage wide = l->grab().toImage();
    l->resize(was);
    int ink = 0;
    for (int y = 0; y < wide.height(); ++y) {
        const int ground = qGray(wide.pixel(wide.width() - 1, y));
        for (int x = was.width(); x < wide.width(); ++x)
            ink += std::abs(qGray(wide.pixel(x, y)) - ground) > 48;
    }
    return ink;
}

// Each label that keeps to one line, each push button, each column's header and cells: the text
// as wide as the room the widget gives it at most.
void ExpectWordsFit(const std::string& where, QWidget* top)
{
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(top) || l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty())
            continue;
        const int room = l->contentsRect().width() - 2 * l->margin();
        const QString text = l->buddy() ? Plain(l->text()) : l->text();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(text), room) << where << ": label \"" << text.toStdString() << "\" is cut";
        EXPECT_EQ(InkBeyond(l), 0) << where << ": label \"" << text.toStdString() << "\" is drawn past its right edge";
    }
    for (const QPushButton* b : top->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(top) || b->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
        EXPECT_LE(b->fontMetrics().horizontalAdvance(Plain(b->text())), room)
            << where << ": button \"" << b->text().toStdString() << "\" is cut";
    }
    for (QTableView* t : top->findChildren<QTableView*>()) {
        const QHeaderView* header = t->horizontalHeader();
        auto* view = static_cast<QAbstractItemView*>(t);
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            const std::string name = t->model()->headerData(c, Qt::Horizontal).toString().toStdString();
            EXPECT_LE(header->sectionSizeHint(c), header->sectionSize(c)) << where << ": header \"" << name << "\" is cut";
            EXPECT_LE(view->sizeHintForColumn(c), t->columnWidth(c)) << where << ": a cell under \"" << name << "\" is cut";
        }
    }
}

class EveryLanguage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        static int n = 0;
        SetDataFolder(ScratchPath("kept" + std::to_string(++n)));
        KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"Ada Lovelace", "ada"}); };
        ASSERT_EQ(ChooseLanguage(GetParam()), GetParam());
        MakeForm();
    }
    void TearDown() override
    {
        ResetWorld();
        ChooseLanguage("en");
        SetDataFolder("");
        KeptSeams = {};
    }
};

TEST_P(EveryLanguage, TheMenusMnemonicsAreTheirOwn)
{
    const QMenuBar* bar = Window(Form1)->bar;
    ExpectOwnMnemonics(GetParam() + " menu bar", bar->actions());
    for (TMenuItem* menu : Form1->MainMenu1->Items) {
        ASSERT_TRUE(menu->MenuPeer()->menu) << menu->Name;
        ExpectOwnMnemonics(GetParam() + " " + menu->Name, menu->MenuPeer()->menu->actions());
    }
}

// And no field is named as a command of the menus is (Wait read "Pausa" beside the menu's Pause).
TEST_P(EveryLanguage, TheOptionsDialogsMnemonicsAreItsOwnAndItsWordsFit)
{
    QWidget* dialog = Window(FrmOption);
    ExpectOwnMnemonics(GetParam() + " options", dialog);
    ExpectWordsFit(GetParam() + " options", dialog);
    for (TMenuItem* menu : Form1->MainMenu1->Items)
        for (TMenuItem* item : menu->Items)
            for (TLabel* field : {FrmOption->Label1, FrmOption->Label2, FrmOption->Label5})
                EXPECT_NE(Plain(QString::fromStdString(field->Caption())), Plain(QString::fromStdString(item->Caption())))
                    << GetParam() << ": " << field->Name << " reads as " << item->Name;
}

// The full table, with the longest length of play and the dates as the player's locale writes them.
TEST_P(EveryLanguage, TheBestGamesWindowsMnemonicsAreItsOwnAndItsWordsFit)
{
    for (int k = 0; k < 10; ++k)
        ASSERT_GT(EnterFinishedGame({.score = 100'000 + k, .tubes = 1000 + k, .playMs = 5'999'000,
                                     .when = "2026-12-2" + std::to_string(k % 10) + "T23:5" + std::to_string(k) + ":00+01:00",
                                     .recording = ""})
                      .rank,
                  0);
    bool seen = false;
    WithModal([] { Form1->BestGames1->Click(); },
              [&](QWidget* w) {
                  auto* dialog = dynamic_cast<TBestDialog*>(w);
                  ASSERT_TRUE(dialog);
                  seen = true;
                  ASSERT_EQ(dialog->table->rowCount(), 10);
                  ExpectOwnMnemonics(GetParam() + " best games", dialog);
                  ExpectWordsFit(GetParam() + " best games", dialog);
                  dialog->reject();
              });
    EXPECT_TRUE(seen);
}

TEST_P(EveryLanguage, TheHelpWindowsAndAboutsButtonsFit)
{
    for (TMenuItem* item : {Form1->HowToPlay1, Form1->About1})
        WithModal([item] { item->MenuPeer()->action.trigger(); },
                  [&](QWidget* w) {
                      ExpectOwnMnemonics(GetParam() + " " + item->Name, w);
                      ExpectWordsFit(GetParam() + " " + item->Name, w);
                      w->close();
                  });
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::Values("en", "de", "fr", "es"));

}  // namespace
