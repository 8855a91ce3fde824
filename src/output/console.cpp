#include "output/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/utf8.h"

namespace output {
namespace {

// Units gathered before they are handed to the console.
constexpr std::size_t kBatchUnits = 1024;

// Gathers UTF-16 units and hands them to the console in batches, offering
// again what it took only in part.
class UnitBatch {
 public:
  explicit UnitBatch(ConsoleSink& sink) noexcept : sink_(sink) {}

  // Adds one character; false once the console has failed.
  [[nodiscard]] bool Add(char32_t c) noexcept {
    if (size_ + 2 > kBatchUnits && !Flush()) return false;
    if (c < 0x10000) {
      units_[size_++] = static_cast<char16_t>(c);
    } else {
      const char32_t offset = c - 0x10000;
      units_[size_++] = static_cast<char16_t>(0xD800 + (offset >> 10));
      units_[size_++] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
    return true;
  }

  // Hands over all that is gathered; false when the console failed.
  [[nodiscard]] bool Flush() noexcept {
    std::u16string_view rest(units_, size_);
    size_ = 0;
    while (!rest.empty()) {
      const std::size_t taken = sink_.Show(rest);
      if (taken == 0 || taken > rest.size()) return false;
      rest.remove_prefix(taken);
    }
    return true;
  }

 private:
  ConsoleSink& sink_;
  char16_t units_[kBatchUnits];
  std::size_t size_ = 0;
};

// Where decoding a range stopped, and why.
struct Decoding {
  enum class Stop { kEnd, kCutOff, kFailed };
  Stop stop;
  std::size_t pos;  // for kCutOff, where the cut-off tail begins
};

// Hands the characters that begin in bytes[pos, end) to `batch`; the last of
// them may run on past `end`. Stops early at a cut-off tail of `bytes`.
[[nodiscard]] Decoding DecodeRange(std::string_view bytes, std::size_t pos, std::size_t end,
                                   UnitBatch& batch) noexcept {
  while (pos < end) {
    const std::string_view rest = bytes.substr(pos);
    if (text::IsCutShort(rest)) return {Decoding::Stop::kCutOff, pos};
    const text::Decoded decoded = text::DecodeUtf8(rest);
    if (!batch.Add(decoded.code_point)) return {Decoding::Stop::kFailed, pos};
    pos += static_cast<std::size_t>(decoded.length);
  }
  return {Decoding::Stop::kEnd, pos};
}

}  // namespace

WriteResult ConsoleWriter::Write(std::string_view bytes, ConsoleSink& sink) noexcept {
  // Characters that begin in the held bytes are read from a copy of them
  // followed by the first new bytes: a character takes at most four bytes.
  // The copy holds the whole write when it has fewer than three bytes;
  // otherwise four bytes or more follow every held position, so a cut-off
  // tail is never seen there by mistake.
  char head[sizeof held_ + 3];
  const std::size_t held = held_size_;
  const std::size_t joined = std::min<std::size_t>(bytes.size(), 3);
  std::memcpy(head, held_, held);
  if (joined != 0) std::memcpy(head + held, bytes.data(), joined);
  const std::string_view head_bytes(head, held + joined);
  held_size_ = 0;

  UnitBatch batch(sink);
  std::string_view source = head_bytes;
  Decoding step = DecodeRange(head_bytes, 0, held, batch);
  if (step.stop == Decoding::Stop::kEnd) {
    source = bytes;
    step = DecodeRange(bytes, step.pos - held, bytes.size(), batch);
  }
  if (step.stop == Decoding::Stop::kCutOff) {
    const std::string_view tail = source.substr(step.pos);
    std::memcpy(held_, tail.data(), tail.size());
    held_size_ = tail.size();
  }
  if (step.stop == Decoding::Stop::kFailed || !batch.Flush()) return {0, true};
  return {static_cast<std::int32_t>(bytes.size()), false};
}

}  // namespace output
