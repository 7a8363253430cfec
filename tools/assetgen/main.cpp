// assetgen: writes the game's data, "DATA.BIN" and the "sound" folder, into a
// folder, from code and fixed seeds alone: the same bytes on every run.
//   assetgen OUT_DIR [--review REVIEW_DIR]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/assetgen/archive_writer.h"
#include "tools/assetgen/messages.h"
#include "tools/assetgen/png_file.h"
#include "tools/assetgen/portraits.h"
#include "tools/assetgen/replay_files.h"
#include "tools/assetgen/review_sheet.h"
#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/texture_pages.h"
#include "tools/assetgen/tunes.h"
#include "tools/assetgen/wav.h"

namespace {

// Replaces any existing file. If the stream cannot be opened its fail bit is set, write does
// nothing, and the test at the end returns false.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

// Returns 2 for wrong arguments, 1 when the folder, the archive or a sound file cannot be written,
// and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--review") == 0)) {
        std::fprintf(stderr, "usage: assetgen OUT_DIR [--review REVIEW_DIR]\n");
        return 2;
    }
    const std::filesystem::path out_dir = argv[1];
    std::error_code error;
    // Makes out_dir itself as well when it is missing. Folders that already exist are no error, so
    // a run can repeat over an earlier one.
    std::filesystem::create_directories(out_dir / "sound", error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot make the folder %s: %s\n",
                     (out_dir / "sound").c_str(), error.message().c_str());
        return 1;
    }

    // Made once and before the rest, because the replays, portraits, skill icons and review sheet
    // below all take these finished pages as input.
    const std::vector<Image> pages = MakeTexturePages();
    ArchiveWriter archive;
    archive.Set(0, MakeMessageTable());
    for (int p = 0; p < kTexturePages; ++p)
        archive.Set(kFirstPageEntry + p, EncodePng(pages[static_cast<size_t>(p)]));
    for (int k = 0; k < kReplayFiles; ++k)
        archive.Set(kFirstReplayEntry + k, MakeReplayFile(k, pages));
    // The entry number is the base plus the class number, so a class without a portrait leaves its
    // entry unset and the later ones do not move up.
    for (int cls = 0; cls < 128; ++cls) {
        if (HasPortrait(cls))
            archive.Set(kFirstPortraitEntry + cls, EncodePng(ClassPortrait(pages, cls)));
    }
    for (int i = 0; i < kSkillIcons; ++i)
        archive.Set(kFirstSkillIconEntry + i, EncodePng(SkillIconFile(pages, i)));

    // A failure here ends the run before any sound is written.
    if (!WriteFile(out_dir / "DATA.BIN", archive.Bytes())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", (out_dir / "DATA.BIN").c_str());
        return 1;
    }
    // The &= below does not short-circuit: after one failed file the rest are still written, and
    // the failure is reported once at the end.
    bool ok = true;
    for (const Tune& t : MakeTunes())
        ok &= WriteFile(out_dir / "sound" / t.file, EncodeMidi(t.song));
    for (const SoundEffect& e : MakeSoundEffects())
        ok &= WriteFile(out_dir / "sound" / e.file, EncodeWav(e.samples));
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write the sound folder in %s\n", out_dir.c_str());
        return 1;
    }
    if (argc == 4) WriteReviewSheet(argv[3], pages);
    return 0;
}
