/*
 * Runs file searches over one small tree in a temporary folder and compares the whole set of names
 * found with the expected one. Each case builds the tree afresh, makes it the current folder and
 * drives a search from first to close through one helper. Comparing sets leaves the order of the
 * listing open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

std::set<std::string> Find(const char* pattern) {
    std::set<std::string> names;
    FileSearch* s = FileFindFirst(pattern);
    // The marker keeps a search that could not start apart from one that started and found
    // nothing, which gives an empty set.
    if (s == nullptr) return {"<none>"};
    while (const char* n = FileFindNext(s)) names.insert(n);
    FileFindClose(s);
    return names;
}

struct FindCase {
    const char* name;
    const char* pattern;
    std::set<std::string> found;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FileFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(FileFind, ListsTheMatchingFilesOfTheFolder) {
    TempDir dir;
    // Declared after dir, so it is destroyed before the folder is.
    ScopedChdir in(dir.Path());
    for (const char* f : {"Pages/btllog1.html", "Pages/BTLLOG2.HTML", "Pages/btllog.html",
                          "Pages/btllog3.htm", "Pages/xbtllog4.html", "Pages/cls00.html",
                          "Pages/cls_menu0.html", "Pages/a.b.c", "top.html"})
        dir.Write(f, "x");
    // A folder whose name fits the btllog patterns; its absence from their expected sets shows
    // that only files are listed.
    std::filesystem::create_directories(dir.Path() / "Pages" / "btllog9.html");
    EXPECT_EQ(Find(GetParam().pattern), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileFind,
    ::testing::Values(
        FindCase{"StarMatchesAnyRunWithoutRegardToCase",
                 "pages\\btllog*.html",
                 {"btllog1.html", "BTLLOG2.HTML", "btllog.html"}},
        FindCase{"SlashServesAsWell", "PAGES/cls*.html", {"cls00.html", "cls_menu0.html"}},
        FindCase{
            "QuestionMarkIsOneCharacter", "pages\\btllog?.html", {"btllog1.html", "BTLLOG2.HTML"}},
        FindCase{"StarsBacktrack", "pages\\*.*.*", {"a.b.c"}},
        FindCase{"NoFolderMeansTheCurrentOne", "*.html", {"top.html"}},
        FindCase{"NothingMatches", "pages\\*.png", {}},
        FindCase{"AMissingFolderIsNoSearch", "replay\\*.html", {"<none>"}},
        FindCase{"NoClimbingOut", "..\\*", {"<none>"}},
        FindCase{"NoAbsolutePath", "/etc/*", {"<none>"}}),
    [](const ::testing::TestParamInfo<FindCase>& i) { return std::string(i.param.name); });

} // namespace
