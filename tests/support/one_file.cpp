/*
 * Turns the name the program was started under into a GoogleTest filter. OnlyTheFileNamed walks
 * the registered cases, keeps those whose source file has that name as its stem and which the
 * filter in force admits, and writes them back as one list joined by colons. Allowed splits the
 * old filter at its dash, AnyOf splits each half at its colons, and Glob matches a single pattern.
 * The new filter must be set before the tests are run.
 */
#include "tests/support/one_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// A star tries every remaining tail of the name, the empty one included: "a*c" matches "abc" once
// rest has reached "c".
bool Glob(const char* pattern, const char* name)
{
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (Glob(pattern + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*name || (*pattern != '?' && *pattern != *name))
            return false;
    }
    return !*name;
}

bool AnyOf(const std::string& patterns, const std::string& name)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = patterns.find(':', from);
        // For the last pattern to is npos, and the count is still large enough for substr to take
        // all that is left.
        if (Glob(patterns.substr(from, to - from).c_str(), name.c_str()))
            return true;
        if (to == std::string::npos)
            return false;
        from = to + 1;
    }
}

// GoogleTest's own reading of a filter: patterns to run, then after '-' patterns to leave out.
bool Allowed(const std::string& filter, const std::string& name)
{
    const std::size_t dash = filter.find('-');
    std::string run = filter.substr(0, dash);
    // A filter such as "-A.*" has nothing before the dash and means every case but those of A.
    if (run.empty())
        run = "*";
    return AnyOf(run, name) && (dash == std::string::npos || !AnyOf(filter.substr(dash + 1), name));
}

}  // namespace

void OnlyTheFileNamed(const char* program)
{
    const std::string name = std::filesystem::path(program).filename().string();
    const std::string given = GTEST_FLAG_GET(filter);
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    bool known = false;
    std::string narrowed;
    std::set<std::string> seen;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        // A suite wholly taken stays one pattern, so the filter GoogleTest prints stays short.
        bool whole = true;
        std::string cases;
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string full = std::string(suite.name()) + "." + test.name();
            // Two files whose parameterised suites share a name get each other's
            // instantiations: every case of both would run twice.
            if (!seen.insert(full).second) {
                std::fprintf(stderr, "%s: the case %s is in the program twice; give the suites of %s a name of its own\n",
                             name.c_str(), full.c_str(), test.file());
                std::exit(1);
            }
            const bool mine = std::filesystem::path(test.file()).stem() == name;
            // Set before the old filter is asked, so a file whose cases are all filtered out runs
            // none of them, not the whole program.
            known = known || mine;
            if (mine && Allowed(given, full))
                cases += ":" + full;
            else
                whole = false;
        }
        narrowed += whole ? ":" + std::string(suite.name()) + ".*" : cases;
    }
    // Each entry was added with a colon in front, so the first character is dropped; "-*" leaves
    // out every case.
    if (known)
        GTEST_FLAG_SET(filter, narrowed.empty() ? "-*" : narrowed.substr(1));
}
