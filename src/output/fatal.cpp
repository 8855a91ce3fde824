#include "output/fatal.h"

#include "output/platform.h"

namespace output {
namespace {

constexpr int kFatalStatus = 2;

}  // namespace

void PanicNilValueMethod(std::string_view type, std::string_view method,
                         CallSite /*where*/) noexcept {
  // Each piece goes out as soon as it is known; nothing is gathered first.
  for (const std::string_view piece :
       {std::string_view("panic: "), std::string_view("value method "), std::string_view("main"),
        std::string_view("."), type, std::string_view("."), method,
        std::string_view(" called using nil *"), type, std::string_view(" pointer"),
        std::string_view("\n")}) {
    platform::WriteError(piece);
  }
  platform::Exit(kFatalStatus);
}

void PanicNilDereference(CallSite /*where*/) noexcept {
  platform::WriteError("panic: ");
  platform::WriteError("runtime error: invalid memory address or nil pointer dereference");
  platform::WriteError("\n");
  platform::Exit(kFatalStatus);
}

}  // namespace output
