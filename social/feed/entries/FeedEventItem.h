#pragma once
// FeedEventItem<>: the base of every row of a feed list, a component on the row's template. It
// keeps the event it shows (and its id) and reaches the services a row needs: notification
// centre, data centre, game data, feed service and window manager, each filled from the game
// container when the row is injected, or set by hand.
//
// FeedEventItem<T>: a row made for one content type: its SetData stores the event's category
// and, when the event's body is a T (or derives from one), hands the body to SetSpecificData;
// a body of another type, or none, calls nothing more.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/GameContainer.h"
#include "platform/engine/Component.h"
#include "social/feed/FeedEvent.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {
class IGameData;
class IWindowUIManager;
class IWindowUIStack;
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

class FeedManager;

template <class T = void>
class FeedEventItem;

template <>
class FeedEventItem<void> : public engine::Component, public library::IContainerInjectable {
 public:
  // Stores the event and its id; a null event is refused (nothing changes).
  virtual void SetData(const std::shared_ptr<FeedEvent>& pFeedEventData);

  int64_t GetID() const { return id; }
  int64_t AuthorId() const { return FeedEventData ? FeedEventData->Sender : 0; }
  FeedEventCategory Category() const { return category; }
  // Opens the author's profile (the row's player button); nothing before the row was filled.
  void ProfileButtonClicked();

  void Inject(di::Container& pContainer) override;
  void SetServices(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                   std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                   std::shared_ptr<FeedManager> pFeedManager, std::shared_ptr<IWindowUIManager> pWindows);

  std::shared_ptr<FeedEvent> FeedEventData;

 protected:
  // The current game stack, or null without a window manager.
  IWindowUIStack* CurrentGameStack();
  // Fills the services still unset from the game container, when there is one.
  void ResolveServices();

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<FeedManager> feedManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  FeedEventCategory category = FeedEventCategory::None;
  int64_t id = 0;
};

template <class T>
class FeedEventItem : public FeedEventItem<void> {
 public:
  void SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) override {
    if (!pFeedEventData) return;
    FeedEventItem<void>::SetData(pFeedEventData);
    category = pFeedEventData->Category;
    if (auto* body = dynamic_cast<const T*>(pFeedEventData->Body.get())) SetSpecificData(*body);
  }
  virtual void SetSpecificData(const T& pData) { (void)pData; }
};

}  // namespace vyk::quillon::feed
