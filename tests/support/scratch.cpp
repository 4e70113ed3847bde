/*
 * Keeps one temporary folder in a static object that ScratchPath creates when first called and
 * whose destructor deletes it.
 */
#include "tests/support/scratch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace {

struct TScratch {
    std::string path;
    TScratch()
    {
        std::string pattern = ::testing::TempDir() + "pebblorama-test-XXXXXX";
        // mkdtemp writes the final name over the X's in pattern; if it fails, path stays empty and
        // nothing is removed.
        if (mkdtemp(pattern.data()))
            path = pattern + "/";
    }
    ~TScratch()
    {
        // With an error code a failed removal cannot throw out of the destructor.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

std::string ScratchPath(const std::string& name)
{
    static TScratch scratch;
    if (scratch.path.empty())
        ADD_FAILURE() << "no folder of its own could be made in " << ::testing::TempDir();
    return scratch.path + name;
}
