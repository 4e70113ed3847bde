#include "draw/changes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/seams.h"
#include "core/state.h"
#include "draw/surfaces.h"
#include "platform/canvas.h"

namespace {

// A cell is stale when the frame may differ there from the background (something was drawn on
// either since the last composition), unshown when the view may differ there from the frame.
// Everywhere else the two pictures agree. A list that would grow past its fixed capacity gives
// way to a whole-surface copy, which is cheaper by then anyway; so does a write nobody noted.
constexpr std::uint8_t Stale = 1, Unshown = 2;
// A glyph cell holds the background and one glyph of a text, and nothing else was drawn there
// or on its background since the last composition. The next composition leaves it held, as it
// is: when the tick writes the same glyph there again (the title's and the game's texts do
// every tick), neither the composition nor the glyph touch it. Anything else put there, or the
// end of the tick, first gives it the background, as the composition would have.
constexpr std::uint8_t Glyph = 4, Held = 8;

struct Cells {
    std::uint8_t bit;
    std::vector<int> list;  // capacity fixed by ResetChanges; never grows beyond it
    bool all = true;        // every cell, whatever the list holds
};

std::vector<std::uint8_t> marks;  // WX * WY bytes, row by row
Cells stale{Stale, {}}, unshown{Unshown, {}};

struct Text {
    int cell;
    signed char glyph;
};
// The cells marked Glyph and Held, with their glyphs; an entry whose mark has gone is stale.
// Capacities are fixed by ResetChanges: a text past them is simply drawn again.
struct Texts {
    std::vector<Text> drawn, held;
    std::size_t next = 0;  // the held entry the next glyph likely finds: texts come in the same order
};
Texts texts;

TCanvas* Frame() { return Surfaces.frame; }
TCanvas* Background() { return Surfaces.background; }
TCanvas* View() { return Surfaces.view; }

bool Fits(const TCanvas* c) { return c->Width() == SCX && c->Height() == SCY; }

// The per-cell way needs bookkeeping for this field and surfaces of its size.
bool Ready()
{
    return !Seams.useWholeSurfaces && marks.size() == static_cast<std::size_t>(WX) * static_cast<std::size_t>(WY) &&
           marks.size() > 0 && Fits(Frame()) && Fits(Background()) && Fits(View());
}

void Forget(Cells& c)
{
    for (int k : c.list)
        marks[k] &= static_cast<std::uint8_t>(~c.bit);
    c.list.clear();
}

void All(Cells& c)
{
    Forget(c);
    c.all = true;
}

void Add(Cells& c, int k)
{
    if (c.all || (marks[k] & c.bit))
        return;
    if (c.list.size() == c.list.capacity()) {
        All(c);
        return;
    }
    marks[k] |= c.bit;
    c.list.push_back(k);
}

// Notes every cell the rectangle touches, clipped to the field.
void Note(Cells& c, int x, int y, int w, int h)
{
    if (c.all)
        return;
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, SCX);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, SCY);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int c0 = static_cast<int>(x0 / Cell), c1 = static_cast<int>((x1 - 1) / Cell);
    const int r0 = static_cast<int>(y0 / Cell), r1 = static_cast<int>((y1 - 1) / Cell);
    // Add gives way on its own when the list is full; this only spares a long loop.
    const long long room = static_cast<long long>(c.list.capacity() - c.list.size());
    if (static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1) > room) {
        All(c);
        return;
    }
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col)
            Add(c, col + r * WX);
}

void CopyCell(TCanvas* to, const TCanvas* from, int k)
{
    const int x = Cell * (k % WX), y = Cell * (k / WX);
    to->CopyRect(Rect(x, y, x + Cell, y + Cell), from, Rect(x, y, x + Cell, y + Cell), cmSrcCopy);
}

// The composition's copy of a held cell, made late.
void Release(int k)
{
    marks[k] &= static_cast<std::uint8_t>(~Held);
    CopyCell(Frame(), Background(), k);
    Add(unshown, k);
}

void ReleaseAll()
{
    for (const Text& text : texts.held)
        if (marks[text.cell] & Held)
            Release(text.cell);
    texts.held.clear();
    texts.next = 0;
}

void ForgetGlyphs()
{
    for (const Text& text : texts.drawn)
        marks[text.cell] &= static_cast<std::uint8_t>(~Glyph);
    texts.drawn.clear();
}

// Something other than a text's glyph is about to be drawn on the frame or the background.
void Touch(int x, int y, int w, int h)
{
    if (texts.drawn.empty() && texts.held.empty())
        return;
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, SCX);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, SCY);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int c0 = static_cast<int>(x0 / Cell), c1 = static_cast<int>((x1 - 1) / Cell);
    const int r0 = static_cast<int>(y0 / Cell), r1 = static_cast<int>((y1 - 1) / Cell);
    const auto touched = [&](int k) {
        if (marks[k] & Held)
            Release(k);
        marks[k] &= static_cast<std::uint8_t>(~Glyph);
    };
    // A large rectangle: the few text cells are looked at instead of its many cells.
    if (static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1) > static_cast<long long>(texts.drawn.size() + texts.held.size())) {
        for (const auto* list : {&texts.held, &texts.drawn})
            for (const Text& text : *list) {
                const int col = text.cell % WX, row = text.cell / WX;
                if (col >= c0 && col <= c1 && row >= r0 && row <= r1)
                    touched(text.cell);
            }
        return;
    }
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col)
            touched(col + r * WX);
}

// Calls f(x, y, w) for each run of side-by-side cells in one row, in row order; sorts the list.
template <class F>
void ForRuns(std::vector<int>& list, F f)
{
    std::sort(list.begin(), list.end());
    for (std::size_t i = 0; i < list.size();) {
        const int first = list[i], row = first / WX;
        std::size_t j = i + 1;
        while (j < list.size() && list[j] == list[j - 1] + 1 && list[j] / WX == row)
            ++j;
        f(Cell * (first % WX), Cell * row, Cell * static_cast<int>(j - i));
        i = j;
    }
}

bool SameCell(const TCanvas* a, const TCanvas* b, int k)
{
    const int x = Cell * (k % WX), y = Cell * (k / WX);
    return a->Same(b, Rect(x, y, x + Cell, y + Cell));
}

}  // namespace

void ResetChanges()
{
    const std::size_t n = static_cast<std::size_t>(std::max(WX, 0)) * static_cast<std::size_t>(std::max(WY, 0));
    if (marks.size() != n) {
        marks.assign(n, 0);
        // Past a third of the field, one whole copy beats many small ones.
        const std::size_t cap = n / 3 + 1;
        for (Cells* c : {&stale, &unshown})
            c->list = std::vector<int>(), c->list.reserve(cap);
        // Room for a few screens of text.
        for (auto* list : {&texts.drawn, &texts.held})
            *list = std::vector<Text>(), list->reserve(std::min<std::size_t>(n, 4096));
    }
    std::fill(marks.begin(), marks.end(), 0);
    texts.drawn.clear();
    texts.held.clear();
    texts.next = 0;
    for (Cells* c : {&stale, &unshown}) {
        c->list.clear();
        c->all = true;
    }
}

void FrameDrawn(int x, int y, int w, int h)
{
    Touch(x, y, w, h);
    Note(stale, x, y, w, h);
    Note(unshown, x, y, w, h);
}

void BackgroundDrawn(int x, int y, int w, int h)
{
    Touch(x, y, w, h);
    Note(stale, x, y, w, h);
}

void SheetDrawn()
{
    // A glyph may look different from now on.
    if (!texts.held.empty())
        ReleaseAll();
    if (!texts.drawn.empty())
        ForgetGlyphs();
}

bool GlyphDrawn(int x, int y, signed char glyph)
{
    if (!Ready() || x % Cell != 0 || y % Cell != 0) {
        FrameDrawn(x, y, Cell, Cell);
        return false;
    }
    const int k = x / Cell + y / Cell * WX;
    if (marks[k] & Held) {
        auto held = texts.next < texts.held.size() && texts.held[texts.next].cell == k
                        ? texts.held.begin() + static_cast<std::ptrdiff_t>(texts.next)
                        : std::find_if(texts.held.begin(), texts.held.end(), [k](const Text& text) { return text.cell == k; });
        texts.next = static_cast<std::size_t>(held - texts.held.begin()) + 1;
        if (held != texts.held.end() && held->glyph == glyph) {
            // The cell shows this very glyph over the background: a glyph cell again.
            marks[k] &= static_cast<std::uint8_t>(~Held);
            Add(stale, k);
            if (!stale.all && texts.drawn.size() < texts.drawn.capacity()) {
                marks[k] |= Glyph;
                texts.drawn.push_back({k, glyph});
            }
            return true;
        }
        Release(k);
    }
    // Only the first write on a cell the composition left alone makes a glyph cell.
    const bool onBackground = !stale.all && !(marks[k] & Stale);
    marks[k] &= static_cast<std::uint8_t>(~Glyph);
    Note(stale, x, y, Cell, Cell);
    Note(unshown, x, y, Cell, Cell);
    if (onBackground && !stale.all && texts.drawn.size() < texts.drawn.capacity()) {
        marks[k] |= Glyph;
        texts.drawn.push_back({k, glyph});
    }
    return false;
}

void ComposeFrame()
{
    TCanvas* frame = Frame();
    TCanvas* back = Background();
    // A tick that ended early (it threw) left cells held.
    ReleaseAll();
    if (stale.all || !Ready()) {
        ForgetGlyphs();
        frame->CopyRect(Rect(0, 0, SCX, SCY), back, Rect(0, 0, SCX, SCY), cmSrcCopy);
        All(unshown);
        Forget(stale);
        stale.all = !Ready();
        return;
    }
    for (const Text& text : texts.drawn)
        if (marks[text.cell] & Glyph) {
            marks[text.cell] = static_cast<std::uint8_t>((marks[text.cell] & ~(Glyph | Stale)) | Held);
            texts.held.push_back(text);
        }
    texts.drawn.clear();
    std::vector<int>& list = stale.list;
    list.erase(std::remove_if(list.begin(), list.end(), [](int k) { return (marks[k] & Held) != 0; }), list.end());
    ForRuns(list, [&](int x, int y, int w) {
        frame->CopyRect(Rect(x, y, x + w, y + Cell), back, Rect(x, y, x + w, y + Cell), cmSrcCopy);
    });
    for (int k : list)
        Add(unshown, k);
    Forget(stale);
}

void PresentFrame()
{
    TCanvas* frame = Frame();
    TCanvas* view = View();
    // The held cells no text wrote again this tick.
    ReleaseAll();
    // The view takes its bitmap at its first showing, not at construction: a window shown
    // before the first tick paints black without touching a picture the size of the field.
    if (!view->HasBitmap())
        view->SetSize(SCX, SCY);
    if (unshown.all || !Ready()) {
        view->CopyRect(Rect(0, 0, SCX, SCY), frame, Rect(0, 0, SCX, SCY), cmSrcCopy);
        Forget(unshown);
        unshown.all = !Ready();
        return;
    }
    // Only the cells whose pictures really differ reach the view and the screen; a sprite that
    // stood still or a text written again in its place costs a comparison, not a repaint.
    std::vector<int>& list = unshown.list;
    std::size_t n = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int k = list[i];
        if (SameCell(frame, view, k))
            marks[k] &= static_cast<std::uint8_t>(~Unshown);
        else
            list[n++] = k;
    }
    list.resize(n);
    ForRuns(unshown.list, [&](int x, int y, int w) {
        view->CopyRect(Rect(x, y, x + w, y + Cell), frame, Rect(x, y, x + w, y + Cell), cmSrcCopy);
    });
    Forget(unshown);
}
