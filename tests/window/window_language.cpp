// The game under a German desktop: the language chosen from the environment, the menus, the
// options dialog and its message in German, the playfield's texts as they are; and the choice of
// language from the environment, as gettext makes it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/frm_option.h"
#include "core/seams.h"
#include "core/texts.h"
#include "platform/language.h"
#include "platform/qt/peers.h"
#include "scores/best.h"
#include "tests/support/fixture.h"

namespace {

// The language chosen as main chooses it, from LANGUAGE=de; English again after the case.
class German : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("LANGUAGE");
        saved = old ? old : "";
        had = old != nullptr;
        setenv("LANGUAGE", "de", 1);
        ASSERT_EQ(ChooseLanguage(LanguageFromEnvironment()), "de");
        MakeForm();
        Seams.message = [this](const std::string& text) { shown.push_back(text); };
    }
    void TearDown() override
    {
        ResetWorld();
        ChooseLanguage("en");
        if (had)
            setenv("LANGUAGE", saved.c_str(), 1);
        else
            unsetenv("LANGUAGE");
    }
    std::vector<std::string> shown;
    std::string saved;
    bool had = false;
};

}  // namespace

TEST_F(German, TheMenusReadInGerman)
{
    EXPECT_EQ(Form1->File1->Caption(), "&Datei");
    EXPECT_EQ(Form1->Scores1->Caption(), "&Wertung");
    EXPECT_EQ(Form1->Help1->Caption(), "&Hilfe");
    EXPECT_EQ(Form1->Reset1->Caption(), "&Zurücksetzen");
    EXPECT_EQ(Form1->Option1->Caption(), "&Optionen");
    EXPECT_EQ(Form1->Quit1->Caption(), "&Beenden");
    EXPECT_EQ(Form1->HowToPlay1->Caption(), "&Spielanleitung");
    // The window's caption is the game's name in every language.
    EXPECT_EQ(Form1->Caption(), "Pebblorama");
}

TEST_F(German, TheDialogsLabelsHintsAndMessageReadInGerman)
{
    EXPECT_EQ(FrmOption->Caption(), "Optionen");
    EXPECT_EQ(FrmOption->Label1->Caption(), "Takt");
    EXPECT_EQ(FrmOption->Label2->Caption(), "Größe");
    EXPECT_EQ(FrmOption->Label5->Caption(), "Rohre");
    EXPECT_EQ(FrmOption->Button2->Caption(), "&Abbrechen");
    EXPECT_EQ(FrmOption->EdtWait->Hint().rfind("Takt: der Abstand der Spielschritte", 0), 0u)
        << FrmOption->EdtWait->Hint();
    EXPECT_NE(FrmOption->EdtWait->Hint().find(" bis "), std::string::npos) << FrmOption->EdtWait->Hint();
    WithDialog([] {
        FrmOption->EdtSizeX->SetValue(FrmOption->EdtSizeX->Value() + 1);
        FrmOption->Button1->Click();
    });
    EXPECT_EQ(shown, std::vector<std::string>{"Bitte starte neu, um die Größe zu ändern."});
}

// The options dialog is laid out for English: in every language each label and button holds its
// whole caption, and no label reaches the control beside it; English stays as laid out.
TEST(Language, TheDialogsCaptionsFitInEveryLanguage)
{
    const auto widget = [](const TControl* c) { return c->Peer()->widget.data(); };
    for (const std::string& lang : {std::string("en"), std::string("de"), std::string("fr"), std::string("es")}) {
        ChooseLanguage(lang);
        MakeForm();
        const struct {
            TControl* caption;
            TControl* beside;  // null: none
        } rows[] = {{FrmOption->Label1, FrmOption->EdtWait},   {FrmOption->Label2, FrmOption->EdtSizeX},
                    {FrmOption->Label5, FrmOption->EdtTutu},   {FrmOption->Label3, FrmOption->EdtSizeY},
                    {FrmOption->Label4, nullptr},              {FrmOption->Button1, FrmOption->Button2},
                    {FrmOption->Button2, nullptr}};
        const QRect client(0, 0, FrmOption->ClientWidth(), FrmOption->ClientHeight());
        for (const auto& r : rows) {
            const QWidget* w = widget(r.caption);
            const auto* button = qobject_cast<const QPushButton*>(w);
            const int text = button ? w->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 8
                                    : w->sizeHint().width();
            EXPECT_GE(w->width(), text) << lang << " " << r.caption->Name << " is cut";
            EXPECT_TRUE(client.contains(w->geometry())) << lang << " " << r.caption->Name << " leaves the dialog";
            if (r.beside) {
                EXPECT_LT(w->geometry().right() + 1, widget(r.beside)->geometry().left())
                    << lang << " " << r.caption->Name << " touches " << r.beside->Name;
            }
        }
        if (lang == "en") {
            EXPECT_EQ(widget(FrmOption->Label2)->geometry(), QRect(16, 48, 26, 15));
            EXPECT_EQ(widget(FrmOption->EdtSizeY)->geometry(), QRect(128, 44, 57, 23));
            EXPECT_EQ(FrmOption->ClientWidth(), 218);
        }
        ResetWorld();
    }
    ChooseLanguage("en");
}

// A new entry's name without an account name, the About box's licence and holders, and the dates
// of the table: each in the player's language, none left in English.
TEST(Language, TheDefaultNameTheLicenceAndTheDatesFollowTheLanguage)
{
    const struct {
        const char* lang;
        const char* player;
        const char* licence;
        const char* holders;
        const char* date;  // where the desktop's locale is C
    } cases[] = {
        {"en", "Player", "MIT License", "The Pebblorama developers", "12/18/26 11:59 PM"},
        {"de", "Spieler", "MIT-Lizenz", "Die Pebblorama-Entwickler", "18.12.26 23:59"},
        {"fr", "Joueur", "licence MIT", "Les développeurs de Pebblorama", "18/12/2026 23:59"},
        {"es", "Jugador", "licencia MIT", "Los desarrolladores de Pebblorama", "18/12/26 23:59"},
    };
    KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"", ""}); };
    for (const auto& c : cases) {
        ASSERT_EQ(ChooseLanguage(c.lang), c.lang);
        EXPECT_EQ(PlayerName(), c.player);
        MakeForm();
        WithModal([] { Form1->About1->MenuPeer()->action.trigger(); },
                  [&](QWidget* about) {
                      auto* box = qobject_cast<QMessageBox*>(about);
                      ASSERT_TRUE(box);
                      const std::string text = box->text().toStdString();
                      EXPECT_NE(text.find(std::string(" ") + c.licence + "."), std::string::npos) << text;
                      EXPECT_NE(text.find(std::string(" ") + c.holders + "\n"), std::string::npos) << text;
                      box->close();
                  });
        ResetWorld();
        KeptSeams.account = [] { return std::optional<TAccountRecord>(TAccountRecord{"", ""}); };
        // At the hour the file says, whatever the zone; short, as the locale writes it.
        EXPECT_EQ(ShownDateTime("2026-12-18T23:59:07-08:00", "C"), c.date) << c.lang;
    }
    ChooseLanguage("en");
    KeptSeams = {};
    const struct {
        const char* iso;
        const char* locale;
        const char* shown;
    } dates[] = {
        {"2026-01-07T10:00:00+00:00", "de_DE", "07.01.26 10:00"},
        {"2026-01-07T10:00:00+00:00", "en_GB", "07/01/2026 10:00"},
        {"2026-01-07T10:00:00+00:00", "es_ES", "7/1/26 10:00"},
        {"2026-01-07T10:00:00+14:00", "fr_FR", "07/01/2026 10:00"},
        // Not a date the files write: as it is.
        {"2026-01-07", "de_DE", "2026-01-07"},
        {"2026-13-07T10:00:00+00:00", "de_DE", "2026-13-07T10:00:00+00:00"},
        {"yesterday", "de_DE", "yesterday"},
        {"", "de_DE", ""},
    };
    for (const auto& d : dates)
        EXPECT_EQ(ShownDateTime(d.iso, d.locale), d.shown) << d.iso << " " << d.locale;
}

// Qt's own texts (the message boxes' buttons) follow the language too.
TEST_F(German, TheToolkitsOwnTextsReadInGerman)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");
}

TEST(Language, ChosenFromTheEnvironmentAsGettextDoes)
{
    const struct {
        std::map<std::string, std::string> env;
        const char* chosen;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
        {{{"LC_MESSAGES", "es_ES"}, {"LC_ALL", "fr_CA.UTF-8@euro"}}, "fr"},
        {{{"LANGUAGE", "de"}, {"LC_ALL", "fr_FR.UTF-8"}}, "de"},
        // A language we lack in the list gives way to the next; none we speak: English.
        {{{"LANGUAGE", "pt_BR:es:de"}, {"LANG", "fr_FR"}}, "es"},
        {{{"LANGUAGE", "en:de"}}, "en"},
        {{{"LANGUAGE", "pt:it"}, {"LANG", "de_DE"}}, "de"},
        {{{"LANGUAGE", ""}, {"LANG", "it_IT.UTF-8"}}, "en"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANGUAGE", "::"}, {"LANG", ""}}, "en"},
    };
    for (const auto& c : cases) {
        static const std::map<std::string, std::string>* env;
        env = &c.env;
        const auto get = [](const char* name) -> const char* {
            const auto it = env->find(name);
            return it == env->end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [k, v] : c.env)
            shown += k + "=" + v + " ";
        EXPECT_EQ(LanguageFromEnvironment(get), c.chosen) << shown;
    }
}

// Every shipped language loads, and a language we lack is English.
TEST(Language, EachShippedLanguageLoads)
{
    for (const std::string& lang : Languages) {
        EXPECT_EQ(ChooseLanguage(lang), lang);
        EXPECT_NE(Translate("Form1", "&File"), "&File") << lang;
    }
    EXPECT_EQ(ChooseLanguage("pt"), "en");
    EXPECT_EQ(Translate("Form1", "&File"), "&File");
    ChooseLanguage("en");
}
