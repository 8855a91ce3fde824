#ifndef TEXT_TEXT_H_
#define TEXT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text {

// An immutable sequence of bytes with its length: any bytes, zero bytes and
// invalid UTF-8 included. Copies share the bytes (a reference count, no copy
// of the bytes, no allocation); the bytes live as long as the last holder.
// A text wrapping a literal (Text::Static) never allocates and is never
// released.
class Text {
 public:
  // The longest text, in bytes. Making a longer one is an out-of-memory
  // failure: std::bad_alloc after the new-handler has had its say.
  static constexpr std::size_t kMaxSize = 0x7fffffff;

  // The empty text.
  constexpr Text() noexcept = default;

  // A text holding a copy of `bytes`.
  explicit Text(std::string_view bytes);

  // A text that refers to `bytes` without copying them; they must outlive
  // every copy, as a string literal does.
  [[nodiscard]] static constexpr Text Static(std::string_view bytes) noexcept {
    return Text(bytes.data(), static_cast<std::int32_t>(bytes.size()), nullptr);
  }

  constexpr Text(const Text& other) noexcept
      : data_(other.data_), size_(other.size_), block_(other.block_) {
    if (block_ != nullptr) Hold(block_);
  }
  constexpr Text(Text&& other) noexcept
      : data_(other.data_), size_(other.size_), block_(other.block_) {
    other.Forget();
  }
  constexpr Text& operator=(const Text& other) noexcept {
    Text copy(other);
    return *this = static_cast<Text&&>(copy);
  }
  constexpr Text& operator=(Text&& other) noexcept {
    if (this != &other) {
      if (block_ != nullptr) Release(block_);
      data_ = other.data_;
      size_ = other.size_;
      block_ = other.block_;
      other.Forget();
    }
    return *this;
  }
  constexpr ~Text() {
    if (block_ != nullptr) Release(block_);
  }

  [[nodiscard]] constexpr std::string_view view() const noexcept {
    return {data_, static_cast<std::size_t>(size_)};
  }
  [[nodiscard]] constexpr const char* data() const noexcept { return data_; }
  [[nodiscard]] constexpr std::size_t size() const noexcept {
    return static_cast<std::size_t>(size_);
  }
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }

 private:
  friend class TextBuffer;
  struct Block;

  constexpr Text(const char* data, std::int32_t size, Block* block) noexcept
      : data_(data), size_(size), block_(block) {}
  constexpr void Forget() noexcept {
    data_ = "";
    size_ = 0;
    block_ = nullptr;
  }
  static void Hold(Block* block) noexcept;
  static void Release(Block* block) noexcept;

  const char* data_ = "";
  std::int32_t size_ = 0;
  Block* block_ = nullptr;  // null for the empty text and static texts
};

// Room for the bytes of one new text, written in place and then sealed into
// a Text without a copy. The capacity is fixed when the buffer is made.
class TextBuffer {
 public:
  // Reserves `capacity` bytes; throws std::bad_alloc (after the new-handler)
  // when they cannot be had.
  explicit TextBuffer(std::size_t capacity);
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;
  ~TextBuffer();

  [[nodiscard]] char* data() noexcept { return data_; }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }

  // Moves the first `kept` bytes written into new room of `capacity` bytes,
  // kept <= capacity; data() changes. Both rooms are held while the bytes
  // move. Fails as the constructor does.
  void Grow(std::size_t capacity, std::size_t kept);

  // Makes the text of the first `size` bytes written (size <= capacity) and
  // leaves the buffer empty. A size past Text::kMaxSize is an out-of-memory
  // failure.
  [[nodiscard]] Text Finish(std::size_t size);

 private:
  Text::Block* block_;
  char* data_;
  std::size_t capacity_;
};

// Ends a request for more than Text::kMaxSize bytes the way a failed
// allocation ends: the new-handler runs, then std::bad_alloc is thrown.
[[noreturn]] void FailTooLong();

}  // namespace text

#endif  // TEXT_TEXT_H_
