/*
 * Checks the text map and the field part of the state snapshot against a real field task. The
 * fixture only creates the task; the first TaskCall runs its init and builds the town, so each
 * test makes that call before it looks for terrain or sets the camera.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/mem.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "tests/support/task_pool.h"
#include "tools/headless/state.h"
#include "world/field.h"

namespace {

// The rows of a dump, past its two legend lines.
std::vector<std::string> MapRows(const std::string& dump) {
    // getline drops the newline and adds no empty line after a final one, so the number of rows is
    // exact.
    std::vector<std::string> rows;
    std::istringstream in(dump);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (n++ >= 2) rows.push_back(line);
    return rows;
}

class StateFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Gtsk* root = TestStartTaskPool();
        field = TaskCreate(root, root, FieldInit, TASK_FIELD);
    }
    Gtsk* field = nullptr;
};

TEST_F(StateFieldTest, MapDumpDrawsTheTownsWallsAndBasin) {
    // The task exists but its init has not run, and the dump must not take that for a field.
    EXPECT_EQ(StateMapDump(), "# no field\n");
    TaskCall(field); // builds the town
    const std::vector<std::string> rows = MapRows(StateMapDump());
    ASSERT_EQ(rows.size(), 384u);
    for (const std::string& row : rows) ASSERT_EQ(row.size(), 32u);
    EXPECT_EQ(rows[0], std::string(32, ' '));
    EXPECT_EQ(rows[176], std::string(32, '#'));
    EXPECT_EQ(rows[208], std::string(32, '#'));
    EXPECT_EQ(rows[189], "#+++++++++++++oooo+++++++++++++#");
}

TEST_F(StateFieldTest, MapDumpMarksWaterAndTrees) {
    TaskCall(field);
    // The seed is set right before generating, so the terrain does not depend on random numbers
    // drawn earlier.
    g_rand_seed = 17;
    FieldGenerate(FIELD_PLANE, 0);
    const std::string dump = StateMapDump();
    EXPECT_NE(dump.find('~'), std::string::npos);
    EXPECT_NE(dump.find('T'), std::string::npos);
    EXPECT_EQ(dump.find('?'), std::string::npos);
}

TEST_F(StateFieldTest, StateShowsTheCameraAndTheInputMode) {
    TaskCall(field);
    // Set after the first call, which runs the init, and before the second, so the snapshot shows
    // these values as they stand after a frame.
    g_field_x = 256;
    g_field_z = -512;
    TaskCall(field); // one frame of the top view
    const std::string state = StateSnapshot(1);
    EXPECT_NE(
        state.find(
            "\"field\":{\"g_field_mode\":0,\"g_field_x\":256,\"g_field_y\":0,\"g_field_z\":-512,"
            "\"g_input_mode\":3,\"state\":0}"),
        std::string::npos)
        << state;
}

} // namespace
