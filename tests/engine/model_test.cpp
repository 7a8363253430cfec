// The lit part model, on a model block made here: two cubes, the second
// turned half round under the first, and one bridge between them.
#include "engine/model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/projection.h"
#include "engine/texture.h"
#include "tests/support/gfx_device.h"
#include "tests/support/gfx_trace.h"

namespace {

constexpr uint32_t kBack = 0xff4054a0u;
constexpr int kPage = 4;
constexpr int kCubeVertices = 8;

// Corner i of a cube of edge 256: x, y, z negative or positive by bits 0-2.
MdlVec4 CubeVertex(int i) {
    return {i & 1 ? 128 : -128, i & 2 ? 128 : -128, i & 4 ? 128 : -128, 0};
}

// Faces (a, b, c, d) run a top-left, b top-right, c bottom-right, d
// bottom-left as seen from outside; corner k's texture coordinates are
// (face + k / 10, k / 20).
constexpr int16_t kCubeFaces[6][4] = {{0, 1, 3, 2}, {5, 4, 6, 7}, {4, 0, 2, 6},
                                      {1, 5, 7, 3}, {4, 5, 1, 0}, {2, 3, 7, 6}};

MdlFace Face(int f, const int16_t (&idx)[4]) {
    MdlFace face{idx[0], idx[1], idx[2], idx[3], {}};
    for (int k = 0; k < 4; ++k) {
        face.uv[k][0] = static_cast<float>(f) + static_cast<float>(k) / 10.0f;
        face.uv[k][1] = static_cast<float>(k) / 20.0f;
    }
    return face;
}

struct BridgeList {
    MdlBridgeList head;
    MdlBridge entry[1];
};

// The block: header, two part records, then each part's vertices and faces.
// The second part has a seventh face naming a vertex it does not have.
struct TestModel {
    std::vector<int32_t> words;
    std::vector<MdlVec4> normals;
    BridgeList bridges{{1, {}}, {{0, 1, 3, 1, 2, 0, 40, 0}}};
    Coord coords[2]{};

    TestModel() {
        std::vector<uint8_t> bytes(16 + 2 * sizeof(MdlPart));
        auto put = [&bytes](size_t at, const void* p, size_t n) {
            if (bytes.size() < at + n) bytes.resize(at + n);
            std::memcpy(bytes.data() + at, p, n);
        };
        const int32_t parts = 2;
        put(0, &parts, 4);
        for (int part = 0; part < 2; ++part) {
            const int faces = part == 0 ? 6 : 7;
            MdlPart rec{kCubeVertices, faces, static_cast<int32_t>(bytes.size()), 0};
            rec.face_offset =
                rec.vertex_offset + kCubeVertices * static_cast<int32_t>(sizeof(MdlVec4));
            for (int i = 0; i < kCubeVertices; ++i) {
                const MdlVec4 v = CubeVertex(i);
                put(static_cast<size_t>(rec.vertex_offset) + 16 * static_cast<size_t>(i), &v, 16);
            }
            for (int f = 0; f < faces; ++f) {
                const int16_t broken[4] = {0, 1, 9, 2};
                const MdlFace face = Face(f, f < 6 ? kCubeFaces[f] : broken);
                put(static_cast<size_t>(rec.face_offset) + 40 * static_cast<size_t>(f), &face, 40);
            }
            put(16 + sizeof(MdlPart) * static_cast<size_t>(part), &rec, sizeof(rec));
        }
        words.resize((bytes.size() + 3) / 4);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        // Along the light, at a right angle to it, away from it; the second
        // part's first normal points away until the half turn brings it round.
        normals.assign(2 * kCubeVertices, MdlVec4{0, 0, -4096, 0});
        normals[0] = {2364, 2364, 2364, 0};
        normals[1] = {2896, -2896, 0, 0};
        normals[2] = {-2364, -2364, -2364, 0};
        normals[kCubeVertices] = {-2364, 2364, -2364, 0};
        coords[0].tz = 4096;
        coords[1].parent = &coords[0];
        coords[1].tx = 600;
        coords[1].ry = 2048;
    }

    PrimModel Prim(bool with_bridges) {
        PrimModel m{};
        m.head.tag = static_cast<uint32_t>(kPage) << 8 | 1;
        m.coords = coords;
        m.model = words.data();
        m.bridges = with_bridges ? &bridges.head : nullptr;
        m.normals = normals.data();
        return m;
    }
};

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(InitGraphics(), 1);
        g_tex[kPage] = MakeTexture(g_device, [](int, int) { return 0xffffffffu; });
    }
    void TearDown() override { ReleaseGraphics(); }

    const uint32_t* Draw(PrimModel& m) {
        OtReset(&g_ot, kOtSize);
        OtAdd(&g_ot, PRIM_MODEL, &m.head, 3);
        GfxClear(g_device, kBack, 1.0f);
        GfxBeginScene(g_device);
        OtDraw(&g_ot);
        GfxEndScene(g_device);
        return GfxTarget(g_device);
    }
    std::vector<std::string> Trace(PrimModel& m) {
        return TraceLines([&] { Draw(m); });
    }
    static uint32_t Grey(uint32_t g) { return 0xff000000u | g * 0x010101u; }

    TestModel model_;
};

TEST_F(ModelTest, VerticesShadeFrom24AwayFromTheLightTo255FacingIt) {
    PrimModel m = model_.Prim(true);
    Draw(m);
    EXPECT_EQ(g_lit_col[0], Grey(255));
    EXPECT_EQ(g_lit_col[1], Grey(151));
    EXPECT_EQ(g_lit_col[2], Grey(24));
    // The normal is turned with its part, but never moved by a translation.
    EXPECT_EQ(g_lit_col[kCubeVertices], Grey(255));
}

// Integer projection as the terrain's, but rhw is the view depth / 65536.
TEST_F(ModelTest, VerticesProjectInIntegersWithTheViewDepthAsRhw) {
    PrimModel m = model_.Prim(false);
    Draw(m);
    // Vertex 0 at (-128, -128, -128) turns to (-127, -127, -127): view depth
    // 3969 and -127 * 512 / 3969 = -16.
    EXPECT_EQ(g_proj_vtx[0].x, 304.0f);
    EXPECT_EQ(g_proj_vtx[0].y, 224.0f);
    EXPECT_EQ(g_proj_vtx[0].z, (3969.0f + 32768.0f) / 65536.0f);
    EXPECT_EQ(g_proj_vtx[0].rhw, 3969.0f / 65536.0f);
}

// One call per part and one for the bridges, with linear filtering for the
// model only; a face naming a vertex its part does not have is left out.
TEST_F(ModelTest, EachPartIsOneCallAndTheBridgesOneMore) {
    for (const bool with_bridges : {true, false}) {
        PrimModel m = model_.Prim(with_bridges);
        const std::vector<std::string> lines = Trace(m);
        std::vector<std::string> want = {"Draw TRIANGLELIST 12 36", "Draw TRIANGLELIST 12 36"};
        if (with_bridges) want.push_back("Draw TRIANGLELIST 2 6");
        EXPECT_EQ(LinesOf(lines, {"Draw"}), want) << with_bridges;
        EXPECT_EQ(LinesOf(lines, {"StageState MAGFILTER", "StageState MINFILTER"}),
                  (std::vector<std::string>{"StageState MAGFILTER 2", "StageState MINFILTER 2",
                                            "StageState MAGFILTER 1", "StageState MINFILTER 1"}));
    }
}

TEST_F(ModelTest, AFaceIsTheTrianglesABDAndDBC) {
    PrimModel m = model_.Prim(false);
    const std::vector<TracedVertex> v = DrawVertices(Trace(m), 0);
    ASSERT_EQ(v.size(), 36u);
    // Face 0 is (0, 1, 3, 2): corners a, b, d, d, b, c.
    const int corner[6] = {0, 1, 3, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        const int16_t vertex = kCubeFaces[0][corner[i]];
        EXPECT_EQ(v[i].x, g_proj_vtx[vertex].x) << i;
        EXPECT_EQ(v[i].y, g_proj_vtx[vertex].y) << i;
        EXPECT_EQ(v[i].diffuse, g_lit_col[vertex]) << i;
        EXPECT_EQ(v[i].u, static_cast<float>(corner[i]) / 10.0f) << i;
        EXPECT_EQ(v[i].v, static_cast<float>(corner[i]) / 20.0f) << i;
    }
}

// The bridge (part 0: 1, 3; part 1: b1 2, b0 0) joins the edges with the
// triangles (a0, a1, b0) and (b0, a1, b1) over the texels at (40, 2).
TEST_F(ModelTest, ABridgeStretchesAPatchFromOnePartToTheOther) {
    PrimModel m = model_.Prim(true);
    const std::vector<TracedVertex> v = DrawVertices(Trace(m), 2);
    ASSERT_EQ(v.size(), 6u);
    const int vertex[6] = {1, 3, kCubeVertices + 0, kCubeVertices + 0, 3, kCubeVertices + 2};
    const float u[6] = {40, 44, 40, 40, 44, 44}, t[6] = {2, 2, 6, 6, 2, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, g_proj_vtx[vertex[i]].x) << i;
        EXPECT_EQ(v[i].diffuse, g_lit_col[vertex[i]]) << i;
        EXPECT_EQ(v[i].u, u[i] / 256.0f) << i;
        EXPECT_EQ(v[i].v, t[i] / 256.0f) << i;
    }
}

TEST_F(ModelTest, APartBehindTheCameraDrawsNothingAndNeitherDoBridgesToIt) {
    model_.coords[1].tz = -8192;
    PrimModel m = model_.Prim(true);
    EXPECT_EQ(LinesOf(Trace(m), {"Draw"}), std::vector<std::string>{"Draw TRIANGLELIST 12 36"});
}

// The cube's near face, shaded brightest at its top-left corner (255) and
// darkest at its bottom-right one (78).
TEST_F(ModelTest, TheNearFaceIsDrawnInItsShades) {
    PrimModel m = model_.Prim(false);
    const uint32_t* img = Draw(m);
    const uint32_t top_left = img[228 * 640 + 308], bottom_right = img[252 * 640 + 332];
    EXPECT_NE(img[240 * 640 + 320], kBack);
    EXPECT_GT(top_left & 0xff, 200u);
    EXPECT_LT(bottom_right & 0xff, 110u);
}

TEST(ModelBlock, AccessorsReadThePartRecords) {
    const TestModel t;
    const int32_t* m = t.words.data();
    const auto* base = reinterpret_cast<const uint8_t*>(m);
    EXPECT_EQ(MdlPartCount(m), 2);
    EXPECT_EQ(MdlPartVertexCount(m, 1), 8);
    EXPECT_EQ(MdlPartFaceCount(m, 1), 7);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(MdlPartVertices(m, 0)), base + 48);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(MdlPartFaces(m, 0)), base + 48 + 128);
    EXPECT_EQ(MdlPartVertices(m, 1)[3].x, 128);
    EXPECT_EQ(MdlPartFaces(m, 1)[6].c, 9);
    EXPECT_EQ(MdlVertexTotal(m), 16);
    EXPECT_EQ(MdlFaceTotal(m), 13);
}

TEST(ModelBlock, OffsetTablesTakeTheirOffsetsDownToWholeWords) {
    int32_t p[32] = {};
    p[4] = 22; // byte 20, word 5
    p[5] = 13; // from byte 16: 12
    p[6] = 7;
    const auto* base = reinterpret_cast<const uint8_t*>(p);
    EXPECT_EQ(MdlWordAtOffset4(p), 13);
    EXPECT_EQ(MdlRecordPtr(p, 0, 0), base + 16 + 20);
    EXPECT_EQ(MdlRecordPtr(p, 1, 2), base + 16 + 12 + 56);
    EXPECT_EQ(MdlRecordPtr(p, 2, 1), base + 16 + 4 + 28);
}

} // namespace
