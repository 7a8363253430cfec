// The file layer's calls for writing a file whole: whether a file exists,
// removing one, flushing one, and putting one file in another's place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test starts with two files and a folder of its own. The mixed case of Slot.DAT matters: the
// tests spell it otherwise, so a hit shows that case is ignored.
class FileLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("Save/Slot.DAT", "old");
        dir_.Write("Save/new.tmp", "new");
        std::filesystem::create_directories(dir_.Path() / "Save" / "folder");
    }
    TempDir dir_;
    // Must follow dir_, whose path it is built from; members are destroyed in reverse, so it also
    // goes first.
    ScopedChdir in_{dir_.Path()};
};

TEST_F(FileLayer, ExistsOnlyForRegularFilesOfTheGameFolder) {
    EXPECT_EQ(FileExists("save\\slot.dat"), 1);
    EXPECT_EQ(FileExists("SAVE/NEW.TMP"), 1);
    EXPECT_EQ(FileExists("save\\folder"), 0);
    EXPECT_EQ(FileExists("save\\none.dat"), 0);
    // The path would lead back to a file that exists, yet it is refused for its \"..\" part.
    EXPECT_EQ(FileExists("save\\..\\save\\slot.dat"), 0);
    EXPECT_EQ(FileExists(nullptr), 0);
}

TEST_F(FileLayer, RemovesOnlyRegularFiles) {
    EXPECT_EQ(FileRemove("save\\NEW.tmp"), 1);
    EXPECT_FALSE(dir_.Exists("Save/new.tmp"));
    EXPECT_EQ(FileRemove("save\\new.tmp"), 0) << "already gone";
    EXPECT_EQ(FileRemove("save\\folder"), 0);
    EXPECT_TRUE(dir_.Exists("Save/folder"));
}

TEST_F(FileLayer, FlushesAWrittenFile) {
    FileHandle* f = FileOpen("save\\new.tmp", FILE_OPEN_CREATE);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FileWrite(f, "abc", 3), 3u);
    EXPECT_EQ(FileSync(f), 1);
    FileClose(f);
    // SetUp wrote \"new\" here, so reading \"abc\" shows that the write reached the disk.
    EXPECT_EQ(dir_.Read("Save/new.tmp"), "abc");
}

TEST_F(FileLayer, ReplacesAFileWithAnotherKeepingItsNameAndPermissions) {
    // An unusual mode, unlikely to come from the defaults of a new file, so finding it afterwards
    // shows it was carried over from the replaced one.
    chmod((dir_.Path() / "Save" / "Slot.DAT").c_str(), 0604);
    ASSERT_EQ(FileReplace("save\\new.tmp", "SAVE\\slot.dat"), 1);
    EXPECT_EQ(dir_.Read("Save/Slot.DAT"), "new");
    EXPECT_FALSE(dir_.Exists("Save/new.tmp"));
    EXPECT_FALSE(dir_.Exists("Save/slot.dat")) << "the spelling on disk stays";
    struct stat st;
    ASSERT_EQ(stat((dir_.Path() / "Save" / "Slot.DAT").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0604u);
}

struct RefusedCase {
    const char* name;
    const char* from;
    const char* to;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from FileLayer.
class FileReplaceRefused : public FileLayer, public ::testing::WithParamInterface<RefusedCase> {};

// One body serves every refusal: both files keep their contents, the folder stays a folder and no
// target appears.
TEST_P(FileReplaceRefused, LeavesBothAsTheyWere) {
    EXPECT_EQ(FileReplace(GetParam().from, GetParam().to), 0);
    EXPECT_EQ(dir_.Read("Save/Slot.DAT"), "old");
    EXPECT_EQ(dir_.Read("Save/new.tmp"), "new");
    EXPECT_FALSE(dir_.Exists("Save/other.dat")) << "nothing is created";
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "Save" / "folder"));
}

// NoTarget shows that the target must already exist, so the call is no plain rename. The null
// names pass through the same body as the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileReplaceRefused,
    ::testing::Values(RefusedCase{"NoTarget", "save\\new.tmp", "save\\other.dat"},
                      RefusedCase{"NoSource", "save\\gone.tmp", "save\\slot.dat"},
                      RefusedCase{"TargetIsAFolder", "save\\new.tmp", "save\\folder"},
                      RefusedCase{"SourceIsAFolder", "save\\folder", "save\\slot.dat"},
                      RefusedCase{"TargetOutsideTheGameFolder", "save\\new.tmp", "..\\slot.dat"},
                      RefusedCase{"NoNames", nullptr, nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
