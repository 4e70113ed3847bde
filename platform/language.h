// The player's language: chosen from the desktop's settings before anything is said, English
// when none of them names a language the game speaks.
#pragma once
#include <string>
#include <vector>

// The languages shipped beside English, as the translations' files are named.
extern const std::vector<std::string> Languages;

// The language the environment asks for, as gettext reads it: LANGUAGE (a list, tried in turn),
// else the first of LC_ALL, LC_MESSAGES and LANG that is set. "en" when it names none of ours.
// `env` is getenv unless a test gives another.
std::string LanguageFromEnvironment(const char* (*env)(const char*) = nullptr);

// Chooses the language and points Translator at it; the toolkit's own texts follow once the
// application exists (InstallToolkitLanguage). Returns the language chosen.
std::string ChooseLanguage(const std::string& language);

// The toolkit's own texts (its buttons, the scroll bars' menu) in the chosen language; called
// once the application object exists.
void InstallToolkitLanguage();

// The language ChooseLanguage chose; "en" before.
const std::string& CurrentLanguage();

// A date and time as the kept files write it ("2026-12-18T05:24:32+01:00") the way the player's
// locale writes a short date and time ("18.12.26 05:24"), at the hour it names; anything else as
// it is. The locale is the desktop's for dates (LC_ALL, LC_TIME, LANG), that of the chosen
// language where the desktop's is C or POSIX; `locale` ("de_DE") stands in for it in tests.
std::string ShownDateTime(const std::string& iso, const std::string& locale = "");
