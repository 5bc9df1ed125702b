#pragma once
// IDisposable: an object that releases what it holds when its owner tears down.
//
// The service container calls Dispose() once, at its teardown, on every
// instance registered with BindDisposable, in registration order.

namespace vyk::di {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace vyk::di
