// The banner: a short text a play tick lays over the middle of the field.
#pragma once

// Shows a text in the banner for the next 12 play ticks.
void PostBanner(const char* text);
// The banner text in the middle row while its ticks last.
void Banner();
