#pragma once
// LoadingProcessDataProvider: a plain progress and message source for the loading screen,
// for loads that have no job graph feedback (the developer start-up). Whatever is set is
// shown: setting raises the matching change event with the new value, unconditionally. A
// percentage is kept within 0..1 (1.3 is stored and reported as 1, a negative value or NaN as 0).
//
// Main thread only.

#include <optional>
#include <string>

#include "app/flow/ILoadingProcessDataProvider.h"
#include "app/runtime/MulticastDelegate.h"

namespace vyk::quillon {

class LoadingProcessDataProvider final : public ILoadingProcessDataProvider<std::string> {
 public:
  const std::optional<std::string>& FeedbackData() const override { return feedbackData; }
  float LoadingPercentage() const override { return loadingPercentage; }
  void SetFeedbackData(std::optional<std::string> pText) {
    feedbackData = std::move(pText);
    FeedbackDataChanged.Invoke(feedbackData);
  }
  void SetLoadingPercentage(float pPercentage) {
    // Written so that a NaN becomes 0 as well.
    loadingPercentage = pPercentage > 1.0f ? 1.0f : (pPercentage >= 0.0f ? pPercentage : 0.0f);
    LoadingPercentageChanged.Invoke(loadingPercentage);
  }

  void SubscribeFeedbackDataChanged(const FeedbackDelegate& pSubscriber) override {
    FeedbackDataChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeFeedbackDataChanged(const FeedbackDelegate& pSubscriber) override {
    FeedbackDataChanged.Unsubscribe(pSubscriber);
  }
  void SubscribeLoadingPercentageChanged(const PercentageDelegate& pSubscriber) override {
    LoadingPercentageChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeLoadingPercentageChanged(const PercentageDelegate& pSubscriber) override {
    LoadingPercentageChanged.Unsubscribe(pSubscriber);
  }

 private:
  std::optional<std::string> feedbackData;
  float loadingPercentage = 0.0f;
  library::MulticastDelegate<const std::optional<std::string>&> FeedbackDataChanged;
  library::MulticastDelegate<float> LoadingPercentageChanged;
};

}  // namespace vyk::quillon
