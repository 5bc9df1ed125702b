#pragma once
// The errors raised by the core collections, pools and helpers.
//
// Collections report absence by false, -1 or the element's default value; they
// throw only for caller errors (an index outside the storage, a duplicate key, a
// missing key, a change to a read-only view, a change during enumeration). Each
// kind has its own class so that callers can catch exactly what they expect.

#include <stdexcept>
#include <string>

namespace vyk::library {

// An index outside the storage of a list or grid.
class IndexOutOfRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Indexed access to a list that has no storage at all.
class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation that is not valid in the object's current state (a changed
// collection under an enumerator, the current element of an enumerator that
// has not started).
class InvalidOperationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation the object never supports (changing a read-only view).
class NotSupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A look-up of a key that has no value.
class KeyNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bad argument: a duplicate key, a missing name, a number out of its range.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A grid or table dimension that cannot be represented.
class OverflowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vyk::library
