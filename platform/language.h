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
