#pragma once
// Feed row templates: which stored row a feed event gets, and the service that loads them.
//
//   FeedEventTemplateDefinition  a component on the built-in resource
//                                "ScriptableObjects/FeedEventTemplateDefinition": the default row
//                                and the named rows (a row's name is its scene object's name).
//                                CreateFeedEventItem copies the named row, searching from the last
//                                entry (so a later row of a name wins), or the default row, injects
//                                the copy and parents it under the given root.
//   FeedEventTemplateCreatorInternal  the creator every list asks (IFeedEventTemplateCreator):
//                                the row named by a display package's "Template".
//   FeedEventTemplateManager     loads the definition in its start-up job "UI_FEED_TEMPLATES"
//                                (level 5) and hands it to its creator, which outlives resets.
//   GenericFeedItem              the row that binds any event to its model context (the
//                                context of its own scene object, added when missing).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEventItem.h"

namespace vyk::quillon {
class UIModelContextBase;
namespace data {
struct DisplayPackageData;
}
}  // namespace vyk::quillon

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon::feed {

class IFeedEventTemplateDefinition {
 public:
  virtual ~IFeedEventTemplateDefinition() = default;
  virtual FeedEventItem<>* CreateFeedEventItem(const std::string& pTemplateName, engine::Transform* pRoot) = 0;
};

class FeedEventTemplateDefinition final : public engine::Cloneable<FeedEventTemplateDefinition>,
                                          public IFeedEventTemplateDefinition {
 public:
  static constexpr const char* RESOURCE_PATH = "ScriptableObjects/FeedEventTemplateDefinition";

  engine::Ref<engine::GameObject> DefaultItem;
  std::vector<engine::Ref<engine::GameObject>> FeedItemTemplates;

  FeedEventItem<>* CreateFeedEventItem(const std::string& pTemplateName, engine::Transform* pRoot) override;
  // The templates held, the default included.
  int32_t TemplateCount() const;
};

class IFeedEventTemplateCreator {
 public:
  virtual ~IFeedEventTemplateCreator() = default;
  // A new row under pRoot, injected, not yet filled; null before the definition is loaded.
  virtual FeedEventItem<>* CreateItem(const data::DisplayPackageData* pDisplayPackage, engine::Transform* pRoot) = 0;
};

class FeedEventTemplateCreatorInternal final : public IFeedEventTemplateCreator {
 public:
  void Set(IFeedEventTemplateDefinition* pDefinition) { feedEventTemplateDefinition = pDefinition; }
  FeedEventItem<>* CreateItem(const data::DisplayPackageData* pDisplayPackage, engine::Transform* pRoot) override;

 private:
  IFeedEventTemplateDefinition* feedEventTemplateDefinition = nullptr;
};

class FeedEventTemplateManager final : public BaseGameManager {
 public:
  FeedEventTemplateManager() : ItemCreator(std::make_shared<FeedEventTemplateCreatorInternal>()) {}

  static const std::vector<MethodDeclaration<FeedEventTemplateManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeFeedTemplates();
  void Reset();

  std::shared_ptr<FeedEventTemplateCreatorInternal> ItemCreator;
  const FeedEventTemplateDefinition* Definition() const { return feedEventTemplateDefinition.Get(); }

 private:
  engine::Ref<FeedEventTemplateDefinition> feedEventTemplateDefinition;
};
VYK_TYPE_NAME(FeedEventTemplateManager, "VYK.Quillon.Feed.FeedEventTemplateManager")

class GenericFeedItem final : public engine::Cloneable<GenericFeedItem, FeedEventItem<FeedItemContent>> {
 public:
  engine::Ref<UIModelContextBase> ModelContext;
  // The context of the row's hero control (a child of the row): its context data is the
  // mercenary the event names ("mercenaryId", else "heroId", as the mercenary table holds it),
  // null when the event names none.
  engine::Ref<UIModelContextBase> MercenaryContext;
  void SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) override;
  // A copy's references point at the copy's own contexts.
  void RemapCopiedParts(const engine::CloneRemap& pMap);
};

}  // namespace vyk::quillon::feed
