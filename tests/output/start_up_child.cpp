// A test-only program that links the output layer alone and calls nothing of
// its fatal-error report: it prints a line, then asks for more memory than a
// process can have, or for a text past the longest, as its argument says.
// The start-up that it gets with the layer reports either as out of memory.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>

#include "output/print.h"
#include "output/trace.h"
#include "text/text.h"

namespace {

// Read at run time, so that the request is made as it stands, and kept, so
// that it is made at all.
volatile std::size_t more_than_exists = std::numeric_limits<std::size_t>::max() / 2;
void* volatile held = nullptr;

}  // namespace

int main(int argc, char** argv) {
  const output::TraceFrame frame("main", argc, argv);
  const std::string_view what = argc > 1 ? argv[1] : "";
  (void)output::PrintLine(true);
  if (what == "OutOfMemory") held = ::operator new(more_than_exists);
  if (what == "TooLong") (void)text::TextBuffer(SIZE_MAX);
  return 1;  // not ended by the out-of-memory report
}
