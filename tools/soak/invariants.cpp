/*
 * Checks the game's global state against its rules and returns a text naming what is broken, empty
 * when everything holds. VisitState first hands the scalar counters to a visitor that looks up a
 * range by name, then the map, balls, tubes and diggers are read straight from the globals. All
 * checks append to one stream, so a failure in one group does not hide those in the next. Several
 * rules depend on mo, because the title screen allows positions and leftovers that a game does
 * not.
 */
#include "tools/soak/invariants.h"

#include <sstream>

#include "core/pref_fields.h"
#include "core/state_list.h"
#include "game/over.h"

namespace {

bool Valid(int code) { return (code >= 0 && code <= 8) || (code >= 16 && code <= 18); }

// Both ends count as inside. The bounds are long long, so a narrow value is widened for the
// comparison, not the bounds cut down.
template <class T>
bool In(T v, long long lo, long long hi)
{
    return v >= lo && v <= hi;
}

// Every counter of the state list has its range here; one without is a failure, so a new
// global cannot go unchecked.
struct Counters {
    // A reference to the caller's stream, so what the temporary visitor writes is still there
    // after the visit.
    std::ostringstream& e;

    // The range of a counter, by its name in the state list.
    static bool Range(const std::string& n, long long& lo, long long& hi)
    {
        // Larger than a 32-bit counter can hold, so a counter with this upper bound is in effect
        // only checked from below.
        const long long any = 1LL << 40;
        const int grid = n == "sxx" ? SCX - 2 * Cell : SCY - Cell;  // where PutChr accepts a cell
        // The branches below change only what differs from 0..any; sc, pw and lv keep both
        // defaults. The bound of tl is 2 on the title and 7 otherwise, so it follows the value of
        // mo at the time of the visit.
        lo = 0;
        hi = any;
        if (n == "wx" || n == "wy")
            lo = LimitOf(n == "wx" ? prWidth : prHeight).lo, hi = LimitOf(n == "wx" ? prWidth : prHeight).hi;
        else if (n == "mo")
            hi = 3;
        else if (n == "tl")
            hi = mo == moTitle ? 2 : 7;
        else if (n == "macht")
            hi = 30;
        else if (n == "upc")
            hi = 15;
        else if (n == "die")
            hi = OverWait;
        else if (n == "me")
            hi = 12;
        else if (n == "ik")
            hi = TubeSlots;
        else if (n == "sxx" || n == "syy")
            hi = grid;
        else if (n == "intim")
            hi = 0;
        else if (n == "pausemark")
            hi = 1;
        else if (n == "up")
            lo = 99;
        else if (n != "sc" && n != "pw" && n != "lv")
            return false;
        return true;
    }

    template <class T>
    void Value(const char* name, T v)
    {
        long long lo = 0, hi = 0;
        if (!Range(name, lo, hi))
            e << "no range for " << name << "; ";
        else if (!In(static_cast<long long>(v), lo, hi))
            e << name << " " << static_cast<long long>(v) << " outside " << lo << ".." << hi << "; ";
    }
    // This and the empty members after it accept the other kinds of state entry without checking
    // them; the arrays that have rules are tested by hand in CheckInvariants.
    template <class T>
    void Text(const char*, const T&)
    {
    }
    template <class T>
    void List(const char*, const T&)
    {
    }
    template <class... T>
    void Table(const char*, const T&...)
    {
    }
    void Cells(const char*, const TCellCode*, std::size_t) {}
    template <class T>
    void Kept(const char*, const T&)
    {
    }
};

}  // namespace

std::string CheckInvariants()
{
    std::ostringstream e;
    // Later checks divide pixel positions by Cell and index g1 with WX cells per row, so they rely
    // on the two sizes agreeing.
    if (SCX != Cell * WX || SCY != Cell * WY)
        e << "geometry " << WX << "x" << WY << " " << SCX << "x" << SCY << "; ";
    VisitState(Counters{e});
    // The style threshold moves in steps of 200 from 99; the last accepted cell is a cell.
    if ((up - 99) % 200 || sxx % Cell || syy % Cell)
        e << "up " << up << " sxx " << sxx << " syy " << syy << "; ";
    if (mes[sizeof mes - 1] != 0)
        e << "banner unterminated; ";

    // Widened before multiplying so the product cannot overflow an int. Cell k is column k % WX,
    // row k / WX, and only the first bad cell is reported to keep the text short.
    const long long cells = static_cast<long long>(WX) * WY;
    for (long long k = 0; k < cells; ++k)
        if (!Valid(g1[k])) {
            e << "cell " << k % WX << "," << k / WX << " holds " << int(g1[k]) << "; ";
            break;
        }

    // The title map has no side walls, and a title ball may stand one column past either edge.
    const int lo = mo == moTitle ? -1 : 1, hi = mo == moTitle ? WX : WX - 2;
    for (int i = 0; i < BallSlots; ++i) {
        if (t[i] == bkNone)
            continue;
        // The remainder tests matter for negative positions: division truncates toward zero, so a
        // ball a few pixels left of the map would otherwise pass as column 0. Exactly -Cell is
        // column -1, which is accepted on the title only.
        if (!In(t[i], 1, 4) || tx[i] % Cell || ty[i] % Cell || !In(tx[i] / Cell, lo, hi) ||
            !In(ty[i] / Cell, 0, WY - 1) || (th[i] != -1 && th[i] != 1)) {
            e << "ball " << i << " kind " << int(t[i]) << " at " << tx[i] << "," << ty[i] << " h " << th[i] << "; ";
            break;
        }
    }

    int live = 0;
    for (int j = 0; j < TubeSlots; ++j) {
        if (ii[j] == 0)
            continue;
        // Counted before the position is judged, so a misplaced tube does not also upset the
        // comparison with ik.
        ++live;
        if (ii[j] > 10 || ix[j] % Cell || iy[j] % Cell || !In(ix[j] / Cell, 1, WX - 2) || !In(iy[j] / Cell, 2, WY - 3))
            e << "tube " << j << " holds " << int(ii[j]) << " at " << ix[j] << "," << iy[j] << "; ";
    }
    if (ik != live)
        e << "ik " << ik << " but " << live << " live tubes; ";
    // The title map overwrote the cells of a game's tubes, whose slots stay as they were.
    if (mo != moTitle) {
        // Counts the map's side of the match. With each live tube on a tube cell and no two
        // sharing one, equal totals mean that no tube cell is without a slot.
        int tubeCells = 0;
        for (long long k = 0; k < cells; ++k)
            tubeCells += g1[k] == ccTube;
        for (int j = 0; j < TubeSlots; ++j) {
            // Only keeps the index into g1 inside the map, so it is wider than the placement rule
            // above: a tube in column 0 has been reported there and is still compared with its
            // cell here.
            if (ii[j] == 0 || ix[j] % Cell || iy[j] % Cell || !In(ix[j] / Cell, 0, WX - 1) || !In(iy[j] / Cell, 0, WY - 1))
                continue;
            if (g1[ix[j] / Cell + iy[j] / Cell * WX] != ccTube)
                e << "tube " << j << " at " << ix[j] << "," << iy[j] << " stands on code "
                  << int(g1[ix[j] / Cell + iy[j] / Cell * WX]) << "; ";
            // Looking only at earlier slots names each pair once: tubes 2 and 5 are reported when
            // j is 5.
            for (int k = 0; k < j; ++k)
                if (ii[k] != 0 && ix[k] == ix[j] && iy[k] == iy[j])
                    e << "tubes " << k << " and " << j << " share a cell; ";
        }
        if (tubeCells != live)
            e << tubeCells << " tube cells but " << live << " live tubes; ";
    }

    for (int j = 0; j < DiggerSlots; ++j) {
        if (d[j] == 0)
            continue;
        // The bounds are in pixels, and SCX - Cell is the left edge of the last column. Unlike
        // tubes, diggers may stand in the outermost cells. There is no break, so each bad digger
        // is listed.
        if (!In(d[j], 1, 4) || dx[j] % Cell || dy[j] % Cell || !In(dx[j], 0, SCX - Cell) || !In(dy[j], 0, SCY - Cell) ||
            !In(dh[j], 0, 3) || !In(dl[j], 0, 4))
            e << "digger " << j << " kind " << int(d[j]) << " at " << dx[j] << "," << dy[j] << " h " << dh[j] << " dl "
              << dl[j] << "; ";
    }
    return e.str();
}
