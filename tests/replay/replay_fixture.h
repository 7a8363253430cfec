// A game folder for the replay writers: a fresh current directory with a
// "replay" folder, the generated "DATA.BIN", the arena and the archive set
// up, and the log, the characters and the calendar cleared. Pages are read
// back decoded (code page 932 to UTF-8, CR LF to LF).
#pragma once
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "engine/arc.h"
#include "engine/mem.h"
#include "replay/btl_log.h"
#include "tests/support/temp_dir.h"
#include "world/chr.h"
#include "world/time.h"

namespace replay_test {

// Names a case of a table in test names and failure messages.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The page's bytes as UTF-8 with LF line ends; empty plus a failure when the
// page is not code page 932 or has a line end that is not CR LF.
inline std::string Decode(const std::string& raw) {
    std::string lf;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) {
            ADD_FAILURE() << "a line end without CR at byte " << i;
            return {};
        }
        lf += raw[i];
    }
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out(lf.size() * 2 + 1, '\0');
    char* in = lf.data();
    size_t in_left = lf.size();
    char* o = out.data();
    size_t out_left = out.size();
    const size_t r = iconv(cd, &in, &in_left, &o, &out_left);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) {
        ADD_FAILURE() << "not code page 932 at byte " << (lf.size() - in_left);
        return {};
    }
    out.resize(out.size() - out_left);
    return out;
}

// Compares a decoded page with tests/replay/expected/<expected>. With
// VELDRUNE_UPDATE_GOLDEN=1 in the environment the expected file is rewritten;
// on a difference the page is kept as <expected>-actual next to it.
inline void ExpectPage(const std::string& decoded, const std::string& expected) {
    const std::filesystem::path dir =
        std::filesystem::path(VELDRUNE_SOURCE_DIR) / "tests" / "replay" / "expected";
    const std::filesystem::path file = dir / expected;
    if (const char* u = std::getenv("VELDRUNE_UPDATE_GOLDEN"); u != nullptr && u[0] == '1') {
        std::ofstream(file, std::ios::binary) << decoded;
        return;
    }
    std::ifstream f(file, std::ios::binary);
    ASSERT_TRUE(f) << "no expected file " << file;
    const std::string want{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::filesystem::path actual = dir / (expected + "-actual");
    if (decoded == want) {
        std::filesystem::remove(actual);
        return;
    }
    std::ofstream(actual, std::ios::binary) << decoded;
    ADD_FAILURE() << expected << " differs; the page is in " << actual;
}

class ReplayFolder : public ::testing::Test {
  protected:
    ReplayFolder() : in_(dir_.Path()) {
        static uint8_t* arena = new (std::align_val_t{128}) uint8_t[kMemBufferSize];
        MemInit(arena);
        std::filesystem::create_directory(dir_.Path() / "replay");
        std::filesystem::copy_file(std::filesystem::path(VELDRUNE_RUN_DIR) / "DATA.BIN",
                                   dir_.Path() / "DATA.BIN");
        ArcInit();
        BtlLogReset();
        ChrClear(chr_sou, kChrSouCount);
        ChrClear(chr_game, kChrGameCount);
        SetClock(1, 1, 1, 8, 0);
    }

    static void SetClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
        g_year = year;
        g_month = month;
        g_day = day;
        g_time = hour;
        g_minute = minute;
    }

    std::string Raw(const std::string& name) const { return dir_.Read("replay/" + name); }
    std::string Page(const std::string& name) const { return Decode(Raw(name)); }
    bool Has(const std::string& name) const { return dir_.Exists("replay/" + name); }
    void Put(const std::string& name, const std::string& bytes = "x") const {
        dir_.Write("replay/" + name, bytes);
    }

    TempDir dir_;
    ScopedChdir in_;
};

} // namespace replay_test
