// The layer check on small source trees: an include that points up a layer,
// or into tools/ or tests/, fails the check; includes that point down pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// exit_code is -1 when the shell could not be started or did not exit normally.
struct CheckResult {
    int exit_code;
    std::string output;
};

// The quotes keep a root with spaces as one argument. popen passes on only standard output, so
// 2>&1 brings error messages into the result as well.
CheckResult RunLayerCheck(const std::string& root) {
    const std::string cmd =
        std::string("bash ") + VELDRUNE_SOURCE_DIR + "/tools/layer_check.sh '" + root + "' 2>&1";
    CheckResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) r.output += buf;
    // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256, so
    // it has to be unpacked.
    const int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct LayerCase {
    const char* name;
    // In a case that must fail, the offending file comes first, because the test looks for that
    // path in the output.
    std::vector<std::pair<std::string, std::string>> files; // path, contents
    bool passes;
};

// Each failing tree breaks a single rule, so a failure points at that rule. One case puts spaces
// between # and include, which the check must still recognise, and the last names a header only in
// a comment, which it must ignore.
const LayerCase kLayerCases[] = {
    {"DownwardIncludesPass",
     {{"engine/a.cpp", "#include \"engine/a.h\"\n#include \"platform/gfx.h\"\n"},
      {"world/b.h", "#include \"engine/a.h\"\n"},
      {"battle/c.cpp", "#include \"replay/d.h\"\n#include \"world/b.h\"\n"},
      {"debug/e.cpp", "#include \"game/f.h\"\n"}},
     true},
    {"EngineIncludingGameFails", {{"engine/a.cpp", "#include \"game/game_ctrl.h\"\n"}}, false},
    {"WorldIncludingBattleFails", {{"world/b.h", "#include \"battle/skl.h\"\n"}}, false},
    {"ReplayIncludingBattleFails", {{"replay/r.cpp", "#include \"battle/c.h\"\n"}}, false},
    {"GameIncludingDebugFails", {{"game/g.cpp", "#  include \"debug/menu.h\"\n"}}, false},
    {"PlatformIncludingTestsFails",
     {{"platform/p.cpp", "#include \"tests/support/x.h\"\n"}},
     false},
    {"DebugIncludingAFuzzTargetFails",
     {{"debug/d.cpp", "#include \"fuzz/fuzz_folder.h\"\n"}},
     false},
    {"CommentedNameIsNoInclude", {{"engine/a.cpp", "// see game/title_ctrl.h\n"}}, true},
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerCheckTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerCheckTest, PassesOnlyDownwardIncludes) {
    const LayerCase& lc = GetParam();
    TempDir tree;
    for (const auto& [path, text] : lc.files) tree.Write(path, text);
    const CheckResult r = RunLayerCheck(tree.Path().string());
    // A rejected tree must give exactly 1. Any other code, such as bash's 127 for a script it
    // cannot find, does not count as a rejection.
    EXPECT_EQ(r.exit_code, lc.passes ? 0 : 1) << r.output;
    // A failure names the offending file.
    if (!lc.passes) {
        EXPECT_NE(r.output.find(lc.files.front().first), std::string::npos) << r.output;
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Trees, LayerCheckTest, ::testing::ValuesIn(kLayerCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LayerCheckSourceTest, TheGameItselfPasses) {
    // Runs on the real source tree, so an upward include added anywhere the script looks fails
    // here, with the script's output as the message.
    const CheckResult r = RunLayerCheck(VELDRUNE_SOURCE_DIR);
    EXPECT_EQ(r.exit_code, 0) << r.output;
}

} // namespace
