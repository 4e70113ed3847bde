#include "platform/printable.h"

#include <cstdint>

std::string Printable(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = byte(i);
        // The length and smallest code point of a UTF-8 sequence led by c; 0 for no lead byte.
        const std::size_t n = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 0;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1fu) : n == 3 ? (c & 0x0fu) : (c & 0x07u);
        bool ok = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; ok && k < n; ++k) {
            ok = (byte(i + k) & 0xc0) == 0x80;
            cp = (cp << 6) | (byte(i + k) & 0x3fu);
        }
        static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= least[n] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
        // Controls: C0, DEL and C1; and what shows nothing or turns the text round: soft hyphen,
        // the zero-width and direction marks, line and paragraph separators, embeddings,
        // overrides and isolates, word joiners, the byte order mark, annotation marks.
        ok = ok && cp >= 0x20 && !(cp >= 0x7f && cp < 0xa0) && cp != 0xad && cp != 0x61c && cp != 0x180e &&
             !(cp >= 0x200b && cp <= 0x200f) && !(cp >= 0x2028 && cp <= 0x202e) && !(cp >= 0x2060 && cp <= 0x206f) &&
             cp != 0xfeff && !(cp >= 0xfff9 && cp <= 0xfffb);
        if (ok) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        }
    }
    return out;
}
