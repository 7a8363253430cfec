// The specialised spans in AVX2: this file alone is compiled for it, and is
// only called on processors that have it.
#include "platform/gfx/gfx_internal.h"

#if VELDRUNE_GFX_X86
#include "platform/gfx/gfx_span_fused.h"

namespace gfx {

const SpanTable& SpanTableAvx2() { return kTable; }

} // namespace gfx

#endif
