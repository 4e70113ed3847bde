#include "demo/trace.h"

#include <cstdio>
#include <initializer_list>

#include "app/form1.h"
#include "game/state.h"

namespace {

void Int(std::string& o, long long v) { o += std::to_string(v); }

// One table row: "[a,b,...]", preceded by a comma unless it is the first.
void Row(std::string& o, bool& first, std::initializer_list<long long> v)
{
    o += first ? "[" : ",[";
    first = false;
    bool lead = true;
    for (long long x : v) {
        if (!lead)
            o += ',';
        lead = false;
        Int(o, x);
    }
    o += ']';
}

void Key(std::string& o, const char* k, long long v)
{
    o += ",\"";
    o += k;
    o += "\":";
    Int(o, v);
}

void Text(std::string& o, const char* s)
{
    o += '"';
    for (; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            o += u;
        } else {
            o += static_cast<char>(c);
        }
    }
    o += '"';
}

}  // namespace

void AppendTrace(std::string& o, long step, const char* cmd)
{
    o += "{\"step\":";
    Int(o, step);
    o += ",\"cmd\":";
    Text(o, cmd);
    Key(o, "wx", WX);
    Key(o, "wy", WY);
    Key(o, "mo", mo);
    Key(o, "sc", sc);
    Key(o, "pw", pw);
    Key(o, "tl", tl);
    Key(o, "macht", macht);
    Key(o, "lv", lv);
    Key(o, "up", up);
    Key(o, "upc", upc);
    Key(o, "die", die);
    Key(o, "me", me);
    // mes is a fixed buffer; never read past it even if it lost its terminator.
    char banner[sizeof mes + 1] = {};
    for (std::size_t i = 0; i < sizeof mes && mes[i]; ++i)
        banner[i] = mes[i];
    o += ",\"mes\":";
    Text(o, banner);
    Key(o, "ik", ik);
    Key(o, "sxx", sxx);
    Key(o, "syy", syy);
    Key(o, "intim", intim);
    o += ",\"pausemark\":";
    o += Form1->Pause1->Checked() ? "true" : "false";
    o += ",\"pref\":[";
    for (int i = 0; i < PrefCount; ++i) {
        if (i)
            o += ',';
        Int(o, pref[i]);
    }
    o += "],\"balls\":[";
    bool first = true;
    for (int i = 0; i < BallSlots; ++i) {
        if (t[i] == bkNone)
            continue;
        Row(o, first, {i, t[i], tx[i], ty[i], th[i]});
    }
    o += "],\"tubes\":[";
    first = true;
    for (int j = 0; j < TubeSlots; ++j) {
        if (ii[j] == 0)
            continue;
        Row(o, first, {j, ii[j], ix[j], iy[j]});
    }
    o += "],\"diggers\":[";
    first = true;
    for (int j = 0; j < DiggerSlots; ++j) {
        if (d[j] == 0)
            continue;
        Row(o, first, {j, d[j], dx[j], dy[j], dh[j], dl[j]});
    }
    o += "],\"map\":\"";
    static const char hex[] = "0123456789abcdef";
    const long long cells = static_cast<long long>(WX) * WY;
    for (long long k = 0; k < cells; ++k) {
        const unsigned char c = static_cast<unsigned char>(g1[k]);
        o += hex[c >> 4];
        o += hex[c & 15];
    }
    o += "\"}\n";
}
