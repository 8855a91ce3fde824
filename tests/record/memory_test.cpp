// How much memory the operations of a huge name take at once, counted at
// operator new: its own test program, since it replaces the allocation
// functions of the whole program.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "record/part.h"
#include "text/text.h"

namespace {

// Bytes from operator new not yet deleted, and the most of them at once.
std::size_t live_bytes = 0;
std::size_t most_live_bytes = 0;

// Each block keeps its size in front of it, in room that keeps the
// alignment of malloc.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
  for (;;) {
    if (size <= SIZE_MAX - kHeader) {
      if (void* block = std::malloc(size + kHeader)) {
        std::memcpy(block, &size, sizeof size);
        live_bytes += size;
        if (live_bytes > most_live_bytes) most_live_bytes = live_bytes;
        return static_cast<char*>(block) + kHeader;
      }
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

// Kept out of line: inlined where a block's origin is known, the step back
// to its size would look like a read out of bounds to the compiler.
[[gnu::noinline]] void operator delete(void* bytes) noexcept {
  if (bytes == nullptr) return;
  char* block = static_cast<char*>(bytes) - kHeader;
  std::size_t size;
  std::memcpy(&size, block, sizeof size);
  live_bytes -= size;
  std::free(block);
}

void operator delete(void* bytes, std::size_t /*size*/) noexcept { operator delete(bytes); }

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kHugeName = 256 * kMiB;

// A huge name of lower-case ASCII, each operation on it, the size of its
// result and the most that the operation may hold at once beyond the name,
// in eighths of that size: the text form reserves a little more than a
// plain name needs, the case change half again the name.
TEST(MemoryTest, OperationsOnAHugeNameHoldLittleMoreThanTheirResult) {
  struct Case {
    const char* operation;
    std::size_t result_size;
    std::size_t most_eighths;
  };
  const Case kCases[] = {
      {"String", kHugeName + 4, 10},  // "1 \"" name "\"", at most 1.25 times
      {"UpperCase", kHugeName, 12},   // at most 1.5 times
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.operation);
    record::Part part{1, {}};
    {
      text::TextBuffer name(kHugeName);
      std::memset(name.data(), 'a', kHugeName);
      part.Name = name.Finish(kHugeName);
    }
    const std::size_t before = live_bytes;
    most_live_bytes = live_bytes;
    std::size_t result_size = 0;
    if (std::strcmp(c.operation, "String") == 0) {
      result_size = record::String(&part).size();
    } else {
      record::UpperCase(&part);
      result_size = part.Name.size();
      EXPECT_EQ(part.Name.view().substr(0, 4), "AAAA");
    }
    EXPECT_EQ(result_size, c.result_size);
    // Each text's block has a small header besides its bytes.
    EXPECT_LE(most_live_bytes - before, c.result_size / 8 * c.most_eighths + 64);
  }
}

}  // namespace
