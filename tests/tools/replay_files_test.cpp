/*
 * Checks entries 40 to 223 of the generated data by their content. The first test reads four PNG
 * bars, a JPEG, a style sheet, a GIF and a help page at 40 to 47; the second decodes class
 * portraits from 48 on and icons from 160 on. Each test makes its own GeneratedData and stops at
 * once if the exit code is not 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/generated_data.h"

namespace {

// The cast makes bytes from 0x80 up compare above 126 even where char is signed. Newline and tab
// pass, a carriage return does not, and an empty string passes.
bool IsAscii(const std::string& s) {
    for (char ch : s) {
        if (static_cast<unsigned char>(ch) > 126 || (ch < 32 && ch != '\n' && ch != '\t'))
            return false;
    }
    return true;
}

TEST(ReplaySupportFiles, AreFilesOfTheirOwnKind) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    for (int k = 40; k <= 43; ++k) {
        const Picture bar = DecodePng(data.Entry(k));
        EXPECT_GT(bar.width, 0) << "bar " << k;
    }
    const std::string jpeg = data.Entry(44);
    ASSERT_GE(jpeg.size(), 4u);
    // 0xFFD8 opens a JPEG stream and 0xFFD9 closes it. The size check above keeps size() - 2 from
    // wrapping below zero.
    EXPECT_EQ(jpeg.substr(0, 2), "\xff\xd8");
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xff\xd9");
    EXPECT_TRUE(IsAscii(data.Entry(45)));
    EXPECT_NE(data.Entry(45).find("body"), std::string::npos);
    EXPECT_EQ(data.Entry(46).substr(0, 4), "GIF8");
    const std::string help = data.Entry(47);
    EXPECT_TRUE(IsAscii(help));
    EXPECT_NE(help.find("href=\"vd.css\""), std::string::npos);
    EXPECT_NE(help.find("HREF=\"top.html\""), std::string::npos);
}

TEST(ReplaySupportFiles, PortraitsAre48By64AndIconsSquare) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    for (int cls = 0; cls <= 103; ++cls) {
        if (cls > 37 && cls < 64) continue; // rows the pages never show
        // The highest class, 103, lands on entry 151, short of the icons at 160.
        const Picture p = DecodePng(data.Entry(48 + cls));
        EXPECT_EQ(p.width, 48) << "class " << cls;
        EXPECT_EQ(p.height, 64) << "class " << cls;
        int opaque = 0;
        // Starting at 3 and stepping by 4 visits just the alpha byte of each RGBA pixel.
        for (size_t i = 3; i < p.rgba.size(); i += 4) opaque += p.rgba[i] != 0 ? 1 : 0;
        EXPECT_GT(opaque, 200) << "class " << cls << " has an empty portrait";
    }
    for (int icon = 0; icon < 64; ++icon) {
        const Picture p = DecodePng(data.Entry(160 + icon));
        EXPECT_GT(p.width, 0) << "icon " << icon;
        EXPECT_EQ(p.width, p.height) << "icon " << icon;
    }
}

} // namespace
