// Test entry: an offscreen application object, then the test cases, each in a world put back
// as it was, so that a binary passes run whole, shuffled or repeated as well as one case at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/forms.h"
#include "tests/support/fixture.h"
#include "tests/support/one_file.h"

namespace {
class Reset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetWorld(); }
    // The windows go while Qt is still there, not among the static destructors.
    void OnTestProgramEnd(const ::testing::UnitTest&) override { ResetWorld(); }
};
}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a runtime folder, which root has none of outside a login session: a private
    // one for this process.
    char runtime[] = "/tmp/pebblorama-runtime-XXXXXX";
    const bool own = !std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime);
    if (own)
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    ::testing::InitGoogleTest(&argc, argv);
    OnlyTheFileNamed(argv[0]);
    Application->Initialize(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Reset);
    const int result = RUN_ALL_TESTS();
    if (own) {
        std::error_code ec;
        std::filesystem::remove_all(runtime, ec);
    }
    return result;
}
