#include <cstdint>
#include <cstring>

#include "output/fatal.h"
#include "output/trace.h"
#include "record/part.h"
#include "record/text_form.h"
#include "text/printable.h"
#include "text/utf8.h"

namespace record {
namespace detail {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Whether a byte is a printable ASCII character that stands for itself.
[[nodiscard]] constexpr bool IsPlain(std::uint8_t byte) noexcept {
  return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\';
}

// How many bytes at the front of `bytes` are plain.
[[nodiscard]] std::size_t PlainRun(std::string_view bytes) noexcept {
  std::size_t run = 0;
  while (run < bytes.size() && IsPlain(static_cast<std::uint8_t>(bytes[run]))) ++run;
  return run;
}

// Writes into fixed room; running out of it ends in text::FailTooLong.
class FormWriter {
 public:
  FormWriter(char* out, std::size_t room) noexcept : begin_(out), pos_(out), end_(out + room) {}

  void Put(std::string_view bytes) {
    MakeRoom(bytes.size());
    std::memcpy(pos_, bytes.data(), bytes.size());
    pos_ += bytes.size();
  }

  void Put(char byte) {
    MakeRoom(1);
    *pos_++ = byte;
  }

  // A backslash, `kind` and `value` in `digits` lower-case hex digits.
  void PutEscape(char kind, std::uint32_t value, int digits) {
    char escape[10] = {'\\', kind};
    for (int i = digits - 1; i >= 0; --i) {
      escape[2 + i] = kHexDigits[value & 0xF];
      value >>= 4;
    }
    Put(std::string_view(escape, static_cast<std::size_t>(2 + digits)));
  }

  void PutDecimal(std::int32_t value) {
    // The magnitude negated as unsigned: no overflow, even for the lowest value.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) magnitude = 0U - magnitude;
    char digits[11];
    char* first = digits + sizeof digits;
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--first = '-';
    Put(std::string_view(first, static_cast<std::size_t>(digits + sizeof digits - first)));
  }

  // An ASCII character that is not plain.
  void PutAsciiEscape(std::uint8_t byte) {
    if (byte == '"' || byte == '\\') {
      Put('\\');
      Put(static_cast<char>(byte));
    } else if (byte >= 0x07 && byte <= 0x0D) {
      Put('\\');
      Put("abtnvfr"[byte - 0x07]);
    } else if (byte < 0x20) {
      PutEscape('x', byte, 2);
    } else {
      PutEscape('u', byte, 4);  // 7F
    }
  }

  // The character at the front of `rest`, which begins with a byte from 80
  // up; gives the bytes it took.
  std::size_t PutWide(std::string_view rest) {
    const text::Decoded decoded = text::DecodeUtf8(rest);
    const auto length = static_cast<std::size_t>(decoded.length);
    if (length == 1) {
      // From 80 up, one byte alone is never a character: an invalid byte.
      PutEscape('x', static_cast<std::uint8_t>(rest[0]), 2);
    } else if (text::IsPrintable(decoded.code_point)) {
      Put(rest.substr(0, length));
    } else if (decoded.code_point < 0x10000) {
      PutEscape('u', decoded.code_point, 4);
    } else {
      PutEscape('U', decoded.code_point, 8);
    }
    return length;
  }

  void PutQuoted(std::string_view name) {
    Put('"');
    std::size_t pos = 0;
    while (pos < name.size()) {
      const std::size_t run = PlainRun(name.substr(pos));
      Put(name.substr(pos, run));
      pos += run;
      if (pos == name.size()) break;
      const auto byte = static_cast<std::uint8_t>(name[pos]);
      if (byte < 0x80) {
        PutAsciiEscape(byte);
        ++pos;
      } else {
        pos += PutWide(name.substr(pos));
      }
    }
    Put('"');
  }

  [[nodiscard]] std::size_t size() const noexcept {
    return static_cast<std::size_t>(pos_ - begin_);
  }

 private:
  void MakeRoom(std::size_t size) const {
    if (size > static_cast<std::size_t>(end_ - pos_)) text::FailTooLong();
  }

  char* begin_;
  char* pos_;
  char* end_;
};

}  // namespace

std::size_t WriteTextForm(std::int32_t id, std::string_view name, char* out, std::size_t room) {
  FormWriter writer(out, room);
  writer.PutDecimal(id);
  writer.Put(' ');
  writer.PutQuoted(name);
  return writer.size();
}

}  // namespace detail

namespace {

text::Text TextForm(std::int32_t id, std::string_view name) {
  // Room for the longest form, or for the longest text when that is less: a
  // form that outgrows it fails, it is never cut short.
  text::TextBuffer form(detail::TextFormRoom(name.size(), text::Text::kMaxSize));
  return form.Finish(detail::WriteTextForm(id, name, form.data(), form.capacity()));
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): the record is taken as a copy by design.
text::Text String(Part part) {
  const output::TraceFrame frame("record::String", part.Id, part.Name);
  return TextForm(part.Id, part.Name.view());
}

text::Text String(const Part* part) {
  const output::TraceFrame frame("record::String", part);
  if (part == nullptr) output::PanicNilValueMethod("Part", "String");
  return TextForm(part->Id, part->Name.view());
}

}  // namespace record
