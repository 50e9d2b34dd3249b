// A step of a test's set-up that has to work (a settings key, a file written), in a
// constructor or helper where no check macro fits: a failure throws, which fails the test
// with the step's message.
#pragma once
#include <stdexcept>
#include <string>

#include "platform/result.h"

namespace pk::test {

inline void MustWork(const Status& done) {
  if (!done.ok()) throw std::runtime_error("a set-up step failed: " + done.message());
}

}  // namespace pk::test
