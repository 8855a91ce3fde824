// The set-up that every program linking the output layer gets before main:
// this file is linked into each program as an object of its own, not taken
// from the library only when something refers to it.

#include "output/fatal.h"
#include "output/stdout.h"

namespace output::detail {

// Runs once, before main: the handlers first, so that memory running out
// while the stream is set up is reported too. External, so that a program
// that got this file twice would fail to link rather than set up twice.
extern const bool kStartedUp = [] {
  InstallFatalHandlers();
  SetUpStandardOutput();
  return true;
}();

}  // namespace output::detail
