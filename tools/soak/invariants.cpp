#include "tools/soak/invariants.h"

#include <sstream>

#include "game/state.h"

namespace {

bool Valid(int code) { return (code >= 0 && code <= 8) || (code >= 16 && code <= 18); }

template <class T>
bool In(T v, long long lo, long long hi)
{
    return v >= lo && v <= hi;
}

}  // namespace

std::string CheckInvariants()
{
    std::ostringstream e;
    if (SCX != Cell * WX || SCY != Cell * WY)
        e << "geometry " << WX << "x" << WY << " " << SCX << "x" << SCY << "; ";
    if (!In(mo, 0, 3) || !In(die, 0, 32) || !In(me, 0, 12) || !In(macht, 0, 30) || !In(upc, 0, 15))
        e << "counter out of range: mo " << int(mo) << " die " << die << " me " << int(me) << " macht " << macht
          << " upc " << upc << "; ";
    if (sc < 0 || pw < 0 || lv < 0 || tl < 0 || tl > (mo == moTitle ? 2 : 7))
        e << "sc " << sc << " pw " << pw << " lv " << lv << " tl " << tl << "; ";
    if (intim != 0)
        e << "intim " << int(intim) << "; ";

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
        ++live;
        if (ii[j] > 10 || ix[j] % Cell || iy[j] % Cell || !In(ix[j] / Cell, 1, WX - 2) || !In(iy[j] / Cell, 2, WY - 3))
            e << "tube " << j << " holds " << int(ii[j]) << " at " << ix[j] << "," << iy[j] << "; ";
    }
    if (ik != live)
        e << "ik " << ik << " but " << live << " live tubes; ";
    // The title map overwrote the cells of a game's tubes, whose slots stay as they were.
    if (mo != moTitle) {
        int tubeCells = 0;
        for (long long k = 0; k < cells; ++k)
            tubeCells += g1[k] == ccTube;
        for (int j = 0; j < TubeSlots; ++j) {
            if (ii[j] == 0 || ix[j] % Cell || iy[j] % Cell || !In(ix[j] / Cell, 0, WX - 1) || !In(iy[j] / Cell, 0, WY - 1))
                continue;
            if (g1[ix[j] / Cell + iy[j] / Cell * WX] != ccTube)
                e << "tube " << j << " at " << ix[j] << "," << iy[j] << " stands on code "
                  << int(g1[ix[j] / Cell + iy[j] / Cell * WX]) << "; ";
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
        if (!In(d[j], 1, 4) || dx[j] % Cell || dy[j] % Cell || !In(dx[j], 0, SCX - Cell) || !In(dy[j], 0, SCY - Cell) ||
            !In(dh[j], 0, 3) || !In(dl[j], 0, 4))
            e << "digger " << j << " kind " << int(d[j]) << " at " << dx[j] << "," << dy[j] << " h " << dh[j] << " dl "
              << dl[j] << "; ";
    }
    return e.str();
}
