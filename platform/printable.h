// Text from files and command lines, made safe to print on a terminal.
#pragma once
#include <string>

// For messages about files that may be binary: every byte a terminal would act on (C0 and C1
// controls, DEL), that shows nothing or changes the text's direction (U+200B..U+200F,
// U+202A..U+202E, U+2066..U+2069, U+FEFF and the like), or that is no valid UTF-8 becomes \xHH
// per byte; printable UTF-8 stays as it is.
std::string Printable(const std::string& text);
