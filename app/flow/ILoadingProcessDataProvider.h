#pragma once
// ILoadingProcessDataProvider<T>: the progress and message source of the loading screen. The
// loading controller shows LoadingPercentage (0 to 1) as the bar's target and FeedbackData
// as the loading text, and follows both through their change events.
//
// Main thread only.

#include <optional>

#include "core/Delegate.h"

namespace vyk::quillon {

template <class T>
class ILoadingProcessDataProvider {
 public:
  using FeedbackDelegate = library::Delegate<void(const std::optional<T>&)>;
  using PercentageDelegate = library::Delegate<void(float)>;

  virtual ~ILoadingProcessDataProvider() = default;
  virtual const std::optional<T>& FeedbackData() const = 0;
  virtual float LoadingPercentage() const = 0;
  virtual void SubscribeFeedbackDataChanged(const FeedbackDelegate& pSubscriber) = 0;
  virtual void UnsubscribeFeedbackDataChanged(const FeedbackDelegate& pSubscriber) = 0;
  virtual void SubscribeLoadingPercentageChanged(const PercentageDelegate& pSubscriber) = 0;
  virtual void UnsubscribeLoadingPercentageChanged(const PercentageDelegate& pSubscriber) = 0;
};

}  // namespace vyk::quillon
