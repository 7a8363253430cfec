// Chooses the span function of a primitive.
#include "platform/gfx/gfx_internal.h"

namespace gfx {

SpanFn ChooseSpan(const Pipeline&, const PrimHead&, bool) { return SpanGeneral; }

} // namespace gfx
