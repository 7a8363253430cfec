// Worker threads come with the speed work; until then one thread draws.
#include "platform/gfx/gfx_internal.h"

namespace gfx {

struct Workers {};
void WorkersDeleter::operator()(Workers* w) const { delete w; }

void WorkersStart(GfxDevice* dev, int) { dev->thread_count = 1; }
void WorkersStop(GfxDevice*) {}
void WorkersDraw(GfxDevice* dev) {
    DrawBand(dev, nullptr, static_cast<uint32_t>(dev->rec.cmds.size()), 0, kHeight);
}

} // namespace gfx
