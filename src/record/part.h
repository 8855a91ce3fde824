#ifndef RECORD_PART_H_
#define RECORD_PART_H_

#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace record {

// The record: a number and a name, made as `Part{id, name}`. A plain value; a
// record made without values, `Part p;` or `Part{}`, is Id 0 with an empty
// Name. Copies share the name's bytes, which no operation ever changes in
// place, so a copy is independent of its source.
struct Part {
  std::int32_t Id = 0;
  text::Text Name;
};

// The text form of the record: the Id in decimal, one space and the Name
// between quotation marks, with a backslash before a quotation mark or a
// backslash, and an escape for every character that is not printable
// (\a \b \t \n \v \f \r, \xhh, \uhhhh, \Uhhhhhhhh) and for every byte that is
// not valid UTF-8 (\xhh). Always valid UTF-8 without control characters; a
// new text each call. A form past Text::kMaxSize bytes is an out-of-memory
// failure.
[[nodiscard]] text::Text String(Part part);

// The same through a pointer; a null `part` is a fatal error, reported before
// anything is read.
[[nodiscard]] text::Text String(const Part* part);

// Whether the bytes of `part.Name` begin with the bytes of `prefix`. Compares
// bytes only, reads at most prefix.size() of them and allocates nothing.
[[nodiscard]] bool HasPrefix(Part part, std::string_view prefix) noexcept;

// The same through a pointer; a null `part` is a fatal error, reported before
// anything is read.
[[nodiscard]] bool HasPrefix(const Part* part, std::string_view prefix) noexcept;

// Replaces `part->Name` by its upper-case form: the name is read as strict
// UTF-8 and each character is replaced by text::ToUpper of it. A name in
// which no character changes keeps its very text; otherwise the new name is
// one new text. An invalid byte stays as it is in front of the first
// character that changes and becomes EF BF BD from there on. `Id` is never
// touched. A null `part` is a fatal error, reported before anything is read.
void UpperCase(Part* part);

// The same with the lower-case form, text::ToLower.
void LowerCase(Part* part);

}  // namespace record

#endif  // RECORD_PART_H_
