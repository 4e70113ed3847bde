// The program's icon: the committed pictures are what the art makes at every size, by whole
// factors only; broken icon art is refused; the windows show it and name their desktop entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/frm_option.h"
#include "tests/support/fixture.h"
#include "tests/window/window_peers.h"
#include "tools/sheetgen/art.h"
#include "version.h"

namespace {

// Checks the committed icon pictures from three sides. The drawings in art.txt are rendered again
// and compared with the PNG files, small made-up drawings pin down the scaling and the error
// messages, and the running windows are asked for the icon they show. Paths start from the source
// directory fixed at build time, so the tests do not depend on the working directory.
const std::filesystem::path SourceRoot = PEBBLORAMA_SOURCE_DIR;

std::vector<sheetgen::Icon> Drawings()
{
    const auto path = SourceRoot / "assets" / "icon" / "art.txt";
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return sheetgen::ReadIcons({path.string(), text.str()});
}

// Gives the message of the ArtError that the text provokes, or an empty string if it is accepted,
// so a wrongly accepted text fails the comparison with the expected message.
std::string IconError(const std::string& text)
{
    try {
        sheetgen::ReadIcons({"icon.txt", text});
    } catch (const sheetgen::ArtError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(IconArt, CommittedIconsAreWhatTheArtMakes)
{
    const auto drawings = Drawings();
    for (const int size : IconSizes) {
        const auto png = SourceRoot / "assets" / "icon" / (std::to_string(size) + ".png");
        // RGBA8888 fixes the byte order to that of the rendered icon, however the PNG stores its
        // pixels. A file that does not load gives a null image, which the size check stops before
        // any row is read.
        const QImage committed = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(committed.size(), QSize(size, size)) << png;
        const sheetgen::Icon made = sheetgen::RenderIcon(drawings, size);
        for (int y = 0; y < size; ++y)
            ASSERT_EQ(0, std::memcmp(committed.constScanLine(y), &made.rgba[static_cast<std::size_t>(y) * size * 4],
                                     static_cast<std::size_t>(size) * 4))
                << png << " row " << y << "; regenerate with the icons target";
    }
}

// Each size is the finest drawing that fits, every drawn pixel a whole square block, centred.
TEST(IconArt, SizesAreWholeFactorsOfTheFinestDrawingThatFits)
{
    const std::string text = "color . none\ncolor a 102030\ncolor b 405060\n"
                             "icon 2\nab\nba\n"
                             "icon 3\naab\nabb\nbbb\n";
    const auto icons = sheetgen::ReadIcons({"icon.txt", text});
    struct Want {
        int size, drawing, factor, margin;
    };
    // The margin is half of what is left over, rounded down. Size 8 holds the 3-pixel drawing
    // twice over, 6 pixels, and the 2 left give a margin of 1. Size 7 leaves 1, so the margin is 0
    // and the clear line falls at the right and bottom.
    for (const Want w : {Want{2, 2, 1, 0}, Want{3, 3, 1, 0}, Want{4, 3, 1, 0}, Want{7, 3, 2, 0}, Want{8, 3, 2, 1}}) {
        const sheetgen::Icon out = sheetgen::RenderIcon(icons, w.size);
        const sheetgen::Icon& src = icons[w.drawing == 2 ? 0 : 1];
        for (int y = 0; y < w.size; ++y)
            for (int x = 0; x < w.size; ++x) {
                const int sx = (x - w.margin) / w.factor, sy = (y - w.margin) / w.factor;
                // The margin has to be tested on x and y themselves, because division rounds
                // towards zero: at size 8, x = 0 gives (0 - 1) / 2 = 0, which would pass for the
                // drawing's first column.
                const bool inside = x >= w.margin && y >= w.margin && sx < src.size && sy < src.size;
                const std::uint8_t* got = &out.rgba[(static_cast<std::size_t>(y) * w.size + x) * 4];
                const std::uint8_t clear[4] = {0, 0, 0, 0};
                const std::uint8_t* want = inside ? &src.rgba[(static_cast<std::size_t>(sy) * src.size + sx) * 4] : clear;
                ASSERT_EQ(0, std::memcmp(got, want, 4)) << "size " << w.size << " at " << x << "," << y;
            }
    }
    // The smallest drawing is 2 pixels wide, so nothing fits size 1.
    EXPECT_THROW(sheetgen::RenderIcon(icons, 1), sheetgen::ArtError);
}

TEST(IconArt, BrokenIconArtIsRefusedWithItsPlace)
{
    const std::string pal = "color . none\ncolor a 102030\n";
    EXPECT_EQ(IconError(pal), "icon.txt: no icon drawn");
    EXPECT_EQ(IconError(pal + "icon 2\na.\na\n"), "icon.txt:5: row 2 of icon 2 is not 2 characters long");
    // A row missing at the end of the text is reported like a short one, at the line where it
    // should have stood.
    EXPECT_EQ(IconError(pal + "icon 2\na.\n"), "icon.txt:5: row 2 of icon 2 is not 2 characters long");
    EXPECT_EQ(IconError(pal + "icon 2\nax\naa\n"), "icon.txt:4: character 'x' is not in the palette");
    EXPECT_EQ(IconError(pal + "icon 1\na\nicon 1\n.\n"), "icon.txt:5: a second icon of size 1");
    EXPECT_EQ(IconError(pal + "icon 0\n"), "icon.txt:3: an icon of size 0");
    EXPECT_EQ(IconError(pal + "cell 0 0\n"), "icon.txt:3: unknown directive 'cell' in an icon file");
    // The sheet has no see-through pixels.
    try {
        sheetgen::Compose({{"sheet.txt", "color . none\n"}});
        ADD_FAILURE() << "a see-through colour was taken into the sheet";
    } catch (const sheetgen::ArtError& e) {
        EXPECT_EQ(std::string(e.what()), "sheet.txt:1: the sheet has no see-through colour");
    }
}

TEST(IconWindows, BothWindowsShowTheIconAndTheDesktopEntryIsNamed)
{
    MakeForm(1);
    Application->CreateForm(FrmOption);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.pebblorama.Pebblorama"));
    const QIcon icon = QApplication::windowIcon();
    for (const int size : IconSizes)
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    for (TForm* f : {static_cast<TForm*>(Form1), static_cast<TForm*>(FrmOption)}) {
        // Both images are brought to one format because QImage counts images of different formats
        // as unequal.
        const QImage shown = Window(f)->windowIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_RGBA8888);
        const QImage art = QImage(QString::fromStdString((SourceRoot / "assets/icon/48.png").string()))
                               .convertToFormat(QImage::Format_RGBA8888);
        EXPECT_EQ(shown, art) << f->Caption();
    }
}
