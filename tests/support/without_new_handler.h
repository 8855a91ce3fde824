#ifndef TESTS_SUPPORT_WITHOUT_NEW_HANDLER_H_
#define TESTS_SUPPORT_WITHOUT_NEW_HANDLER_H_

#include <new>

namespace test_support {

// Takes the program's new-handler away for a scope, so that a text that
// cannot be made shows as std::bad_alloc instead of ending the process.
class WithoutNewHandler {
 public:
  WithoutNewHandler() noexcept : saved_(std::set_new_handler(nullptr)) {}
  WithoutNewHandler(const WithoutNewHandler&) = delete;
  WithoutNewHandler& operator=(const WithoutNewHandler&) = delete;
  ~WithoutNewHandler() { std::set_new_handler(saved_); }

 private:
  std::new_handler saved_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_WITHOUT_NEW_HANDLER_H_
