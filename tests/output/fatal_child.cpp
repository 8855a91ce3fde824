// A test-only program that ends in one fatal error, chosen by its argument,
// or waits to be interrupted. Standard output and error are its own: the
// tests read them.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "output/trace.h"
#include "record/part.h"
#include "text/text.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// A name big enough that a second one cannot be had under the address-space
// limit set after it is made.
constexpr std::size_t kHugeName = 64 * kMiB;
constexpr rlim_t kAddressSpace = kHugeName + 48 * kMiB;

void HasPrefixThroughNull() {
  const record::Part* part = nullptr;
  (void)record::HasPrefix(part, "");
}

void OutOfMemory() {
  text::TextBuffer first(kHugeName);
  std::memset(first.data(), 'a', kHugeName);
  const rlimit limit{kAddressSpace, kAddressSpace};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) return;
  const text::TextBuffer second(kHugeName);
}

void TooLong() { const text::TextBuffer buffer(SIZE_MAX); }

// Tells the test through descriptor 3 that it is waiting, then waits.
void WaitForInterrupt() {
  if (::write(3, "r", 1) != 1) return;
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  const output::TraceFrame frame("main", output::Words(argc, argv));
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "HasPrefix") HasPrefixThroughNull();
  if (what == "OutOfMemory") OutOfMemory();
  if (what == "TooLong") TooLong();
  if (what == "Interrupt") WaitForInterrupt();
  return 1;  // not ended by a fatal error
}
