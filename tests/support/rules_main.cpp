// Test entry for the rules: no application object and no window; each case runs in a world put
// back as it was, so that a binary passes run whole, shuffled or repeated.
#include <gtest/gtest.h>

#include "tests/support/one_file.h"
#include "tests/support/rules_fixture.h"

namespace {
class Reset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetRules(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { ResetRules(); }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    OnlyTheFileNamed(argv[0]);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Reset);
    return RUN_ALL_TESTS();
}
