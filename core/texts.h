// The texts the player reads outside the playfield, in the player's language. The rules and the
// window write them in English through TR("Context", "text"), which lupdate finds as it finds
// QT_TRANSLATE_NOOP; the platform sets Translator once the language is chosen.
#pragma once
#include <string>
#include <vector>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The text in the player's language; English where there is no translator (the rules' tests,
// the replay driver) or no translation.
std::string Translate(const char* context, const char* text);
#define TR(context, text) Translate(context, text)

// Set by the platform; null: English.
inline std::string (*Translator)(const char* context, const char* text) = nullptr;

// "%1" in text replaced by the first value, "%2" by the second and so on (up to nine), as a
// translation may put them in another order.
std::string FillList(const std::string& text, const std::vector<std::string>& values);
template <class... Values>
std::string Fill(const std::string& text, const Values&... values)
{
    return FillList(text, {std::string(values)...});
}
