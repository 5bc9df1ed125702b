#pragma once
// Failures of the service container. All derive from DiException, which is a
// std::runtime_error; a failure leaves the container as it was before the call.

#include <stdexcept>
#include <string>

namespace vyk::di {

class DiException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A contract+id bound twice, a null instance, or a disposal registration that
// cannot be honoured.
class BindingException : public DiException {
 public:
  using DiException::DiException;
};

// Resolve<T> of a contract that has no binding.
class ResolveException : public DiException {
 public:
  using DiException::DiException;
};

// A contract needed, directly or through others, while it is being created.
class CircularDependencyException : public DiException {
 public:
  using DiException::DiException;
};

}  // namespace vyk::di
