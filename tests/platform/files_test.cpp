// The file layer with game folders as damage leaves them: only regular files
// open, and nothing that is not one can make an open wait.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

struct BadEntry {
    const char* name;
    // Each maker returns void, as ASSERT_EQ needs in order to leave it early.
    std::function<void(const TempDir&)> make; // puts something that is no file at "DATA.BIN"
};

void PrintTo(const BadEntry& e, std::ostream* os) { *os << e.name; }

const BadEntry kBadEntries[] = {
    {"NamedPipe", [](const TempDir& d) { ASSERT_EQ(mkfifo(d.File("DATA.BIN").c_str(), 0644), 0); }},
    {"Folder", [](const TempDir& d) { ASSERT_EQ(mkdir(d.File("DATA.BIN").c_str(), 0755), 0); }},
    {"LinkToANamedPipe",
     [](const TempDir& d) {
         // The link's target is relative, so it is resolved from the folder that holds the link
         // and reaches the pipe made just before. Opening a pipe that has no other end can block,
         // through a link as well.
         ASSERT_EQ(mkfifo(d.File("pipe").c_str(), 0644), 0);
         ASSERT_EQ(symlink("pipe", d.File("DATA.BIN").c_str()), 0);
     }},
    {"LinkToADevice",
     [](const TempDir& d) { ASSERT_EQ(symlink("/dev/zero", d.File("DATA.BIN").c_str()), 0); }},
};

const FileOpenMode kModes[] = {FILE_OPEN_READ, FILE_OPEN_WRITE_EXISTING, FILE_OPEN_TRUNCATE,
                               FILE_OPEN_CREATE};

class NotAFile : public ::testing::TestWithParam<BadEntry> {
  protected:
    // An open that waited would hang the test: the alarm ends it instead.
    void SetUp() override { alarm(20); }
    // Cancels the pending alarm, whose signal would otherwise end the process during a later test.
    void TearDown() override { alarm(0); }
    TempDir dir;
    // Built from dir, so it must stay declared after it; it is also destroyed before dir.
    ScopedChdir in{dir.Path()};
};

TEST_P(NotAFile, IsRefusedInEveryModeWithoutWaiting) {
    GetParam().make(dir);
    for (FileOpenMode mode : kModes) {
        FileHandle* f = FileOpen("DATA.BIN", mode);
        // EXPECT lets the other modes run after a failure, and a handle opened by mistake is still
        // closed. When the test passes, FileClose is given null.
        EXPECT_EQ(f, nullptr) << "mode " << mode;
        FileClose(f);
        // Spelt otherwise, the name leads to the same entry.
        f = FileOpen("data.bin", mode);
        EXPECT_EQ(f, nullptr) << "mode " << mode;
        FileClose(f);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, NotAFile, ::testing::ValuesIn(kBadEntries),
                         [](const ::testing::TestParamInfo<BadEntry>& p) { return p.param.name; });

TEST(Files, ARegularFileOpensInEveryModeAndReadsBackWhatWasWritten) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("save/SAVE00.DAT", "abc");
    for (FileOpenMode mode : kModes) {
        // The file was written as save/SAVE00.DAT, so the backslash must count as a separator and
        // case must not matter in either part of the name.
        FileHandle* f = FileOpen("SAVE\\save00.dat", mode);
        ASSERT_NE(f, nullptr) << "mode " << mode;
        FileClose(f);
    }
    FileHandle* w = FileOpen("save/save00.dat", FILE_OPEN_CREATE);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FileWrite(w, "xyz", 3), 3u);
    FileClose(w);
    char got[4] = {};
    FileHandle* r = FileOpen("save/save00.dat", FILE_OPEN_READ);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(FileSize(r), 3);
    // Asks for one byte more than the file holds, so the short count is checked; the fourth byte
    // of got stays zero and ends the text.
    EXPECT_EQ(FileRead(r, got, 4), 3u);
    EXPECT_EQ(std::string(got), "xyz");
    FileClose(r);
}

TEST(Files, NamesThatLeaveTheFolderOrNameNothingAreRefused) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("sound/a.wav", "x");
    // sound/a.wav exists, so its other spellings are refused for their form, even where .. would
    // lead back inside.
    for (const char* name : {"/etc/passwd", "\\sound\\a.wav", "sound/../sound/a.wav", "..", ".",
                             "sound//a.wav", "sound/", "", "missing/a.wav"}) {
        EXPECT_EQ(FileOpen(name, FILE_OPEN_READ), nullptr) << name;
        EXPECT_EQ(FileOpen(name, FILE_OPEN_CREATE), nullptr) << name;
    }
    EXPECT_EQ(FileOpen(nullptr, FILE_OPEN_READ), nullptr);
}

} // namespace
