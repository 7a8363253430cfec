/*
 * Checks that the log writes only to a file already present in the working directory, and that
 * opening it replaces old contents with a line holding one space.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(Log, WithoutAFileNothingIsCreated) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    LogOpen();
    LogPrint("line\n");
    EXPECT_FALSE(dir.Exists("db.log"));
}

TEST(Log, AnExistingFileIsEmptiedToABlankLineAndAppendedTo) {
    TempDir dir;
    dir.Write("DB.LOG", "old contents of an earlier run\n");
    ScopedChdir in(dir.Path());
    LogOpen();
    LogPrint("first\n");
    LogPrintf("%s ver%d\n", "second", 7);
    EXPECT_EQ(dir.Read("DB.LOG"), " \nfirst\nsecond ver7\n");
}

} // namespace
