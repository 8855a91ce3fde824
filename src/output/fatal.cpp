#include "output/fatal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "output/platform.h"
#include "output/report.h"
#include "output/trace.h"

namespace output {
namespace {

constexpr int kFatalStatus = 2;

// The kind of access on the fault line: a write.
constexpr std::uintptr_t kWriteAccess = 1;

// The fault line: "[signal <code> code=<kind> addr=<address> pc=<pc>]".
void WriteFaultLine(std::uintptr_t pc) noexcept {
  platform::WriteError("[signal ");
  report::WriteHex(platform::NullAccessFaultCode());
  platform::WriteError(" code=");
  report::WriteHex(kWriteAccess);
  platform::WriteError(" addr=");
  report::WriteHex(0);
  platform::WriteError(" pc=");
  report::WriteHex(pc);
  platform::WriteError("]");
  platform::WriteError("\n");
}

// The new-handler: memory for a new object cannot be had.
[[noreturn]] void OnOutOfMemory() noexcept {
  const TraceFrame frame("output::OnOutOfMemory");
  platform::WriteError("fatal error: ");
  platform::WriteError("out of memory");
  platform::WriteError("\n");
  report::WriteTrace();
  platform::Exit(kFatalStatus);
}

// The message of a value method called through a null pointer, joined on
// the stack: the fatal path allocates nothing. What does not fit is cut.
class NilValueMessage {
 public:
  NilValueMessage(std::string_view qualified_type, std::string_view type,
                  std::string_view method) noexcept {
    for (const std::string_view piece :
         {std::string_view("value method "), qualified_type, std::string_view("."), method,
          std::string_view(" called using nil *"), type, std::string_view(" pointer")}) {
      Append(piece);
    }
  }

  [[nodiscard]] std::string_view view() const noexcept { return {bytes_, size_}; }

 private:
  void Append(std::string_view piece) noexcept {
    const std::size_t taken = std::min(piece.size(), kMaxNilValueMessage - size_);
    if (taken == 0) return;
    std::memcpy(bytes_ + size_, piece.data(), taken);
    size_ += taken;
  }

  char bytes_[kMaxNilValueMessage];
  std::size_t size_ = 0;
};

}  // namespace

namespace detail {

void InstallFatalHandlers() noexcept {
  std::set_new_handler(&OnOutOfMemory);
  platform::ExitOnInterrupt(kFatalStatus);
}

}  // namespace detail

void PanicNilValueMethod(std::string_view qualified_type, std::string_view type,
                         std::string_view method, CallSite where) noexcept {
  const TraceFrame frame("output::PanicNilValueMethod", qualified_type, type, method);
  // The fixed text, the message, the line feed: each in a write of its own.
  platform::WriteError("panic: ");
  platform::WriteError(NilValueMessage(qualified_type, type, method).view());
  platform::WriteError("\n");
  report::WriteTrace(&where);
  platform::Exit(kFatalStatus);
}

void PanicNilDereference(CallSite where) noexcept {
  // A code address in the failing routine: one byte back from the return
  // address lies within the call itself (a call that never returns may be
  // the routine's last instruction).
  const std::uintptr_t pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) - 1;
  const TraceFrame frame("output::PanicNilDereference");
  platform::WriteError("panic: ");
  platform::WriteError("runtime error: invalid memory address or nil pointer dereference");
  platform::WriteError("\n");
  WriteFaultLine(pc);
  report::WriteTrace(&where);
  platform::Exit(kFatalStatus);
}

}  // namespace output
