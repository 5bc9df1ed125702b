#pragma once
// IScheduler: delayed calls on real time, run on the main thread in the first per-frame
// step after their deadline. While a call with some tag is pending, a new call with that
// tag is ignored; Cancel removes the pending call of a tag.
//
// Main thread only.

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace vyk::library {

class IScheduler {
 public:
  using Callback = std::function<void()>;
  using ParameterCallback = std::function<void(const std::any&)>;

  virtual ~IScheduler() = default;
  virtual void Schedule(float pSeconds, Callback pCallback, std::optional<std::string> pTag = std::nullopt) = 0;
  virtual void Schedule(float pSeconds, std::any pParameter, ParameterCallback pCallback,
                        std::optional<std::string> pTag = std::nullopt) = 0;
  virtual void Cancel(const std::optional<std::string>& pTag) = 0;
};

}  // namespace vyk::library
