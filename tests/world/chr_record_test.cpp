/*
 * Pins down the byte layout of a Chr record and what clearing, creation and naming write into it.
 * The layout test sets one field at a time and checks the whole image. The clearing and creation
 * tests first fill the memory with a pattern, so a field left alone can be told from one set to 0.
 * The name tests work on the raw ten bytes: ChrSetName keeps the last one zero, while ChrGetName
 * must also cope with a field that has no terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "tests/world/chr_test_support.h"
#include "world/chr.h"

namespace {

// Where a field's bytes sit in the saved image of a record.
struct FieldAt {
    const char* field;
    size_t offset;
    int width;
    // A plain function pointer is enough because the setters in the table capture nothing. Narrow
    // fields cast the value down themselves.
    void (*set)(Chr*, int32_t);
};

// The last elements of arrays also fix where the arrays begin and end. efct_kind starts at 0x0dc
// and its 16 words end at 0x11c; efct_val[15] at 0x158 is the last word of the next 16.
// efct_time[15] ends at 0x19c, which is byte 412.
const FieldAt kFields[] = {
    {"f", 0x000, 4, [](Chr* c, int32_t v) { c->f = v; }},
    {"sou_id", 0x008, 4, [](Chr* c, int32_t v) { c->sou_id = v; }},
    {"team", 0x00c, 2, [](Chr* c, int32_t v) { c->team = static_cast<int16_t>(v); }},
    {"name[9]", 0x017, 1, [](Chr* c, int32_t v) { c->name[9] = static_cast<char>(v); }},
    {"cls", 0x018, 4, [](Chr* c, int32_t v) { c->cls = v; }},
    {"speed", 0x040, 4, [](Chr* c, int32_t v) { c->speed = v; }},
    {"sx", 0x044, 2, [](Chr* c, int32_t v) { c->sx = static_cast<int16_t>(v); }},
    {"sy", 0x046, 2, [](Chr* c, int32_t v) { c->sy = static_cast<int16_t>(v); }},
    {"skill[7]", 0x074, 4, [](Chr* c, int32_t v) { c->skill[7] = v; }},
    {"cool", 0x078, 4, [](Chr* c, int32_t v) { c->cool = v; }},
    {"z1", 0x0a4, 4, [](Chr* c, int32_t v) { c->z1 = v; }},
    {"dex", 0x0d4, 4, [](Chr* c, int32_t v) { c->dex = v; }},
    {"cost", 0x0d8, 4, [](Chr* c, int32_t v) { c->cost = v; }},
    {"efct_kind[0]", 0x0dc, 4, [](Chr* c, int32_t v) { c->efct_kind[0] = v; }},
    {"efct_val[15]", 0x158, 4, [](Chr* c, int32_t v) { c->efct_val[15] = v; }},
    {"efct_time[15]", 0x198, 4, [](Chr* c, int32_t v) { c->efct_time[15] = v; }},
};

TEST(ChrRecord, EveryFieldSitsAtItsSavedOffsetLittleEndian) {
    for (const FieldAt& fa : kFields) {
        SCOPED_TRACE(fa.field);
        Chr c{};
        // The mask keeps as many low bytes as the field has: width 2 leaves 0x2211. The shift is
        // done in 64 bits because width 4 shifts by 32, which is undefined for a 32-bit int.
        fa.set(&c, 0x44332211 & static_cast<int32_t>((1ull << (8 * fa.width)) - 1));
        unsigned char bytes[412];
        std::memcpy(bytes, &c, sizeof(bytes));
        for (size_t i = 0; i < sizeof(bytes); ++i) {
            const bool inside = i >= fa.offset && i < fa.offset + static_cast<size_t>(fa.width);
            // Low byte first, the field must read 0x11, 0x22, 0x33, 0x44, so its third byte is
            // 0x11 * 3. Each byte outside must stay 0, which exposes a wrong offset or an overlap.
            EXPECT_EQ(bytes[i], inside ? 0x11 * (i - fa.offset + 1) : 0) << "byte " << i;
        }
    }
}

TEST_F(ChrArrays, ClearKeepsTheFourWordsThatCreatorsSetThemselves) {
    Chr c[2];
    // A non-zero fill, so that words ChrClear skips keep 0x5a5a5a5a.
    std::memset(c, 0x5a, sizeof(c));
    ChrClear(c, 1);
    const int32_t kept = 0x5a5a5a5a;
    EXPECT_EQ(c[0].m0, kept);
    EXPECT_EQ(c[0].c0, kept);
    EXPECT_EQ(c[0].cool, kept);
    EXPECT_EQ(c[0].id1, kept);
    EXPECT_EQ(c[0].mp_c_la, 256);
    EXPECT_EQ(c[0].dmg_id, kChrNone);
    Chr expect{};
    expect.m0 = expect.c0 = expect.cool = expect.id1 = kept;
    expect.mp_c_la = 256;
    expect.dmg_id = kChrNone;
    // Comparing the whole record also covers fields not named above.
    EXPECT_EQ(std::memcmp(&c[0], &expect, sizeof(Chr)), 0) << "every other byte is 0";
    EXPECT_EQ(c[1].f, kept) << "only n records are cleared";
}

TEST_F(ChrArrays, ANewCharacterHasTheDefaultsAndKeepsItsCoolDown) {
    Chr c;
    std::memset(&c, 0x77, sizeof(c));
    ChrInitNew(&c, 1);
    // ChrClear leaves m0, id1 and cool alone. Creation then fills in m0 and id1, as checked below,
    // but cool keeps its old bytes, so a caller with fresh memory has to set it.
    EXPECT_EQ(c.cool, 0x77777777);
    EXPECT_EQ(c.f, 1);
    EXPECT_EQ(c.regist, 0);
    EXPECT_EQ(c.sou_id, kChrNone);
    EXPECT_EQ(c.team, TEAM_RECRUIT);
    EXPECT_EQ(ChrGetName(&c), "");
    EXPECT_EQ(c.name[9], 0);
    EXPECT_EQ(c.sex, 1);
    EXPECT_EQ(c.lv, 1);
    EXPECT_EQ(c.hp, 0x5000);
    EXPECT_EQ(c.max_hp, 0x5000);
    EXPECT_EQ(c.mp_c_la, 4096);
    EXPECT_EQ(c.speed, 1);
    EXPECT_EQ(c.sx, 24);
    EXPECT_EQ(c.sy, 32);
    EXPECT_EQ(c.id1, kChrNone);
    EXPECT_EQ(c.dmg_id, kChrNone);
    EXPECT_EQ(c.str, 0x5000);
    EXPECT_EQ(c.dex, 0x5000);
    EXPECT_EQ(c.m0, 0);
    EXPECT_EQ(c.efct_time[15], 0);
    EXPECT_EQ(c.ai_c, 0);
}

struct NameCase {
    const char* name;
    // Needs at least ten bytes, since the test copies ten whatever the length.
    std::string stored_before;
    const char* src;
    std::string expect_bytes; // all 10 bytes of the field
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ChrNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChrNames, StoreAtMostNineCharactersAndZeroTheRest) {
    const NameCase& nc = GetParam();
    Chr c{};
    std::memcpy(c.name, nc.stored_before.data(), sizeof(c.name));
    ChrSetName(&c, nc.src);
    // The explicit length compares past the first zero. "Syun" stored over "Abcdefghij" must leave
    // six zeros, not the old tail.
    EXPECT_EQ(std::string(c.name, sizeof(c.name)), nc.expect_bytes);
    EXPECT_EQ(ChrGetName(&c), std::string(nc.src).substr(0, 9));
}

// Expected values with zeros inside need the length argument; built from the literal alone, the
// string would end at its first zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChrNames,
    ::testing::Values(NameCase{"Short", std::string(10, '\0'), "Lamza",
                               std::string("Lamza\0\0\0\0\0", 10)},
                      NameCase{"ShorterOverALongerOne", "Abcdefghij", "Syun",
                               std::string("Syun\0\0\0\0\0\0", 10)},
                      NameCase{"NineFitExactly", std::string(10, '\0'), "Abcdefghi",
                               std::string("Abcdefghi\0", 10)},
                      NameCase{"LongerIsCut", std::string(10, '\0'), "Abcdefghijklmnop",
                               std::string("Abcdefghi\0", 10)},
                      NameCase{"Empty", "Abcdefghij", "", std::string(10, '\0')}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(ChrNameRead, AFullFieldWithNoTerminatorReadsTenBytesOnly) {
    Chr c{};
    std::memcpy(c.name, "Abcdefghij", 10);
    // cls follows the name directly, at 0x018 after 0x017, and 0x41 is the letter A, so a read
    // running past the field would return extra letters.
    c.cls = 0x41414141; // the bytes after the name must not be read as letters
    EXPECT_EQ(ChrGetName(&c), "Abcdefghij");
    c.name[3] = 0;
    EXPECT_EQ(ChrGetName(&c), "Abc");
}

TEST_F(ChrArrays, RandomNamesAreACapitalAndTwoToSevenLetters) {
    bool seen_length[8] = {};
    for (int i = 0; i < 400; ++i) {
        char buf[9];
        // The filler is no terminator, so strlen finds the end only if the function wrote one.
        std::memset(buf, 'x', sizeof(buf));
        ChrMakeRandomName(buf);
        const size_t n = std::strlen(buf);
        ASSERT_GE(n, 2u);
        // The length counts the capital. These two are ASSERTs because n indexes seen_length,
        // which has eight entries.
        ASSERT_LE(n, 7u) << buf;
        seen_length[n] = true;
        EXPECT_TRUE(buf[0] >= 'A' && buf[0] <= 'Z') << buf;
        for (size_t k = 1; k < n; ++k) EXPECT_TRUE(buf[k] >= 'a' && buf[k] <= 'z') << buf;
    }
    // The fixture seeds with 1, so the same 400 names come up in each run and this check does not
    // depend on luck.
    for (int n = 2; n <= 7; ++n) EXPECT_TRUE(seen_length[n]) << n;
}

} // namespace
