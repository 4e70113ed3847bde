// The command line, parsed by the toolkit from a table of our own options, before any window.
#pragma once
#include <map>
#include <string>
#include <vector>

struct TCommandOption {
    std::string name;       // given as --name
    std::string shortName;  // given as -s; may be empty
    std::string valueName;  // the value's name in the help; empty for a switch without a value
    std::string help;
};

struct TCommandLine {
    std::map<std::string, std::string> values;  // per option given: its value, "" for a switch
    std::string error;                          // empty when the whole line was understood
    std::string helpText;                       // usage, description and the options, ready to print

    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::string Value(const std::string& name) const;
};

// The toolkit's own options (display, style, platform, ...) are accepted and left to it. One of
// ours given twice is an error.
TCommandLine ParseCommandLine(int argc, const char* const* argv, const std::vector<TCommandOption>& options,
                              const std::string& description);
