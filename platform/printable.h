// Text from files and command lines, made safe to print on a terminal.
#pragma once
#include <string>

// For messages about files that may be binary: every byte a terminal would act on (C0 and C1
// controls, DEL) or that is no valid UTF-8 becomes \xHH; printable UTF-8 stays as it is.
std::string Printable(const std::string& text);
