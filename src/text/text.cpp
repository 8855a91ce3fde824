/*
 * Keeps a text's bytes in one allocation behind an atomic count of holders; the last to let go
 * frees it. TextBuffer fills a block that it alone holds, and Finish passes block and count on to
 * the Text.
 */
#include "text/text.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace text {

// The shared bytes: a count of holders, with the bytes right after it.
struct Text::Block {
  std::atomic<std::int32_t> holders{1};

  // A block with room for `size` bytes and one holder.
  static Block* Make(std::size_t size) {
    // Without this test the sum below could wrap around to a small allocation.
    if (size > SIZE_MAX - sizeof(Block)) FailTooLong();
    return new (::operator new(sizeof(Block) + size)) Block;
  }
  char* bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
  void Hold() noexcept { holders.fetch_add(1, std::memory_order_relaxed); }
  void Release() noexcept {
    // fetch_sub gives the count before the decrement, so 1 means the last holder. The
    // acquire-release order makes the other holders' accesses happen before the delete.
    if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) ::operator delete(this);
  }
};

void FailTooLong() {
  if (std::new_handler handler = std::get_new_handler()) handler();
  throw std::bad_array_new_length();
}

Text::Text(std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > kMaxSize) FailTooLong();
  block_ = Block::Make(bytes.size());
  std::memcpy(block_->bytes(), bytes.data(), bytes.size());
  data_ = block_->bytes();
  size_ = static_cast<std::int32_t>(bytes.size());
}

void Text::Hold(Block* block) noexcept { block->Hold(); }

void Text::Release(Block* block) noexcept { block->Release(); }

TextBuffer::TextBuffer(std::size_t capacity)
    : block_(Text::Block::Make(capacity)), data_(block_->bytes()), capacity_(capacity) {}

TextBuffer::~TextBuffer() {
  if (block_ != nullptr) Text::Release(block_);
}

void TextBuffer::Grow(std::size_t capacity, std::size_t kept) {
  // Allocates first, so that a throw leaves the buffer and its old block unchanged.
  Text::Block* grown = Text::Block::Make(capacity);
  std::memcpy(grown->bytes(), data_, kept);
  Text::Release(block_);
  block_ = grown;
  data_ = grown->bytes();
  capacity_ = capacity;
}

Text TextBuffer::Finish(std::size_t size) {
  if (size > Text::kMaxSize) FailTooLong();
  if (size == 0) return Text();  // the empty text needs no block
  Text::Block* block = block_;
  // The text takes over the buffer's hold; without the null, the destructor would release it a
  // second time.
  block_ = nullptr;
  return Text(data_, static_cast<std::int32_t>(size), block);
}

}  // namespace text
