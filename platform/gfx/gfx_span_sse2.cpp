// The specialised spans in SSE2.
#include "platform/gfx/gfx_internal.h"

#if VELDRUNE_GFX_X86
#include "platform/gfx/gfx_span_fused.h"

namespace gfx {

const SpanTable& SpanTableSse2() { return kTable; }

} // namespace gfx

#endif
