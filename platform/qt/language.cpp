/*
 * Picks the language the player reads and supplies its texts. ChooseLanguage drops the old
 * translators, loads the new one, and points the Translator hook at Lookup, which falls back to
 * the English text it was given. InstallToolkitLanguage hands the translators to Qt and does
 * nothing before the application object exists, so a choice made earlier needs it called again
 * afterwards.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <memory>

#include "core/texts.h"

// English is not listed because it needs no file; a code added here needs its own .qm resource, or
// choosing it ends in English.
const std::vector<std::string> Languages = {"de", "fr", "es"};

namespace {

// Qt does not own an installed translator, so these must live as long as it is in use; destroying
// one also removes it from the application.
std::unique_ptr<QTranslator> ours, toolkit;
std::string current = "en";

// "de_DE.UTF-8@euro" is "de"; "C" and "POSIX" are English.
std::string LanguageOf(const std::string& locale)
{
    // Without a separator, end is npos and substr keeps the whole string, so "fr" stays "fr".
    const auto end = locale.find_first_of("_.@");
    const std::string lang = locale.substr(0, end);
    return lang == "C" || lang == "POSIX" ? "en" : lang;
}

bool Shipped(const std::string& lang)
{
    if (lang == "en")
        return true;
    for (const std::string& l : Languages)
        if (l == lang)
            return true;
    return false;
}

// The application's translators are only asked once it exists; ours answers before too, for
// the command line.
std::string Lookup(const char* context, const char* text)
{
    if (ours) {
        const QString t = ours->translate(context, text);
        if (!t.isEmpty())
            return t.toStdString();
    }
    return text;
}

}  // namespace

std::string LanguageFromEnvironment(const char* (*env)(const char*))
{
    if (!env)
        env = [](const char* name) -> const char* { return std::getenv(name); };
    const auto value = [env](const char* name) {
        const char* v = env(name);
        return std::string(v ? v : "");
    };
    // gettext's LANGUAGE is a list of preferences; the first we speak wins.
    const std::string list = value("LANGUAGE");
    // With "it:de_AT:fr", "it" is passed over and "de" is returned; if nothing matches, the locale
    // variables decide.
    for (std::size_t at = 0; at < list.size();) {
        const auto colon = list.find(':', at);
        const std::string lang = LanguageOf(list.substr(at, colon == std::string::npos ? colon : colon - at));
        if (!lang.empty() && Shipped(lang))
            return lang;
        if (colon == std::string::npos)
            break;
        at = colon + 1;
    }
    // The first variable that is set settles it, shipped or not: LC_ALL=it_IT with LANG=de_DE
    // gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = value(name);
        if (v.empty())
            continue;
        const std::string lang = LanguageOf(v);
        return Shipped(lang) ? lang : "en";
    }
    return "en";
}

std::string ChooseLanguage(const std::string& language)
{
    // Everything goes back to English first, so the early returns below leave no half-changed
    // state.
    ours.reset();
    toolkit.reset();
    Translator = nullptr;
    current = "en";
    if (language == "en" || !Shipped(language))
        return current;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QString::fromStdString(":/i18n/pebblorama_" + language + ".qm")))
        return current;
    ours = std::move(t);
    Translator = Lookup;
    current = language;
    InstallToolkitLanguage();
    return current;
}

void InstallToolkitLanguage()
{
    if (!QCoreApplication::instance() || !ours)
        return;
    QCoreApplication::installTranslator(ours.get());
    if (!toolkit) {
        toolkit = std::make_unique<QTranslator>();
        // Without Qt's own translations installed its buttons stay English, as they were.
        if (!toolkit->load(QString::fromStdString("qtbase_" + current),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            toolkit.reset();
            return;
        }
    }
    QCoreApplication::installTranslator(toolkit.get());
}

const std::string& CurrentLanguage() { return current; }

std::string ShownDateTime(const std::string& iso, const std::string& locale)
{
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODate);
    // A bare date parses too but would show as midnight, so the text must reach the minutes:
    // "2024-05-01T14:30" is 16 characters.
    if (!at.isValid() || iso.size() < 16 || iso[10] != 'T')
        return iso;
    QLocale shown = locale.empty() ? QLocale::system() : QLocale(QString::fromStdString(locale));
    if (shown.language() == QLocale::C)
        shown = QLocale(QString::fromStdString(current));
    // The hour the game ended where it was played, as the file says it, whatever the zone now.
    const QDateTime wall(at.date(), at.time(), Qt::UTC);
    return shown.toString(wall, shown.dateTimeFormat(QLocale::ShortFormat)).toStdString();
}
