#include "battle/ribbon.h"

#include "battle/efct_base.h"
#include "engine/sin_tbl.h"

namespace {

// Semi-transparent on the weapon page, added to the picture weighted by its
// own colour, so the vertex shade dims the strip twice over.
constexpr uint32_t kTag = PrimTagBlend(GFX_BLEND_SRCCOLOR, GFX_BLEND_ONE, 20);
// The strips run across v from 160 at strand A to 128 at strand B.
constexpr uint8_t kStripA = 160, kStripB = 128;
constexpr int32_t kStripWidth = 15;
// The ribbon is drawn 128 further along z than the point its depth comes from.
constexpr int32_t kHangAlongZ = 128;

Vec3 Corner(const RibbonPoint& p) { return {p.x, kRibbonHeight, p.z}; }

} // namespace

void RibbonHeads(Ribbon& r, int32_t ox, int32_t oz, int32_t aim, int32_t half) {
    r.a[0] = {ox - half * SinAt(aim - 1024) / 4096, oz - half * SinAt(aim) / 4096};
    r.b[0] = {ox - half * SinAt(aim + 1024) / 4096, oz - half * SinAt(aim - 2048) / 4096};
}

void RibbonShift(Ribbon& r, int last) {
    for (int k = last; k >= 1; --k) {
        r.a[k] = r.a[k - 1];
        r.b[k] = r.b[k - 1];
    }
}

void RibbonQuad(PrimFt4& q, int k, const RibbonPoint& p0, const RibbonPoint& p1,
                const RibbonPoint& p2, const RibbonPoint& p3, int32_t u) {
    const auto g = static_cast<uint8_t>(247 - 8 * k);
    q.color = {g, g, g, g};
    const auto u0 = static_cast<uint8_t>(u);
    const auto u1 = static_cast<uint8_t>(u + kStripWidth);
    q.uv[0][0] = u0;
    q.uv[0][1] = kStripA;
    q.uv[1][0] = u0;
    q.uv[1][1] = kStripB;
    q.uv[2][0] = u1;
    q.uv[2][1] = kStripA;
    q.uv[3][0] = u1;
    q.uv[3][1] = kStripB;
    q.p[0] = Corner(p0);
    q.p[1] = Corner(p1);
    q.p[2] = Corner(p2);
    q.p[3] = Corner(p3);
}

void RibbonDraw(Prim3d& prim, const PrimFt4* quad, int32_t n, int32_t x, int32_t z) {
    SceneryHang(&prim, kTag, x, kRibbonHeight, z + kHangAlongZ, quad, n);
    if (n != 0) EfctQueue(&prim, PRIM_FT4_3D, z);
}
