#include "core/texts.h"

std::string Translate(const char* context, const char* text)
{
    return Translator ? Translator(context, text) : std::string(text);
}

// Each %N of the text once, left to right: a value holding "%2" stays as it is.
std::string FillList(const std::string& text, const std::vector<std::string>& values)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && n < values.size() && n < 9) {
            out += values[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
