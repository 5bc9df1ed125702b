#pragma once
// The small bound views of feed rows besides the text label:
//   UIFeedIconView         the row's picture: the building, unit or mercenary the body names
//                          ("buildingType", first of "units", "mercenaryId" then "heroId"), else
//                          the context's "Image" or "Icon"; a source that shows nothing hands over
//                          to the next.
//   UIFeedStateView        "Self" / "Ally" / "Enemy" for the event's player or target, or
//                          "SelfActive" / "Active" / "Inactive" for a donation request.
//   UIFeedBannerImageView  the alliance banner of the event's player, hidden until the alliance
//                          service answers with the alliance (an answer for a destroyed view is
//                          dropped).
//   UIFeedCoordLabelView   a coordinate dictionary of the body as "REALM_COORD_POSITION", shown
//                          again whenever the context or the key's value changes.
//   UIFeedCoordButton      opens the hero window of the mercenary that is the context data of the
//                          pressed context (a generic row hands over its hero control's context,
//                          which holds the mercenary the event names), when the view's own
//                          context has a dictionary at Key; the mercenary centre when there is
//                          no mercenary.
//
// A copy of a row (a list's copy of its template) points its views' images, state object and
// banner at the copy's own.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UITextGroup.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "ui/game/widgets/WidgetCopies.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {
class AllianceManager;
class IGameData;
class IWindowUIManager;
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

class UIFeedIconView : public engine::Cloneable<UIFeedIconView, UIModelFlexibleImageView> {
 public:
  UIFeedIconView() = default;
  UIFeedIconView(const UIFeedIconView& pOther) : Cloneable(pOther), gameData(pOther.gameData) {
    RemapOnCopy(this, [](UIFeedIconView& pCopy, const engine::CloneRemap& pMap) {
      pCopy.RawImageComponent = CopyOf(pCopy.RawImageComponent, pMap);
      pCopy.SpriteImageComponent = CopyOf(pCopy.SpriteImageComponent, pMap);
      pCopy.SpriteChangerComponent = CopyOf(pCopy.SpriteChangerComponent, pMap);
    });
  }
  void HandleContextChanged() override;
  std::shared_ptr<IGameData> gameData;
};

class UIFeedStateView : public engine::Cloneable<UIFeedStateView, UIModelView<UIModelContextBase>> {
 public:
  enum class DefinedStates : int32_t { None = 0, PlayerAllegiance = 1, TargetPlayerAllegiance = 2, AllianceDonationRequestState = 3 };

  DefinedStates StateType = DefinedStates::None;
  engine::Ref<StatefulObject> Target;

  UIFeedStateView() = default;
  UIFeedStateView(const UIFeedStateView& pOther)
      : Cloneable(pOther), StateType(pOther.StateType), Target(pOther.Target), dataCenter(pOther.dataCenter) {
    RemapOnCopy(this, [](UIFeedStateView& pCopy, const engine::CloneRemap& pMap) { pCopy.Target = CopyOf(pCopy.Target, pMap); });
  }

  void Reset();
  void HandleContextChanged() override;
  std::string GetAllegiance(const std::string& pPlayerDataKey);
  std::string GetAllianceDonationRequestState();
  std::shared_ptr<library::IDataCenter> dataCenter;
};

class UIFeedBannerImageView : public engine::Cloneable<UIFeedBannerImageView, UIModelView<UIModelContextBase>> {
 public:
  engine::Ref<AllianceCompositeBannerWidget> CompositeBanner;

  UIFeedBannerImageView() = default;
  UIFeedBannerImageView(const UIFeedBannerImageView& pOther)
      : Cloneable(pOther), CompositeBanner(pOther.CompositeBanner), allianceManager(pOther.allianceManager) {
    RemapOnCopy(this, [](UIFeedBannerImageView& pCopy, const engine::CloneRemap& pMap) {
      pCopy.CompositeBanner = CopyOf(pCopy.CompositeBanner, pMap);
    });
  }

  void QuickSetup() override;
  void HandleContextChanged() override;
  std::shared_ptr<AllianceManager> allianceManager;

 private:
  struct Life {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    Life() = default;
    Life(const Life&) : token(std::make_shared<int>(0)) {}
    Life& operator=(const Life&) { return *this; }
  };
  Life life;
};

class UIFeedCoordLabelView : public engine::Cloneable<UIFeedCoordLabelView, UIModelLabelView> {
 public:
  static constexpr const char* USERNAME_TEXT_COLOR_ID = "UserNameText";
  static constexpr const char* REALM_COORD_POSITION_LOC_ID = "REALM_COORD_POSITION";

  engine::Ref<UITextGroup> TextGroupComponent;
  bool HideIfNoContent = false;

  UIFeedCoordLabelView() = default;
  UIFeedCoordLabelView(const UIFeedCoordLabelView& pOther)
      : Cloneable(pOther), TextGroupComponent(pOther.TextGroupComponent), HideIfNoContent(pOther.HideIfNoContent) {
    RemapOnCopy(this, [](UIFeedCoordLabelView& pCopy, const engine::CloneRemap& pMap) {
      pCopy.TextGroupComponent = CopyOf(pCopy.TextGroupComponent, pMap);
    });
  }

  void Reset();
  void HandleContextChanged() override;
  // A change of the key's value shows the coordinate text again (not the value's text form).
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  static std::string GenerateCoordinateText(const library::ValueDictionary& pCoordData);

 private:
  void ShowCoordinates();
};

class UIFeedCoordButton : public engine::Cloneable<UIFeedCoordButton, UIModelKeySearchView> {
 public:
  void OnClick(UIModelContextBase* pContext);
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windows;
  std::shared_ptr<library::IDataCenter> dataCenter;
};

}  // namespace vyk::quillon::feed
