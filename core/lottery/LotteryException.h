#pragma once

// The one error of the lottery formula tokenizer and parser. Its message is the formula fault
// as written for designers ("Could not parse string below:\n" + the formula, ...).

#include <stdexcept>
#include <string>

namespace vyk::quillon::lottery {

class LotteryException : public std::runtime_error {
 public:
  explicit LotteryException(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

}  // namespace vyk::quillon::lottery
