// Reads the sprite sheet's artwork from text and paints it into an RGB buffer; no toolkit.
//
// An art file is a list of directives, one per line; blank lines and comments ("# ...", the
// '#' standing alone so that a stray grid row of '#' is still caught) are ignored:
//   color C RRGGBB [name]      palette of this file: character C stands for that colour
//   cell ROW COL [title]       followed by exactly 24 rows of exactly 24 palette characters
//   copy ROW COL from ROW COL  the first cell is a pixel copy of the second
// Cells no file paints stay black. Any mistake is an error naming file and line, so a
// broken drawing never turns silently into a wrong sheet.
//
// The program's icon is drawn the same way, in a file of its own: `color` lines, where the
// colour may also be "none" for a see-through pixel, and drawings `icon N` followed by exactly
// N rows of N characters.
#pragma once
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sheetgen {

constexpr int Cell = 24;
constexpr int Columns = 16, Rows = 10;
constexpr int Width = Columns * Cell, Height = Rows * Cell;  // 384 x 240

struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// 8-bit RGB, three bytes a pixel, rows top to bottom.
struct Sheet {
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(Width * Height * 3, 0);

    std::array<std::uint8_t, 3> Pixel(int x, int y) const
    {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

struct ArtFile {
    std::string name;  // for messages
    std::string text;
};

namespace detail {

inline std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

inline int Number(const std::string& s, int limit, const std::string& where, const char* what)
{
    if (s.empty() || s.size() > 2 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ArtError(where + ": " + what + " '" + s + "' is not a number");
    int v = std::stoi(s);
    if (v >= limit)
        throw ArtError(where + ": " + what + " " + s + " is outside 0.." + std::to_string(limit - 1));
    return v;
}

inline std::array<std::uint8_t, 3> Colour(const std::string& s, const std::string& where)
{
    if (s.size() != 6 || !std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        throw ArtError(where + ": colour '" + s + "' is not six hex digits RRGGBB");
    unsigned long v = std::stoul(s, nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

constexpr const char* None = "none";

inline std::string CellName(int row, int col)
{
    return "cell " + std::to_string(row) + " " + std::to_string(col);
}

struct Copy {
    int row, col, fromRow, fromCol;
    std::string where;
};

}  // namespace detail

// Paints all files into one sheet; throws ArtError on the first mistake.
inline Sheet Compose(const std::vector<ArtFile>& files)
{
    using namespace detail;
    Sheet sheet;
    std::array<std::string, Rows * Columns> paintedAt;  // where each cell was drawn, empty if not
    std::vector<Copy> copies;

    for (const ArtFile& f : files) {
        std::map<char, std::array<std::uint8_t, 3>> palette;
        std::vector<std::string> lines;
        {
            std::istringstream in(f.text);
            for (std::string l; std::getline(in, l);) {
                if (!l.empty() && l.back() == '\r') l.pop_back();
                lines.push_back(l);
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string where = f.name + ":" + std::to_string(i + 1);
            const std::vector<std::string> w = Words(lines[i]);
            if (w.empty() || w[0] == "#") continue;

            if (w[0] == "color") {
                if (w.size() < 3 || w[1].size() != 1)
                    throw ArtError(where + ": expected 'color C RRGGBB [name]'");
                char c = w[1][0];
                if (palette.count(c)) throw ArtError(where + ": colour '" + w[1] + "' defined twice");
                if (w[2] == None) throw ArtError(where + ": the sheet has no see-through colour");
                palette[c] = Colour(w[2], where);
            } else if (w[0] == "cell") {
                if (w.size() < 3) throw ArtError(where + ": expected 'cell ROW COL [title]'");
                int row = Number(w[1], Rows, where, "row");
                int col = Number(w[2], Columns, where, "column");
                std::string& at = paintedAt[row * Columns + col];
                if (!at.empty()) throw ArtError(where + ": " + CellName(row, col) + " already drawn at " + at);
                at = where;
                for (int y = 0; y < Cell; ++y) {
                    std::size_t n = i + 1 + y;
                    const std::string rowWhere = f.name + ":" + std::to_string(n + 1);
                    if (n >= lines.size())
                        throw ArtError(where + ": " + CellName(row, col) + " has " + std::to_string(y) +
                                       " rows, expected " + std::to_string(Cell));
                    const std::string& g = lines[n];
                    if (g.size() != static_cast<std::size_t>(Cell))
                        throw ArtError(rowWhere + ": row " + std::to_string(y + 1) + " of " + CellName(row, col) +
                                       " has " + std::to_string(g.size()) + " characters, expected " +
                                       std::to_string(Cell));
                    for (int x = 0; x < Cell; ++x) {
                        auto it = palette.find(g[x]);
                        if (it == palette.end())
                            throw ArtError(rowWhere + ":" + std::to_string(x + 1) + ": character '" +
                                           std::string(1, g[x]) + "' is not in this file's palette");
                        std::size_t o = (static_cast<std::size_t>(row * Cell + y) * Width + col * Cell + x) * 3;
                        std::copy(it->second.begin(), it->second.end(), sheet.rgb.begin() + o);
                    }
                }
                i += Cell;
            } else if (w[0] == "copy") {
                if (w.size() != 6 || w[3] != "from") throw ArtError(where + ": expected 'copy ROW COL from ROW COL'");
                copies.push_back({Number(w[1], Rows, where, "row"), Number(w[2], Columns, where, "column"),
                                  Number(w[4], Rows, where, "row"), Number(w[5], Columns, where, "column"), where});
                std::string& at = paintedAt[copies.back().row * Columns + copies.back().col];
                if (!at.empty())
                    throw ArtError(where + ": " + CellName(copies.back().row, copies.back().col) +
                                   " already drawn at " + at);
                at = where;
            } else {
                const bool strayRow = w[0].size() == static_cast<std::size_t>(Cell);
                throw ArtError(where + ": unknown directive '" + w[0] + "'" +
                               (strayRow ? " (a cell has exactly " + std::to_string(Cell) + " rows)" : ""));
            }
        }
    }

    // Copies come last so a cell may copy one drawn in a later file; chains are not followed.
    for (const Copy& c : copies) {
        const std::string& src = paintedAt[c.fromRow * Columns + c.fromCol];
        if (src.empty())
            throw ArtError(c.where + ": " + CellName(c.fromRow, c.fromCol) + " is not drawn");
        for (const Copy& other : copies)
            if (other.row == c.fromRow && other.col == c.fromCol)
                throw ArtError(c.where + ": " + CellName(c.fromRow, c.fromCol) + " is itself a copy");
        for (int y = 0; y < Cell; ++y) {
            std::size_t from = (static_cast<std::size_t>(c.fromRow * Cell + y) * Width + c.fromCol * Cell) * 3;
            std::size_t to = (static_cast<std::size_t>(c.row * Cell + y) * Width + c.col * Cell) * 3;
            std::copy_n(sheet.rgb.begin() + from, Cell * 3, sheet.rgb.begin() + to);
        }
    }
    return sheet;
}

// Reads every *.txt of a directory, in name order, and composes them.
inline Sheet ComposeDir(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> paths;
    if (!std::filesystem::is_directory(dir)) throw ArtError(dir.string() + ": not a directory");
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt") paths.push_back(e.path());
    if (paths.empty()) throw ArtError(dir.string() + ": no *.txt art files");
    std::sort(paths.begin(), paths.end());
    std::vector<ArtFile> files;
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        if (!in) throw ArtError(p.string() + ": cannot read");
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({p.string(), text.str()});
    }
    return Compose(files);
}

// One icon drawing: Size x Size pixels, four bytes a pixel (RGBA), rows top to bottom.
struct Icon {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the drawings of an icon art file, smallest first; throws ArtError on the first mistake.
inline std::vector<Icon> ReadIcons(const ArtFile& f)
{
    using namespace detail;
    std::map<char, std::array<std::uint8_t, 4>> palette;
    std::vector<std::string> lines;
    {
        std::istringstream in(f.text);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    std::vector<Icon> icons;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = f.name + ":" + std::to_string(i + 1);
        const std::vector<std::string> w = Words(lines[i]);
        if (w.empty() || w[0] == "#") continue;
        if (w[0] == "color") {
            if (w.size() < 3 || w[1].size() != 1) throw ArtError(where + ": expected 'color C RRGGBB [name]'");
            if (palette.count(w[1][0])) throw ArtError(where + ": colour '" + w[1] + "' defined twice");
            if (w[2] == None) {
                palette[w[1][0]] = {0, 0, 0, 0};
            } else {
                const auto c = Colour(w[2], where);
                palette[w[1][0]] = {c[0], c[1], c[2], 255};
            }
        } else if (w[0] == "icon") {
            if (w.size() != 2) throw ArtError(where + ": expected 'icon N'");
            Icon icon;
            icon.size = Number(w[1], 65, where, "size");
            if (icon.size == 0) throw ArtError(where + ": an icon of size 0");
            for (const Icon& other : icons)
                if (other.size == icon.size) throw ArtError(where + ": a second icon of size " + w[1]);
            for (int y = 0; y < icon.size; ++y) {
                const std::size_t n = i + 1 + y;
                const std::string rowWhere = f.name + ":" + std::to_string(n + 1);
                if (n >= lines.size() || lines[n].size() != static_cast<std::size_t>(icon.size))
                    throw ArtError(rowWhere + ": row " + std::to_string(y + 1) + " of icon " + w[1] + " is not " +
                                   w[1] + " characters long");
                for (char ch : lines[n]) {
                    auto it = palette.find(ch);
                    if (it == palette.end())
                        throw ArtError(rowWhere + ": character '" + std::string(1, ch) + "' is not in the palette");
                    icon.rgba.insert(icon.rgba.end(), it->second.begin(), it->second.end());
                }
            }
            icons.push_back(std::move(icon));
            i += static_cast<std::size_t>(icons.back().size);
        } else {
            throw ArtError(where + ": unknown directive '" + w[0] + "' in an icon file");
        }
    }
    if (icons.empty()) throw ArtError(f.name + ": no icon drawn");
    std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.size < b.size; });
    return icons;
}

// The icon at `size` pixels: the finest drawing that fits, scaled by the largest whole factor
// that fits and centred on see-through pixels, so no pixel is ever blurred or cut.
inline Icon RenderIcon(const std::vector<Icon>& icons, int size)
{
    const Icon* pick = nullptr;
    for (const Icon& i : icons)
        if (i.size <= size) pick = &i;
    if (!pick) throw ArtError("no icon drawing fits in " + std::to_string(size) + " pixels");
    const int k = size / pick->size;
    const int margin = (size - k * pick->size) / 2;
    Icon out;
    out.size = size;
    out.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < pick->size * k; ++y)
        for (int x = 0; x < pick->size * k; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y / k) * pick->size + x / k) * 4;
            const std::size_t to = (static_cast<std::size_t>(y + margin) * size + x + margin) * 4;
            std::copy_n(pick->rgba.begin() + from, 4, out.rgba.begin() + to);
        }
    return out;
}

// The how-to-play picture: sprites of the sheet at twice their size, each beside one line of
// text in the sheet's own font, and pieces of the field as the game draws them, with notes.
// Its legend file has one item a line; blank lines and comments are ignored as in art files:
//   ROW COL text   the sprite in that sheet cell, doubled, and one line on what it does
//   key C ROW COL  in the rows below, the character C stands for that sheet cell
//   row CELLS      a row of the field at its own size, one character a cell: a key's cell,
//                  a space an empty one, any other character its glyph, as the game prints it
//   note text      a line of text on its own
// Rows in a run make one piece of field, notes in a run one paragraph; every other item stands
// apart from the next by a gap.
struct LegendEntry {
    enum Kind { Sprite, Row, Note };
    int row = 0, col = 0;  // a sprite's sheet cell
    std::string text;      // a sprite's or a note's line
    Kind kind = Sprite;
    std::vector<std::pair<int, int>> cells = {};  // a row's sheet cells, {-1, -1} for an empty one
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows top to bottom
};

constexpr int LegendScale = 2;
constexpr int LegendMargin = Cell / 2;
constexpr int LegendGap = Cell / 2;  // between items, and between sprite and text
// A glyph takes the middle 16 pixels of its cell; set 18 apart, the lines read as words.
constexpr int LegendAdvance = Cell - 6;

namespace detail {

// Throws unless every character of the text is one of the font's.
inline void InFont(const std::string& text, const std::string& where)
{
    for (const char c : text)
        if (c < 32 || c > 126)
            throw ArtError(where + ": character " + std::to_string(static_cast<unsigned char>(c)) +
                           " is not in the sheet's font");
}

// The text after the first `skip` words of a line, single spaces kept.
inline std::string TextAfter(const std::string& line, int skip, const std::string& where)
{
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i < skip; ++i) words >> word;
    words >> std::ws;
    std::string text;
    std::getline(words, text);
    InFont(text, where);
    return text;
}

// A glyph's cell on the sheet: the font's rows start at row 2, sixteen characters a row.
inline std::pair<int, int> GlyphCell(char c) { return {c / 16 + 2, c & 15}; }

}  // namespace detail

// Reads a legend; throws ArtError on the first mistake.
inline std::vector<LegendEntry> ReadLegend(const ArtFile& f)
{
    using namespace detail;
    std::vector<LegendEntry> entries;
    std::map<char, std::pair<int, int>> keys;
    std::istringstream in(f.text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = f.name + ":" + std::to_string(n);
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0] == "#") continue;
        if (w[0] == "key") {
            if (w.size() != 4 || w[1].size() != 1) throw ArtError(where + ": expected 'key C ROW COL'");
            if (w[1][0] < 33 || w[1][0] > 126) throw ArtError(where + ": a key is one character of the font");
            keys[w[1][0]] = {Number(w[2], Rows, where, "row"), Number(w[3], Columns, where, "column")};
            continue;
        }
        if (w[0] == "row") {
            // The cells as written after "row ", leading spaces included.
            if (line.compare(0, 4, "row ") != 0 || w.size() < 2) throw ArtError(where + ": expected 'row CELLS'");
            const std::string cells = line.substr(4);
            InFont(cells, where);
            LegendEntry e;
            e.kind = LegendEntry::Row;
            for (const char c : cells) {
                const auto key = keys.find(c);
                e.cells.push_back(c == ' ' ? std::pair{-1, -1} : key != keys.end() ? key->second : GlyphCell(c));
            }
            entries.push_back(std::move(e));
            continue;
        }
        if (w[0] == "note") {
            if (w.size() < 2) throw ArtError(where + ": expected 'note text'");
            entries.push_back({0, 0, TextAfter(line, 1, where), LegendEntry::Note});
            continue;
        }
        if (w.size() < 3) throw ArtError(where + ": expected 'ROW COL text'");
        LegendEntry e{Number(w[0], Rows, where, "row"), Number(w[1], Columns, where, "column"), ""};
        e.text = TextAfter(line, 2, where);
        entries.push_back(std::move(e));
    }
    if (entries.empty()) throw ArtError(f.name + ": no entry");
    return entries;
}

// Where each item stands: item after item from the top, a sprite at LegendScale times its size,
// then its text LegendAdvance a glyph; a row's cells at their own size; a note's text from the
// left margin.
struct LegendLayout {
    int width = 0, height = 0;
    std::vector<int> tops;  // each entry's top
};

inline LegendLayout LayOutLegend(const std::vector<LegendEntry>& entries)
{
    const int sprite = Cell * LegendScale, textLeft = LegendMargin + sprite + LegendGap;
    // A row or a note that follows one of its kind joins it; any other item stands apart.
    const auto joins = [&entries](std::size_t i) {
        return i > 0 && entries[i].kind != LegendEntry::Sprite && entries[i].kind == entries[i - 1].kind;
    };
    LegendLayout out;
    out.height = LegendMargin;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& e = entries[i];
        const int right = e.kind == LegendEntry::Sprite ? textLeft + static_cast<int>(e.text.size()) * LegendAdvance
                          : e.kind == LegendEntry::Note ? LegendMargin + static_cast<int>(e.text.size()) * LegendAdvance
                                                        : LegendMargin + static_cast<int>(e.cells.size()) * Cell;
        out.width = std::max(out.width, right + LegendMargin);
        out.height += i > 0 && !joins(i) ? LegendGap : 0;
        out.tops.push_back(out.height);
        out.height += e.kind == LegendEntry::Sprite ? sprite : Cell;
    }
    out.height += LegendMargin;
    return out;
}

// The room a sprite's or a note's words may take in the picture, as a translation set in
// another font needs it: right of the sprite as tall as the sprite, or the note's line, out to
// the right margin. Rows are the field as the game draws it and have none.
struct LegendWords {
    int left = 0, top = 0, width = 0, height = 0;
    std::string text;
};

inline std::vector<LegendWords> LegendWordAreas(const std::vector<LegendEntry>& entries)
{
    const LegendLayout layout = LayOutLegend(entries);
    const int sprite = Cell * LegendScale, textLeft = LegendMargin + sprite + LegendGap;
    std::vector<LegendWords> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& e = entries[i];
        const int top = layout.tops[i];
        if (e.kind == LegendEntry::Sprite)
            out.push_back({textLeft, top, layout.width - LegendMargin - textLeft, sprite, e.text});
        else if (e.kind == LegendEntry::Note)
            out.push_back({LegendMargin, top, layout.width - 2 * LegendMargin, Cell, e.text});
    }
    return out;
}

// The font's glyphs as they are in the sheet (rows 2 to 9, column code & 15). On black.
inline Picture RenderLegend(const Sheet& sheet, const std::vector<LegendEntry>& entries)
{
    const int sprite = Cell * LegendScale, textLeft = LegendMargin + sprite + LegendGap;
    const LegendLayout layout = LayOutLegend(entries);
    Picture out;
    out.width = layout.width;
    out.height = layout.height;
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    auto put = [&out](int x, int y, const std::array<std::uint8_t, 3>& p) {
        std::copy(p.begin(), p.end(), out.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * out.width + x) * 3);
    };
    auto print = [&](const std::string& text, int left, int top) {
        const int margin = (Cell - LegendAdvance) / 2;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const auto [row, col] = detail::GlyphCell(text[k]);
            for (int y = 0; y < Cell; ++y)
                for (int x = 0; x < LegendAdvance; ++x)
                    put(left + static_cast<int>(k) * LegendAdvance + x, top + y,
                        sheet.Pixel(col * Cell + margin + x, row * Cell + y));
        }
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& e = entries[i];
        const int top = layout.tops[i];
        if (e.kind == LegendEntry::Sprite) {
            for (int y = 0; y < sprite; ++y)
                for (int x = 0; x < sprite; ++x)
                    put(LegendMargin + x, top + y,
                        sheet.Pixel(e.col * Cell + x / LegendScale, e.row * Cell + y / LegendScale));
            print(e.text, textLeft, top + (sprite - Cell) / 2);
        } else if (e.kind == LegendEntry::Note) {
            print(e.text, LegendMargin, top);
        } else {
            for (std::size_t k = 0; k < e.cells.size(); ++k) {
                const auto [row, col] = e.cells[k];
                if (row < 0) continue;
                for (int y = 0; y < Cell; ++y)
                    for (int x = 0; x < Cell; ++x)
                        put(LegendMargin + static_cast<int>(k) * Cell + x, top + y, sheet.Pixel(col * Cell + x, row * Cell + y));
            }
        }
    }
    return out;
}

}  // namespace sheetgen
