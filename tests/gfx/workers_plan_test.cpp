// The device's workers draw a frame only when the frame before it was heavy;
// light frames are drawn on the caller's thread.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gfx/gfx_internal.h"
#include "tests/support/gfx_device.h"

namespace {

struct V {
    float x, y, z, rhw;
    uint32_t diffuse;
};

// One frame of `quads` opaque squares of side `side`, then its present.
void Frame(GfxDevice* dev, int quads, float side) {
    GfxClear(dev, 0xff000000u, 1.0f);
    GfxBeginScene(dev);
    GfxSetTexture(dev, nullptr);
    GfxSetVertexFormat(dev, GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE);
    for (int i = 0; i < quads; ++i) {
        const V v[4] = {{0, 0, 0.5f, 1, 0xff808080u},
                        {side, 0, 0.5f, 1, 0xff808080u},
                        {0, side, 0.5f, 1, 0xff808080u},
                        {side, side, 0.5f, 1, 0xff808080u}};
        GfxDrawPrimitiveUP(dev, GFX_PT_TRIANGLESTRIP, 2, v, sizeof(V));
    }
    GfxEndScene(dev);
    GfxPresent(dev);
}

TEST(WorkersPlan, OnlyAFrameAfterAHeavyOneIsDrawnByTheWorkers) {
    GfxDevice* dev = MakeTestDevice();
    ASSERT_NE(dev, nullptr);
    GfxSetThreadCount(dev, 8);
    EXPECT_FALSE(dev->workers_drawing) << "nothing was drawn before the first frame";
    Frame(dev, 1, 64);
    EXPECT_FALSE(dev->workers_drawing) << "after a light frame";
    Frame(dev, 8, 640); // eight screens
    EXPECT_TRUE(dev->workers_drawing) << "after a heavy frame";
    Frame(dev, 8, 640);
    EXPECT_TRUE(dev->workers_drawing);
    Frame(dev, 2, 640);
    EXPECT_FALSE(dev->workers_drawing) << "after two screens";
    GfxSetThreadCount(dev, 1);
    Frame(dev, 8, 640);
    EXPECT_FALSE(dev->workers_drawing) << "without workers";
    GfxReleaseDevice(dev);
}

} // namespace
