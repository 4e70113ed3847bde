// The Help menu under the offscreen platform: its place and keys, the how-to-play window and the
// About box, and the game standing still while either is open.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "app/legend_words.h"
#include "core/state.h"
#include "field/new_game.h"
#include "platform/language.h"
#include "tests/window/window_peers.h"
#include "version.h"

namespace {

QAction* Action(TMenuItem* item) { return &item->MenuPeer()->action; }

void ShowMain()
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Form1)));
    QApplication::setActiveWindow(Window(Form1));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window(Form1)));
}

std::string LicenseLine(bool copyright)
{
    std::ifstream in(std::string(PEBBLORAMA_SOURCE_DIR) + "/LICENSE");
    std::string line;
    while (std::getline(in, line))
        if (!copyright || line.rfind("Copyright ", 0) == 0)
            return line;
    return "";
}

// Counts the ticks in place of the game's tick.
int ticks = 0;
void CountTicks()
{
    ticks = 0;
    Form1->Timer1->OnTimer = [](TObject*) { ++ticks; };
}

// While a help window is open: no tick, the mode as it was.
void ExpectStandingStill(TGameMode mode)
{
    EXPECT_FALSE(Form1->Timer1->Enabled());
    const int before = ticks;
    QTest::qWait(250);  // two and a half ticks of the default interval
    EXPECT_EQ(ticks, before) << "a tick under the help window";
    EXPECT_EQ(mo, mode);
}

// Once it has closed: the mode as it was, and the ticks again.
void ExpectGoingOn(TGameMode mode)
{
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(mo, mode);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    const int before = ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before; }, 5000)) << "no tick after the help window";
}

TEST(HelpMenu, FollowsTheFileMenuWithItsEntriesAndMnemonicsOnly)
{
    MakeForm();
    // The Scores menu between them (window_best).
    ASSERT_EQ(Form1->MainMenu1->Items, (std::vector<TMenuItem*>{Form1->File1, Form1->Scores1, Form1->Help1}));
    const QList<QAction*> bar = Window(Form1)->bar->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0], Action(Form1->File1));
    EXPECT_EQ(bar[2], Action(Form1->Help1));
    EXPECT_EQ(Form1->Help1->Caption(), "&Help");
    EXPECT_EQ(QKeySequence::mnemonic(bar[2]->text()), QKeySequence(Qt::ALT | Qt::Key_H));
    ASSERT_EQ(Form1->Help1->Items, (std::vector<TMenuItem*>{Form1->HowToPlay1, Form1->About1}));
    QMenu* menu = Form1->Help1->MenuPeer()->menu;
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions(), (QList<QAction*>{Action(Form1->HowToPlay1), Action(Form1->About1)}));
    EXPECT_EQ(Form1->HowToPlay1->Caption(), "&How to play");
    EXPECT_EQ(Form1->About1->Caption(), "&About Pebblorama");
    for (TMenuItem* item : {Form1->Help1, Form1->HowToPlay1, Form1->About1}) {
        EXPECT_EQ(item->ShortCut(), 0) << item->Name;
        EXPECT_TRUE(Action(item)->shortcut().isEmpty()) << item->Name;
        EXPECT_TRUE(item->Enabled()) << item->Name;
    }
    // The window's keys are the File menu's four, and no more.
    std::set<std::string> keys;
    for (QAction* a : Window(Form1)->actions())
        if (!a->shortcut().isEmpty())
            keys.insert(a->shortcut().toString(QKeySequence::PortableText).toStdString());
    EXPECT_EQ(keys, (std::set<std::string>{"F1", "O", "P", "Esc"}));
}

// Alt+H opens the menu and H chooses How to play; H alone is no key of the game.
TEST(HelpMenu, AltHThenHOpensHowToPlayAndHAloneDoesNothing)
{
    MakeForm();
    ShowMain();
    CountTicks();
    TFormWindow* w = Window(Form1);
    QTest::keyClick(w, Qt::Key_H);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QMenu* menu = Form1->Help1->MenuPeer()->menu;
    WithModal(
        [&] {
            QTest::keyClick(w, Qt::Key_H, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) << "Alt+H opens no menu";
            QTest::keyClick(menu, Qt::Key_H);
        },
        [](QWidget* help) {
            EXPECT_EQ(help->windowTitle(), "Pebblorama - How to play");
            ExpectStandingStill(moTitle);
            QTest::keyClick(help, Qt::Key_Escape);
        });
    EXPECT_FALSE(menu->isVisible());
    ExpectGoingOn(moTitle);
}

// The single keys act with any menu open, as with none, each closing the menu: F1 resets, P
// pauses, O opens the options (in the File menu P and O are its entries' letters, which choose
// the same); Esc only closes the menu.
TEST(HelpMenu, TheSingleKeysActWithAnyMenuOpen)
{
    MakeForm();
    ShowMain();
    CountTicks();
    TFormWindow* w = Window(Form1);
    const auto open = [w](TMenuItem* item) {
        QMenu* menu = item->MenuPeer()->menu;
        w->bar->setActiveAction(Action(item));
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) << item->Name;
        return menu;
    };
    const auto play = [] {
        mo = moPlay;
        Form1->Pause1->SetChecked(false);
        pausemark = false;
    };
    for (TMenuItem* item : {Form1->File1, Form1->Scores1, Form1->Help1}) {
        play();
        QMenu* menu = open(item);
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_TRUE(QTest::qWaitFor([] { return mo == moTitle; }, 2000)) << item->Name;
        EXPECT_FALSE(menu->isVisible()) << item->Name;

        play();
        menu = open(item);
        QTest::keyClick(menu, Qt::Key_P);
        EXPECT_TRUE(QTest::qWaitFor([] { return mo == moPause; }, 2000)) << item->Name;
        EXPECT_TRUE(Form1->Pause1->Checked()) << item->Name;
        EXPECT_FALSE(menu->isVisible()) << item->Name;

        bool seen = false;
        WithModal(
            [&] {
                menu = open(item);
                QTest::keyClick(menu, Qt::Key_O);
                EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000)) << item->Name;
            },
            [&](QWidget* options) {
                seen = true;
                EXPECT_EQ(options, Window(FrmOption)) << item->Name;
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu is closed";
                options->close();
            });

        // Esc closes the menu and leaves the game running.
        menu = open(item);
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
        QTest::qWait(50);
        EXPECT_TRUE(Form1->Visible()) << item->Name;
    }
}

// The text on the score line, the keys, the keyboard's play and the Scores menu, the committed picture below it, all of it
// scrolling in a window that fits the screen; Esc closes it, and the game goes on.
TEST(HelpMenu, HowToPlayShowsTheTextAndThePictureAndEscClosesIt)
{
    MakeForm();
    ShowMain();
    Shoki();
    CountTicks();
    const QImage committed =
        QImage(QString(PEBBLORAMA_SOURCE_DIR) + "/docs/how-to-play.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(committed.isNull());
    WithModal([] { Action(Form1->HowToPlay1)->trigger(); },
              [&](QWidget* help) {
                  ASSERT_TRUE(qobject_cast<QDialog*>(help));
                  ExpectStandingStill(moPlay);
                  QString text;
                  const QLabel* picture = nullptr;
                  for (const QLabel* l : help->findChildren<QLabel*>()) {
                      text += l->text() + "\n";
                      if (!l->pixmap().isNull())
                          picture = l;
                  }
                  for (const char* words : {"score (S)", "power (P)", "HS on the title screen", "Esc closes it",
                                            "arrow keys move the cell cursor", "Space is the left mouse button",
                                            "Space held", "The Scores menu", "Best games", "Watch the last game"})
                      EXPECT_TRUE(text.contains(words)) << words;
                  ASSERT_TRUE(picture) << "no picture";
                  EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32), committed);
                  const auto* scroller = help->findChild<QScrollArea*>();
                  ASSERT_TRUE(scroller);
                  EXPECT_TRUE(scroller->isAncestorOf(picture));
                  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
                  EXPECT_LE(help->frameGeometry().height(), screen.height());
                  EXPECT_GE(scroller->viewport()->width(), committed.width()) << "the picture's width is shown";
                  // Taller than the screen: it scrolls, down to the picture's last row.
                  ASSERT_GT(scroller->verticalScrollBar()->maximum(), 0);
                  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
                  const QPoint bottom = picture->mapTo(scroller->viewport(), QPoint(0, picture->height() - 1));
                  EXPECT_LT(bottom.y(), scroller->viewport()->height());
                  QTest::keyClick(help, Qt::Key_Escape);
              });
    ExpectGoingOn(moPlay);
}

// The game's font has no letters beyond ASCII: under German each line of the legend is set anew
// in the desktop's font, within its room; sprites and the field's pieces are the English
// picture's, pixel for pixel.
TEST(HelpMenu, UnderGermanTheLegendsLinesAreSetInTheDesktopsFont)
{
    struct German {
        std::string saved;
        bool had;
        German() : had(std::getenv("LANGUAGE") != nullptr)
        {
            if (had)
                saved = std::getenv("LANGUAGE");
            setenv("LANGUAGE", "de", 1);
        }
        ~German()
        {
            ChooseLanguage("en");
            if (had)
                setenv("LANGUAGE", saved.c_str(), 1);
            else
                unsetenv("LANGUAGE");
        }
    } german;
    ASSERT_EQ(ChooseLanguage(LanguageFromEnvironment()), "de");
    MakeForm();
    ShowMain();
    const QImage english =
        QImage(QString(PEBBLORAMA_SOURCE_DIR) + "/docs/how-to-play.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(english.isNull());
    ASSERT_FALSE(LegendWords.empty());
    QImage shown;
    WithModal([] { Action(Form1->HowToPlay1)->trigger(); },
              [&](QWidget* help) {
                  EXPECT_EQ(help->windowTitle(), "Pebblorama - Spielanleitung");
                  for (const QLabel* l : help->findChildren<QLabel*>())
                      if (!l->pixmap().isNull())
                          shown = l->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
                  QTest::keyClick(help, Qt::Key_Escape);
              });
    ASSERT_EQ(shown.size(), english.size());
    QImage outside = english;  // the rooms blacked out in both, then the rest compared
    QImage shownOutside = shown;
    for (const TLegendWords& w : LegendWords) {
        const QRect room(w.Left, w.Top, w.Width, w.Height);
        ASSERT_TRUE(english.rect().contains(room)) << w.Text;
        // The English glyphs are cleared: most of their pixels differ now.
        int ink = 0, englishInk = 0, kept = 0;
        for (int y = room.top(); y <= room.bottom(); ++y)
            for (int x = room.left(); x <= room.right(); ++x) {
                ink += qGray(shown.pixel(x, y)) > 96;
                if (qGray(english.pixel(x, y)) > 96) {
                    ++englishInk;
                    kept += shown.pixel(x, y) == english.pixel(x, y);
                }
                outside.setPixel(x, y, 0);
                shownOutside.setPixel(x, y, 0);
            }
        EXPECT_GT(ink, 20) << "no words set for: " << w.Text;
        EXPECT_LT(kept * 2, englishInk) << "still the English words: " << w.Text;
    }
    EXPECT_EQ(shownOutside, outside) << "a sprite or a piece of field changed";
}

TEST(HelpMenu, AboutNamesTheVersionTheLicenceAndTheGame)
{
    MakeForm();
    ShowMain();
    Shoki();
    Form1->Pause1Click(nullptr);
    CountTicks();
    WithModal([] { Action(Form1->About1)->trigger(); },
              [](QWidget* about) {
                  auto* box = qobject_cast<QMessageBox*>(about);
                  ASSERT_TRUE(box);
                  EXPECT_EQ(box->windowTitle(), "About Pebblorama");
                  const QString text = box->text();
                  EXPECT_TRUE(text.startsWith(QString("Pebblorama ") + GameVersion + "\n")) << text.toStdString();
                  EXPECT_TRUE(text.contains("arcade puzzle game")) << text.toStdString();
                  const std::string licence = LicenseLine(false), holders = LicenseLine(true);
                  ASSERT_FALSE(licence.empty());
                  ASSERT_FALSE(holders.empty());
                  EXPECT_TRUE(text.contains(QString::fromStdString(licence))) << text.toStdString();
                  EXPECT_TRUE(text.contains(QString::fromStdString(holders))) << text.toStdString();
                  ExpectStandingStill(moPause);
                  QTest::keyClick(box, Qt::Key_Escape);
              });
    ExpectGoingOn(moPause);
    EXPECT_TRUE(Form1->Pause1->Checked()) << "the pause is the game's, not the help's";
}

}  // namespace
