/*
 * Writes the whole replay site, or its base part, and checks the folder as a whole. The tests look
 * at whether references lead to existing files, whether copies equal their archive entries and
 * exactly which files appear. The last two take the folder away or block some of its names, then
 * count memory blocks and open descriptors before and after, so that a failed write is shown to
 * leave nothing behind.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/mem.h"
#include "replay/rpl_write.h"
#include "tests/replay/replay_fixture.h"

namespace {

using replay_test::ReplayFolder;

std::set<std::string> FolderFiles(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

int OpenDescriptors() {
    int n = 0;
    // The iterator holds a descriptor of its own while it counts. That adds the same to the count
    // before and the count after, so comparing the two still works.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// A battle with enemies of two classes, so its pages and portraits join the site.
void SomeBattle() {
    chr_sou[0].f = 1;
    chr_sou[0].cls = 16;
    ChrSetName(&chr_sou[0], "Ann");
    BtlLogStart(1, 2);
    BtlLogParty(0, 4096 * 20, 4096 * 8, 4096 * 5, 4096 * 5, 4096 * 5, 4096 * 5);
    BtlLogEnemy(64, 3, 4096 * 12, 0, 4096 * 4, 4096, 4096 * 3, 4096 * 2);
    BtlLogEnemy(90, 3, 4096 * 12, 0, 4096 * 4, 4096, 4096 * 3, 4096 * 2);
    // The dispatch names a unit of chr_game, so the member has to be copied there first.
    chr_game[0] = chr_sou[0];
    BtlLogDispatch(0);
    BtlLogClassWiped(64);
    BtlLogDown(90);
}

TEST_F(ReplayFolder, FramePagesAreWrittenAsExpected) {
    RplWriteIndex();
    RplWriteTitle();
    RplWriteTop();
    for (const char* name : {"index.html", "title.html", "top.html"})
        replay_test::ExpectPage(Page(name), name);
    // Shift_JIS bytes of "について", CR LF after the line.
    EXPECT_NE(Raw("top.html").find("Replay Html \x82\xc9\x82\xc2\x82\xa2\x82\xc4</A><BR><BR>\r\n"),
              std::string::npos);
    EXPECT_EQ(Page("top.html").find("banner.gif"), std::string::npos) << "no home page is set";
}

// Every src= and href= of every page and style sheet names a file of the
// folder, spelt exactly as on disk, as a browser asks for it.
TEST_F(ReplayFolder, EveryReferenceOfTheWholeSiteResolves) {
    // The battle is logged before anything is written, since RplWriteBattle has only the log to
    // work from.
    SomeBattle();
    RplWriteAll();
    RplWriteBattle();
    const std::set<std::string> files = FolderFiles(dir_.Path() / "replay");
    // Group 1 takes a quoted target, group 2 an unquoted one that ends at a blank or at the
    // closing bracket. Case is ignored for the attribute name only; the target is then looked up
    // exactly.
    static const std::regex ref("(?:src|href)\\s*=\\s*(?:\"([^\"]*)\"|([^\\s>]+))",
                                std::regex::icase);
    int pages = 0, refs = 0;
    for (const std::string& name : files) {
        if (!name.ends_with(".html") && !name.ends_with(".css")) continue;
        ++pages;
        // The help page and the style sheet are copies, kept as the archive holds them.
        const bool copy = name == "help.html" || name == "vd.css";
        const std::string text = copy ? Raw(name) : Page(name);
        for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
            const std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            ++refs;
            EXPECT_EQ(files.count(target), 1u) << name << " names the missing " << target;
        }
    }
    // The 78 classes are the four menu sets together: 16 + 16 + 6 + 40.
    EXPECT_EQ(pages, 4 + 2 + 78 + 4 + 2 + 1)
        << "frame pages, help and style, classes, class menus, summaries, battle";
    // Guards the loop above, which would pass without checking anything if the expression stopped
    // matching.
    EXPECT_GT(refs, 1000);
    for (const char* name : {"banner.gif", "skl00.png", "skl3f.png", "c67.png", "cls67.html"})
        EXPECT_EQ(files.count(name), 1u) << name;
}

TEST_F(ReplayFolder, CopiesAreTheArchiveEntriesByteForByte) {
    RplWriteAll();
    const std::string archive = dir_.Read("DATA.BIN");
    // Reads the table as the archive stores it: after 16 bytes of head, entry k has its offset at
    // 16 + 8 * k and its size 4 bytes later.
    const auto entry = [&](int k) {
        uint32_t ofs = 0, size = 0;
        std::memcpy(&ofs, archive.data() + 16 + 8 * k, 4);
        std::memcpy(&size, archive.data() + 20 + 8 * k, 4);
        return archive.substr(ofs, size);
    };
    // Portrait names are hexadecimal: c25 is class 37, and 48 + 37 = 85.
    const std::pair<const char*, int> copies[] = {
        {"bfill_r.png", 40}, {"bfill_g.png", 41}, {"bfill_b.png", 42}, {"bfill_y.png", 43},
        {"title.jpg", 44},   {"vd.css", 45},      {"banner.gif", 46},  {"help.html", 47},
        {"c00.png", 48},     {"c25.png", 85},     {"c67.png", 151},    {"skl00.png", 160},
        {"skl3f.png", 223}};
    for (const auto& [name, k] : copies) {
        // Two empty strings would be equal, so the entry must hold something for the comparison to
        // mean anything.
        EXPECT_FALSE(entry(k).empty()) << name;
        EXPECT_EQ(Raw(name), entry(k)) << name;
    }
}

TEST_F(ReplayFolder, BaseWritesTheFramePagesSupportFilesAndFirstClasses) {
    RplWriteBase();
    // Compared as a whole set, so an extra file fails too. The class pages are those of 0, 1, 16
    // and 17, written as 00, 01, 10 and 11.
    const std::set<std::string> want = {
        "index.html",     "title.html",     "top.html",       "menu.html",     "bfill_r.png",
        "bfill_g.png",    "bfill_b.png",    "bfill_y.png",    "vd.css",        "title.jpg",
        "banner.gif",     "help.html",      "cls00.html",     "c00.png",       "cls01.html",
        "c01.png",        "cls10.html",     "c10.png",        "cls11.html",    "c11.png",
        "cls_menu0.html", "cls_menu1.html", "cls_menu2.html", "cls_menu3.html"};
    EXPECT_EQ(FolderFiles(dir_.Path() / "replay"), want);
    RplWriteClass(6);
    EXPECT_TRUE(Has("cls06.html") && Has("c06.png"));
    // 0x22 is class 34, one of the summons 32 to 37.
    EXPECT_FALSE(Has("cls22.html")) << "the summons are the class-change window's to ask for";
}

TEST_F(ReplayFolder, AMissingFolderIsNeverCreatedAndNothingIsLeftOpen) {
    std::filesystem::remove(dir_.Path() / "replay");
    SomeBattle();
    // Counted after the battle is logged, so that only the writing lies between the two counts.
    const int used = MemCountUsed();
    const int fds = OpenDescriptors();
    RplWriteAll();
    RplWriteBattle();
    RplWriteBase();
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "replay"));
    // Looks at the parent folder as well, where files might land if the replay folder were dropped
    // from the path.
    EXPECT_EQ(FolderFiles(dir_.Path()), (std::set<std::string>{"DATA.BIN"}));
    EXPECT_EQ(MemCountUsed(), used) << "every copy block is given back";
    EXPECT_EQ(OpenDescriptors(), fds) << "every stream is closed";
}

TEST_F(ReplayFolder, AFileThatCannotBeWrittenIsSkippedAndTheNextIsTried) {
    // The old folder has to go first, or two names differing only in case would both match.
    std::filesystem::remove(dir_.Path() / "replay");
    // A directory cannot be opened for writing as a file, so index.html and vd.css fail whatever
    // rights the test runs with.
    std::filesystem::create_directories(dir_.Path() / "RePlay" / "index.html");
    std::filesystem::create_directories(dir_.Path() / "RePlay" / "vd.css");
    const int fds = OpenDescriptors();
    RplWriteBase();
    EXPECT_EQ(OpenDescriptors(), fds);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "RePlay" / "index.html"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path() / "RePlay" / "title.html"))
        << "the folder is found without regard to case";
    // A page and a copy were blocked, so a later page and a later copy are checked, and then a
    // class menu.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path() / "RePlay" / "title.jpg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path() / "RePlay" / "cls_menu3.html"));
}

} // namespace
