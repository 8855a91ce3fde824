// A test-only program that ends in one fatal error, chosen by its argument,
// or waits to be interrupted. Standard output and error are its own: the
// tests read them.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "output/fatal.h"
#include "output/print.h"
#include "output/trace.h"
#include "record/part.h"
#include "tests/output/fatal_child_platform.h"
#include "text/text.h"

namespace held {

// A line printer operand whose text form is a text it holds, shared, not
// copied.
struct Operand {
  text::Text form;
};

text::Text String(const Operand* operand) { return operand->form; }

}  // namespace held

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// A name big enough that no new text of its size can be had once the room
// for it is taken away, after the name is made: not its upper-case form, not
// its text form, not a line holding it.
constexpr std::size_t kHugeName = 64 * kMiB;

// Each operation through a null pointer; HasPrefix with the empty prefix,
// which would otherwise give true.
void ThroughNull(std::string_view operation) {
  record::Part* part = nullptr;
  if (operation == "String") (void)record::String(part);
  if (operation == "HasPrefix") (void)record::HasPrefix(part, "");
  if (operation == "LowerCase") record::LowerCase(part);
  if (operation == "UpperCase") record::UpperCase(part);
}

// A value method report whose names are longer than its message can hold.
void LongTypeName() {
  const std::string type(300, 'T');
  output::PanicNilValueMethod(type, type, "String");
}

// Each new text as large as a huge name of printable ASCII bytes, asked for
// once there is no room left for it.
void OutOfMemory(std::string_view what) {
  text::TextBuffer name(kHugeName);
  std::memset(name.data(), 'a', kHugeName);
  record::Part part{1, name.Finish(kHugeName)};
  if (!fatal_child::LeaveNoRoomFor(kHugeName)) return;
  if (what == "UpperCaseOutOfMemory") record::UpperCase(&part);
  if (what == "StringOutOfMemory") (void)record::String(&part);
  if (what == "PrintLineOutOfMemory") (void)output::PrintLine(held::Operand{part.Name});
}

void TooLong() { const text::TextBuffer buffer(SIZE_MAX); }

}  // namespace

int main(int argc, char** argv) {
  const output::TraceFrame frame("main", argc, argv);
  const std::string_view what = argc > 1 ? argv[1] : "";
  ThroughNull(what);
  if (what == "LongTypeName") LongTypeName();
  if (what.ends_with("OutOfMemory")) OutOfMemory(what);
  if (what == "TooLong") TooLong();
  if (what == "Interrupt") fatal_child::GetInterrupted();
  return 1;  // not ended by a fatal error
}
