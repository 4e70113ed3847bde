// The banner and how long it shows.
#include "game/banner.h"

#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "draw/draw.h"

void PostBanner(const char* text)
{
    std::snprintf(mes, sizeof mes, "%s", text);
    me = 12;
}

void Banner()
{
    if (me == 0)
        return;
    --me;
    Prin((WX - static_cast<int>(std::strlen(mes))) / 2, WY / 2, mes);
}
