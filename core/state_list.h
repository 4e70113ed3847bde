// The whole game state listed once: everything that copies, compares, resets or writes out the
// state goes through VisitState, so a new global added here reaches all of them.
#pragma once
#include <cstddef>

#include "core/state.h"

// Calls v once per global of state.h, in the order the replay trace writes them:
//   v.Value(name, x)             a counter, flag or mode
//   v.Text(name, mes)            the banner buffer, all of it
//   v.List(name, pref)           the settings record
//   v.Table(name, key, cols...)  a slot table; a slot is live where its key is not 0
//   v.Cells(name, g1, count)     the map, WX * WY codes (g1 may be null before start-up)
//   v.Kept(name, x)              not traced: geometry derived from WX and WY, the settings paths,
//                                and the random generator, whose draws already show in what they
//                                decide (its 33 words a line would only bury the game)
// Form1 and FrmOption are not state: the application owns the windows.
template <class V>
void VisitState(V&& v)
{
    v.Value("wx", WX);
    v.Value("wy", WY);
    v.Kept("scx", SCX);
    v.Kept("scy", SCY);
    v.Value("mo", mo);
    v.Value("sc", sc);
    v.Value("pw", pw);
    v.Value("tl", tl);
    v.Value("macht", macht);
    v.Value("lv", lv);
    v.Value("up", up);
    v.Value("upc", upc);
    v.Value("die", die);
    v.Value("me", me);
    v.Text("mes", mes);
    v.Value("ik", ik);
    v.Value("sxx", sxx);
    v.Value("syy", syy);
    v.Value("intim", intim);
    v.Value("pausemark", pausemark);
    v.List("pref", pref);
    v.Kept("fi_ini", fi_ini);
    v.Kept("settings_folder", SettingsFolder);
    v.Kept("rnd", rnd);
    v.Kept("settings_defaults", SettingsDefaults);
    v.Kept("pref_set", prefSet);
    v.Table("balls", t, tx, ty, th);
    v.Table("tubes", ii, ix, iy);
    v.Table("diggers", d, dx, dy, dh, dl);
    v.Cells("map", g1, static_cast<std::size_t>(WX > 0 && WY > 0 ? static_cast<long long>(WX) * WY : 0));
}
