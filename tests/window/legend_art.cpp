// The how-to-play picture: the committed one is what the sheet and its legend make, the legend
// names every sprite a player meets, its piece of field is the game's own, and the README and
// the manual page say the same lines.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/legend_words.h"
#include "tests/support/game_scene.h"
#include "tools/sheetgen/art.h"

namespace {

const std::filesystem::path SourceRoot = PEBBLORAMA_SOURCE_DIR;

std::string Read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<sheetgen::LegendEntry> Legend()
{
    const auto path = SourceRoot / "docs" / "how-to-play.txt";
    return sheetgen::ReadLegend({path.string(), Read(path)});
}

sheetgen::Sheet CommittedSheet()
{
    const QImage img = QImage(QString::fromStdString((SourceRoot / "assets" / "sheet.png").string()))
                           .convertToFormat(QImage::Format_RGB888);
    sheetgen::Sheet sheet;
    for (int y = 0; y < sheetgen::Height; ++y)
        std::copy_n(img.constScanLine(y), sheetgen::Width * 3, &sheet.rgb[static_cast<std::size_t>(y) * sheetgen::Width * 3]);
    return sheet;
}

std::vector<sheetgen::LegendEntry> Only(sheetgen::LegendEntry::Kind kind)
{
    std::vector<sheetgen::LegendEntry> out;
    for (const auto& e : Legend())
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::string LegendError(const std::string& text)
{
    try {
        sheetgen::ReadLegend({"legend.txt", text});
    } catch (const sheetgen::ArtError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(HowToPlay, CommittedPictureIsWhatTheSheetAndTheLegendMake)
{
    const sheetgen::Picture made = sheetgen::RenderLegend(CommittedSheet(), Legend());
    const auto png = SourceRoot / "docs" / "how-to-play.png";
    const QImage committed = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(committed.size(), QSize(made.width, made.height)) << png << "; regenerate with the how-to-play target";
    for (int y = 0; y < made.height; ++y)
        ASSERT_TRUE(std::equal(committed.constScanLine(y), committed.constScanLine(y) + made.width * 3,
                               &made.rgb[static_cast<std::size_t>(y) * made.width * 3]))
            << png << " row " << y << "; regenerate with the how-to-play target";
}

// The table the help window sets the lines in another language by is the legend's, and each
// line's room holds its English words and no sprite or piece of field.
TEST(HowToPlay, TheCommittedWordsTableIsTheLegendsAndHoldsOnlyWords)
{
    const auto entries = Legend();
    const auto areas = sheetgen::LegendWordAreas(entries);
    ASSERT_EQ(LegendWords.size(), areas.size()) << "regenerate app/legend_words.cpp with the how-to-play target";
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto& a = areas[i];
        const TLegendWords& w = LegendWords[i];
        EXPECT_EQ(std::tie(w.Left, w.Top, w.Width, w.Height), std::tie(a.left, a.top, a.width, a.height)) << a.text;
        EXPECT_EQ(std::string(w.Text), a.text) << "regenerate app/legend_words.cpp with the how-to-play target";
    }
    // Sprites and rows, drawn alone, paint nothing inside any line's room; the words, alone,
    // nothing outside.
    std::vector<sheetgen::LegendEntry> blank = entries;
    for (auto& e : blank)
        if (e.kind != sheetgen::LegendEntry::Row) e.text = std::string(e.text.size(), ' ');
    const sheetgen::Picture full = sheetgen::RenderLegend(CommittedSheet(), entries);
    const sheetgen::Picture bare = sheetgen::RenderLegend(CommittedSheet(), blank);
    ASSERT_EQ(std::tie(full.width, full.height), std::tie(bare.width, bare.height));
    const auto inRoom = [&areas](int x, int y) {
        return std::any_of(areas.begin(), areas.end(), [x, y](const sheetgen::LegendWords& a) {
            return x >= a.left && x < a.left + a.width && y >= a.top && y < a.top + a.height;
        });
    };
    int wordPixels = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            const std::size_t o = (static_cast<std::size_t>(y) * full.width + x) * 3;
            const bool bareBlack = bare.rgb[o] == 0 && bare.rgb[o + 1] == 0 && bare.rgb[o + 2] == 0;
            if (inRoom(x, y)) {
                ASSERT_TRUE(bareBlack) << "a sprite or a piece of field in a line's room at " << x << "," << y;
                wordPixels += full.rgb[o] || full.rgb[o + 1] || full.rgb[o + 2];
            } else {
                ASSERT_TRUE(std::equal(&full.rgb[o], &full.rgb[o] + 3, &bare.rgb[o])) << "words outside their room at " << x << "," << y;
            }
        }
    EXPECT_GT(wordPixels, 0);
}

// The sheet cells the game draws in play, by the rules of the sheet's layout.
TEST(HowToPlay, TheLegendShowsEverySpriteAPlayerMeetsOnce)
{
    std::multiset<std::pair<int, int>> shown;
    for (const auto& e : Only(sheetgen::LegendEntry::Sprite)) shown.insert({e.row, e.col});
    std::multiset<std::pair<int, int>> want;
    for (int kind = 1; kind <= 4; ++kind) want.insert({0, kind});          // balls and birds
    for (int kind = 1; kind <= 4; ++kind) want.insert({0, 6 + 2 * kind});  // diggers
    for (int code = 1; code <= 8; ++code) want.insert({1, code});          // spikes, tube, items
    want.insert({1, 15});                                                  // the near-full tube
    for (int code = 16; code <= 18; ++code) want.insert({code / 16 + 1, code & 15});  // brick, wall, armour
    EXPECT_EQ(shown, want);
}

TEST(HowToPlay, TheReadmeAndTheManualPageSayEveryLine)
{
    const std::string readme = Read(SourceRoot / "README.md"), page = Read(SourceRoot / "dist" / "pebblorama.6.in");
    for (const auto& e : Legend()) {
        if (e.kind == sheetgen::LegendEntry::Row) continue;
        EXPECT_NE(readme.find(e.text), std::string::npos) << "README.md lacks: " << e.text;
        EXPECT_NE(page.find(e.text), std::string::npos) << "the manual page lacks: " << e.text;
    }
}

// A sprite at twice its size, the text in glyphs as the sheet has them, black elsewhere.
TEST(HowToPlay, SpritesAreDoubledAndTextIsSetInTheSheetsFont)
{
    sheetgen::Sheet sheet;
    auto fill = [&sheet](int row, int col, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int y = 0; y < sheetgen::Cell; ++y)
            for (int x = 0; x < sheetgen::Cell; ++x) {
                std::uint8_t* p = &sheet.rgb[((static_cast<std::size_t>(row) * sheetgen::Cell + y) * sheetgen::Width +
                                              col * sheetgen::Cell + x) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    };
    fill(0, 1, 200, 0, 0);
    sheet.rgb[((0 * sheetgen::Width) + 1 * sheetgen::Cell + 23) * 3 + 1] = 77;  // one pixel apart, top right
    fill('A' / 16 + 2, 'A' & 15, 255, 255, 255);
    const sheetgen::Picture p = sheetgen::RenderLegend(sheet, sheetgen::ReadLegend({"l.txt", "0 1 A  A\n"}));
    const int m = sheetgen::LegendMargin, sprite = 2 * sheetgen::Cell, text = m + sprite + sheetgen::LegendGap;
    const int advance = sheetgen::LegendAdvance;
    ASSERT_EQ(p.width, text + 4 * advance + m);
    ASSERT_EQ(p.height, 2 * m + sprite);
    auto at = [&p](int x, int y) {
        const std::uint8_t* q = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    using C = std::array<int, 3>;
    EXPECT_EQ(at(m, m), (C{200, 0, 0}));
    EXPECT_EQ(at(m + sprite - 1, m + sprite - 1), (C{200, 0, 0}));
    EXPECT_EQ(at(m + 46, m), (C{200, 77, 0}));
    EXPECT_EQ(at(m + 47, m + 1), (C{200, 77, 0})) << "a pixel becomes a block of 2 x 2";
    EXPECT_EQ(at(m + 45, m), (C{200, 0, 0}));
    EXPECT_EQ(at(m - 1, m), (C{0, 0, 0}));
    const int textTop = m + (sprite - sheetgen::Cell) / 2;
    EXPECT_EQ(at(text, textTop), (C{255, 255, 255}));
    EXPECT_EQ(at(text, textTop - 1), (C{0, 0, 0}));
    EXPECT_EQ(at(text - 1, textTop), (C{0, 0, 0}));
    EXPECT_EQ(at(text + advance - 1, textTop), (C{255, 255, 255}));
    EXPECT_EQ(at(text + advance, textTop), (C{0, 0, 0})) << "the spaces as written";
    EXPECT_EQ(at(text + 3 * advance + advance - 1, textTop + 23), (C{255, 255, 255}));
}

// The picture's first rows are the top of the field as a new game shows it: walls at the sides,
// the score line where the game prints it, and the first ball where it first shows.
TEST(HowToPlay, ThePicturesFieldIsTheGamesOwn)
{
    std::vector<sheetgen::LegendEntry> field;
    for (const auto& e : Legend()) {
        if (e.kind != sheetgen::LegendEntry::Row && !field.empty()) break;
        if (e.kind == sheetgen::LegendEntry::Row) field.push_back(e);
    }
    ASSERT_GE(field.size(), 2u) << "the picture opens with the top of the field";
    MakeGame(1);
    Shoki();
    for (int i = 0; i < 8 && LiveBalls() == 0; ++i) Tick();
    ASSERT_EQ(LiveBalls(), 1);
    const int col = tx[0] / Cell, row = ty[0] / Cell;
    ASSERT_LT(row, static_cast<int>(field.size()));
    const std::pair<int, int> wall{CodeRow(ccWall), CodeColumn(ccWall)}, empty{-1, -1};
    for (const auto& r : field) {
        ASSERT_EQ(r.cells.size(), static_cast<std::size_t>(WX));
        EXPECT_EQ(r.cells.front(), wall);
        EXPECT_EQ(r.cells.back(), wall);
    }
    EXPECT_EQ(field[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)],
              (std::pair<int, int>{0, BallColumn(bkGrey)}))
        << "the ball shows first at column " << col << ", row " << row;
    // The score line: the glyphs between the walls of the top row, read back as text.
    const auto& top = field[0].cells;
    std::string line;
    int first = -1;
    for (int k = 1; k < WX - 1; ++k) {
        const auto cell = top[static_cast<std::size_t>(k)];
        if (first < 0 && cell == empty) continue;
        if (first < 0) first = k;
        line += cell == empty ? ' ' : static_cast<char>((cell.first - 2) * 16 + cell.second);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_EQ(line, "S-    00 P-100");
    EXPECT_TRUE(Printed(first, 0, line));
}

// The main move: the piece of field with a tube is what a game shows. Its bricks and tube, put
// under the entry of an empty field, take the balls that come in: at one tick the balls stand
// where the picture has them and the frame shows every cell of the piece as the picture does,
// and the balls go on into the tube, none lost.
TEST(HowToPlay, TheWorkedExampleIsAGameAsItPlays)
{
    using Cells = std::vector<std::pair<int, int>>;
    const std::pair<int, int> wall{CodeRow(ccWall), CodeColumn(ccWall)}, brick{CodeRow(ccBrick), CodeColumn(ccBrick)},
        tube{CodeRow(ccTube), CodeColumn(ccTube)}, ball{0, BallColumn(bkGrey)}, empty{-1, -1};
    std::vector<Cells> piece, run;
    for (const auto& e : Legend()) {
        if (e.kind == sheetgen::LegendEntry::Row) {
            run.push_back(e.cells);
            continue;
        }
        for (const Cells& r : run)
            if (std::find(r.begin(), r.end(), tube) != r.end())
                piece = run;
        run.clear();
    }
    ASSERT_FALSE(piece.empty()) << "no piece of field shows a tube";

    MakeGame(1);
    Scene();
    tl = 0;  // the next ball comes in after eight ticks
    std::set<std::pair<int, int>> balls;
    std::size_t width = 0;
    for (const Cells& r : piece)
        width = std::max(width, r.size());
    for (int row = 0; row < static_cast<int>(piece.size()); ++row)
        for (int col = 0; col < static_cast<int>(width); ++col) {
            const auto& r = piece[static_cast<std::size_t>(row)];
            const auto cell = static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : empty;
            if (cell == brick)
                Put(col, row, ccBrick);
            else if (cell == tube)
                Tube(0, col, row);
            else if (cell == ball)
                balls.insert({col, row});
            else if (cell == wall)
                EXPECT_EQ(At(col, row), ccWall) << "column " << col << ", row " << row;
            else
                EXPECT_EQ(cell, empty) << "only walls, bricks, a tube and balls: column " << col << ", row " << row;
        }
    ASSERT_EQ(ik, 1) << "one tube";
    ASSERT_GE(balls.size(), 2u) << "balls on their way";

    constexpr int Ticks = 40;
    Calm(Ticks);
    int shown = -1;
    for (int k = 0; k < Ticks && shown < 0; ++k) {
        Tick();
        std::set<std::pair<int, int>> live;
        for (int i = 0; i < BallSlots; ++i)
            if (t[i] != bkNone)
                live.insert({tx[i] / Cell, ty[i] / Cell});
        if (live == balls)
            shown = k;
    }
    ASSERT_GE(shown, 0) << "the balls never stand where the picture has them";
    for (int row = 0; row < static_cast<int>(piece.size()); ++row)
        for (int col = 0; col < static_cast<int>(width); ++col) {
            const auto& r = piece[static_cast<std::size_t>(row)];
            const auto cell = static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : empty;
            if (cell != empty) {
                EXPECT_TRUE(Shows(Frame(), col, row, cell.second, cell.first));
            } else {
                EXPECT_EQ(At(col, row), ccEmpty) << "column " << col << ", row " << row;
            }
        }
    for (int k = shown + 1; k < Ticks; ++k)
        Tick();
    EXPECT_EQ(pw, 100) << "no ball lost";
    EXPECT_GE(sc, 2) << "the balls shown went into the tube";
    EXPECT_EQ(ii[0], 10 - sc);
}

// Rows at the sheet's size, a key's cell or a glyph or nothing; notes from the left margin;
// a run of rows or of notes without gaps, every other item a gap apart.
TEST(HowToPlay, RowsShowCellsAtTheirSizeAndNotesStandOnTheirOwn)
{
    sheetgen::Sheet sheet;
    auto fill = [&sheet](int row, int col, std::uint8_t v) {
        for (int y = 0; y < sheetgen::Cell; ++y)
            for (int x = 0; x < sheetgen::Cell; ++x)
                std::fill_n(&sheet.rgb[((static_cast<std::size_t>(row) * sheetgen::Cell + y) * sheetgen::Width +
                                        col * sheetgen::Cell + x) * 3],
                            3, v);
    };
    fill(2, 1, 50);                      // the wall
    fill('A' / 16 + 2, 'A' & 15, 200);   // the glyph A
    fill('|' / 16 + 2, '|' & 15, 99);    // the glyph | that the key hides
    const auto entries =
        sheetgen::ReadLegend({"l.txt", "key | 2 1\nrow | A\nrow A\nnote AA\nnote A\n0 1 A\nrow A\n"});
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].cells, (std::vector<std::pair<int, int>>{{2, 1}, {-1, -1}, {'A' / 16 + 2, 'A' & 15}}));
    const sheetgen::Picture p = sheetgen::RenderLegend(sheet, entries);
    const int m = sheetgen::LegendMargin, c = sheetgen::Cell, gap = sheetgen::LegendGap, sprite = 2 * c;
    const int spriteTop = m + 2 * c + gap + 2 * c + gap;
    ASSERT_EQ(p.width, std::max(m + 3 * c, m + sprite + gap + sheetgen::LegendAdvance) + m);
    ASSERT_EQ(p.height, spriteTop + sprite + gap + c + m);
    auto at = [&p](int x, int y) { return int{p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]}; };
    EXPECT_EQ(at(m, m), 50) << "a key's cell";
    EXPECT_EQ(at(m + c - 1, m + c - 1), 50) << "at its own size";
    EXPECT_EQ(at(m + c, m), 0) << "a space is an empty cell";
    EXPECT_EQ(at(m + 2 * c, m), 200) << "any other character is its glyph, the whole cell";
    EXPECT_EQ(at(m + 2 * c - 1, m + c), 0);
    EXPECT_EQ(at(m, m + c), 200) << "the second row right below the first";
    const int notes = m + 2 * c + gap;
    EXPECT_EQ(at(m, notes - 1), 0);
    EXPECT_EQ(at(m, notes), 200) << "a note a gap below the rows, from the margin";
    EXPECT_EQ(at(m + 2 * sheetgen::LegendAdvance - 1, notes), 200);
    EXPECT_EQ(at(m, notes + c), 200) << "the second note right below the first";
    EXPECT_EQ(at(m + sheetgen::LegendAdvance, notes + c), 0);
    EXPECT_EQ(at(m, notes + 2 * c), 0) << "a gap below the notes";
    EXPECT_EQ(at(m + sprite + gap, spriteTop + (sprite - c) / 2), 200);
    EXPECT_EQ(at(m, spriteTop + sprite + gap), 200) << "a row after a sprite stands a gap apart";
}

TEST(HowToPlay, ABrokenLegendIsRefusedWithItsPlace)
{
    EXPECT_EQ(LegendError("# nothing\n"), "legend.txt: no entry");
    EXPECT_EQ(LegendError("0 1\n"), "legend.txt:1: expected 'ROW COL text'");
    EXPECT_EQ(LegendError("\n10 1 ball\n"), "legend.txt:2: row 10 is outside 0..9");
    EXPECT_EQ(LegendError("0 x ball\n"), "legend.txt:1: column 'x' is not a number");
    EXPECT_EQ(LegendError("0 1 b\xc3\xa4ll\n"), "legend.txt:1: character 195 is not in the sheet's font");
    EXPECT_EQ(LegendError("key ab 2 1\n"), "legend.txt:1: expected 'key C ROW COL'");
    EXPECT_EQ(LegendError("key | 2\n"), "legend.txt:1: expected 'key C ROW COL'");
    EXPECT_EQ(LegendError("key | 2 16\n"), "legend.txt:1: column 16 is outside 0..15");
    EXPECT_EQ(LegendError("row    \n"), "legend.txt:1: expected 'row CELLS'");
    EXPECT_EQ(LegendError("row |\t|\n"), "legend.txt:1: character 9 is not in the sheet's font");
    EXPECT_EQ(LegendError("note\n"), "legend.txt:1: expected 'note text'");
}
