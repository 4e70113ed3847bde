// Builds assets/sheet.png from assets/art/*.txt, the program's icons and the how-to-play picture,
// and previews text set in the sheet's font.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sheetgen/art.h"

namespace {

// Prints the four command forms to stderr and returns 2, so a caller can write `return Usage()`;
// failures while reading, drawing or saving return 1 instead.
int Usage()
{
    std::fprintf(stderr,
                 "usage: pebblorama-sheetgen ART_DIR OUT.png\n"
                 "       pebblorama-sheetgen --icon ICON.txt SIZE OUT.png\n"
                 "       pebblorama-sheetgen --legend SHEET.png LEGEND.txt OUT.png [WORDS.cpp]\n"
                 "       pebblorama-sheetgen --text SHEET.png OUT.png LINE...\n");
    return 2;
}

int Generate(const char* artDir, const char* out)
{
    // Declared outside the try because the QImage further down wraps this buffer without copying
    // it, so the sheet has to outlive the save.
    sheetgen::Sheet sheet;
    try {
        sheet = sheetgen::ComposeDir(artDir);
    } catch (const sheetgen::ArtError& e) {
        std::fprintf(stderr, "pebblorama-sheetgen: %s\n", e.what());
        return 1;
    }
    // RGB888 saves as a 24-bit PNG without alpha, the format the game loads.
    QImage img(sheet.rgb.data(), sheetgen::Width, sheetgen::Height, sheetgen::Width * 3, QImage::Format_RGB888);
    if (!img.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "pebblorama-sheetgen: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int IconPng(const char* artPath, const char* sizeText, const char* out)
{
    const std::string size = sizeText;
    // At most four digits are let through, which limits the size to 0..9999. That keeps std::stoi
    // below from throwing, since only ArtError is caught there. A sign, a space or a unit such as
    // "64px" leads to the usage text.
    if (size.empty() || size.size() > 4 || size.find_first_not_of("0123456789") != std::string::npos)
        return Usage();
    sheetgen::Icon icon;
    try {
        std::ifstream in(artPath, std::ios::binary);
        if (!in) throw sheetgen::ArtError(std::string(artPath) + ": cannot read");
        std::ostringstream text;
        // An empty file inserts nothing and sets the fail bit of text, but str() still returns an
        // empty string, so the reader is the one to judge an empty file.
        text << in.rdbuf();
        icon = sheetgen::RenderIcon(sheetgen::ReadIcons({artPath, text.str()}), std::stoi(size));
    } catch (const sheetgen::ArtError& e) {
        std::fprintf(stderr, "pebblorama-sheetgen: %s\n", e.what());
        return 1;
    }
    const QImage img(icon.rgba.data(), icon.size, icon.size, icon.size * 4, QImage::Format_RGBA8888);
    if (!img.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "pebblorama-sheetgen: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// The table app/legend_words.cpp: where each line's words stand, for lupdate and the help window.
bool WriteWords(const std::vector<sheetgen::LegendWords>& words, const char* out)
{
    // A failed open needs no check here: the stream then ignores every write and the flush at the
    // end reports it.
    std::ofstream file(out, std::ios::binary);
    file << "// Written by the how-to-play target from docs/how-to-play.txt with docs/how-to-play.png: where\n"
            "// each line of the legend stands in the picture, for the help window to set it in another language.\n"
            "#include \"app/legend_words.h\"\n\n"
            "const std::vector<TLegendWords> LegendWords = {\n";
    for (const auto& w : words) {
        std::string text;
        for (const char c : w.text) {
            // Quotes and backslashes get a backslash in front, so the text stays one C++ string
            // literal: say "go" is written as say \"go\". Other bytes pass unchanged.
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        // QT_TRANSLATE_NOOP leaves the plain string in the table and only marks it for lupdate,
        // under the context Legend; a lookup at run time has to use the same context to find the
        // translation.
        file << "    {" << w.left << ", " << w.top << ", " << w.width << ", " << w.height << ", QT_TRANSLATE_NOOP(\"Legend\", \""
             << text << "\")},\n";
    }
    file << "};\n";
    // Flushing before the test pushes buffered bytes out, so a full disk shows up in the result
    // instead of being lost in the destructor.
    return static_cast<bool>(file.flush());
}

int Legend(const char* sheetPath, const char* legendPath, const char* out, const char* wordsOut)
{
    // A file that cannot be loaded gives a null image, which stays null through the conversion and
    // has size 0x0, so the size check below also covers a missing or unreadable sheet.
    const QImage img = QImage(QString::fromLocal8Bit(sheetPath)).convertToFormat(QImage::Format_RGB888);
    if (img.size() != QSize(sheetgen::Width, sheetgen::Height)) {
        std::fprintf(stderr, "pebblorama-sheetgen: %s is not a %dx%d sheet\n", sheetPath, sheetgen::Width,
                     sheetgen::Height);
        return 1;
    }
    sheetgen::Sheet sheet;
    // Copied row by row because QImage pads its scan lines to a multiple of four bytes, while
    // sheet.rgb is packed: a row of 5 pixels would take 16 bytes in the image but 15 in the sheet.
    for (int y = 0; y < sheetgen::Height; ++y)
        std::copy_n(img.constScanLine(y), sheetgen::Width * 3, &sheet.rgb[static_cast<std::size_t>(y) * sheetgen::Width * 3]);
    sheetgen::Picture picture;
    std::vector<sheetgen::LegendWords> words;
    try {
        std::ifstream in(legendPath, std::ios::binary);
        if (!in) throw sheetgen::ArtError(std::string(legendPath) + ": cannot read");
        std::ostringstream text;
        text << in.rdbuf();
        // The picture and the word areas both come from this one list of entries, so the positions
        // in the table belong to the picture that is saved.
        const auto entries = sheetgen::ReadLegend({legendPath, text.str()});
        picture = sheetgen::RenderLegend(sheet, entries);
        words = sheetgen::LegendWordAreas(entries);
    } catch (const sheetgen::ArtError& e) {
        std::fprintf(stderr, "pebblorama-sheetgen: %s\n", e.what());
        return 1;
    }
    // The row length is passed explicitly because the rows are packed; without it QImage would
    // expect each one to start on a four-byte boundary and the picture would come out skewed.
    const QImage result(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    if (!result.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "pebblorama-sheetgen: cannot write %s\n", out);
        return 1;
    }
    // Runs only after the picture is saved, so a failure here returns 1 with the new PNG already
    // in place. A null wordsOut means no table was asked for.
    if (wordsOut && !WriteWords(words, wordsOut)) {
        std::fprintf(stderr, "pebblorama-sheetgen: cannot write %s\n", wordsOut);
        return 1;
    }
    return 0;
}

// Each line twice: on black, then over bricks, ORed in the way the game prints text.
int Text(const char* sheetPath, const char* out, const std::vector<std::string>& lines)
{
    const int c = sheetgen::Cell;
    QImage sheet(QString::fromLocal8Bit(sheetPath));
    if (sheet.size() != QSize(sheetgen::Width, sheetgen::Height)) {
        std::fprintf(stderr, "pebblorama-sheetgen: %s is not a %dx%d sheet\n", sheetPath, sheetgen::Width,
                     sheetgen::Height);
        return 1;
    }
    // In this format a pixel is one 0xffRRGGBB word, which lets the loops below combine two pixels
    // with a plain OR.
    sheet = sheet.convertToFormat(QImage::Format_RGB32);
    // Starts at 1 so that lines that are all empty still give an image one cell wide, not a null
    // one that cannot be saved.
    std::size_t longest = 1;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    QImage img(static_cast<int>(longest) * c, static_cast<int>(lines.size()) * 2 * c, QImage::Format_RGB32);
    img.fill(Qt::black);
    // Two picture rows per line: row / 2 picks the text and an odd row gets the bricks. The second
    // line, for example, fills rows 2 and 3.
    for (std::size_t row = 0; row < lines.size() * 2; ++row) {
        const std::string& text = lines[row / 2];
        for (int col = 0; col * c < img.width(); ++col) {
            const int top = static_cast<int>(row) * c, left = col * c;
            if (row % 2 == 1)
                for (int y = 0; y < c; ++y)
                    for (int x = 0; x < c; ++x) img.setPixel(left + x, top + y, sheet.pixel(x, 2 * c + y));
            // Tested after the bricks are drawn, so the brick row runs the full width even behind
            // a shorter line.
            if (static_cast<std::size_t>(col) >= text.size()) continue;
            // Bytes from 0x80 up become negative here. The low four bits give the column and k /
            // 16 + 2 the sheet row: 'A' is 65, so column 1, row 6. Division truncates toward zero,
            // so 0xE0, which is -32, lands in row 0, and 0xD0, which is -48, in row -1.
            const signed char k = static_cast<signed char>(text[col]);
            const int gx = (k & 15) * c, gy = (k / 16 + 2) * c;
            // Bytes 0x80 to 0xD0 fall above the sheet and are skipped, as is a row below its
            // bottom edge; the cell keeps its background.
            if (gy < 0 || gy >= sheet.height()) continue;
            // The OR works on each colour channel: black glyph pixels leave the background as it
            // is, and white ones cover it.
            for (int y = 0; y < c; ++y)
                for (int x = 0; x < c; ++x)
                    img.setPixel(left + x, top + y, img.pixel(left + x, top + y) | sheet.pixel(gx + x, gy + y));
        }
    }
    if (!img.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "pebblorama-sheetgen: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The form without an option is known by its two arguments and the missing dash, so a folder
    // whose name starts with a dash has to be given as ./-name.
    if (argc == 3 && argv[1][0] != '-') return Generate(argv[1], argv[2]);
    if (argc == 5 && std::string(argv[1]) == "--icon") return IconPng(argv[2], argv[3], argv[4]);
    if ((argc == 5 || argc == 6) && std::string(argv[1]) == "--legend")
        return Legend(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : nullptr);
    // Five arguments mean at least one LINE, so Text never gets an empty list and its image has a
    // height.
    if (argc >= 5 && std::string(argv[1]) == "--text")
        return Text(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    return Usage();
}
