#pragma once
// The failure of a group wait (ITaskRunner::WaitForTasks) when any awaited task failed:
// one entry per awaited task, in the order given, holding that task's failure or null.

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vyk::library {

class TaskWaitAggregateException : public std::runtime_error {
 public:
  explicit TaskWaitAggregateException(std::vector<std::exception_ptr> pExceptions)
      : std::runtime_error("One or more Tasks have failed."), exceptions(std::move(pExceptions)) {}

  const std::vector<std::exception_ptr>& Exceptions() const { return exceptions; }

 private:
  std::vector<std::exception_ptr> exceptions;
};

}  // namespace vyk::library
