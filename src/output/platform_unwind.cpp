// The stack walk of the fatal-error trace, the same on every platform we
// build for: the compiler's own unwinder over the program's unwind tables.

#include <unwind.h>

#include "output/platform.h"

namespace output::platform {
namespace {

// Far more than the program's deepest flow; ends a walk over a damaged stack.
constexpr int kMaxFrames = 256;

struct Walk {
  StackVisitor visit;
  void* context;
  int frames;
};

// In a walk, the unwinder's frame address is the frame's own stack pointer
// (the inner frame's canonical frame address). The walk stops at a frame
// without code address, such as the system's routine below main.
_Unwind_Reason_Code VisitFrame(_Unwind_Context* unwind, void* data) {
  auto& walk = *static_cast<Walk*>(data);
  const StackFrame frame{_Unwind_GetIP(unwind), _Unwind_GetCFA(unwind),
                         _Unwind_GetRegionStart(unwind)};
  if (frame.pc == 0 || ++walk.frames > kMaxFrames) return _URC_NORMAL_STOP;
  return walk.visit(frame, walk.context) ? _URC_NO_REASON : _URC_NORMAL_STOP;
}

}  // namespace

void WalkStack(StackVisitor visit, void* context) noexcept {
  Walk walk{visit, context, 0};
  _Unwind_Backtrace(&VisitFrame, &walk);
}

}  // namespace output::platform
