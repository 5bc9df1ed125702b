#pragma once
// The feed rows of chat lines and building and unit events:
//   AllianceChatFeedEventItem, GlobalChatFeedEventItem, PersonalChatFeedEventItem: a chat line
//     written into the row's model context ("state" "SelfRoot" for an own line, else
//     "RegularRoot"; "icon", "playerNameOnly", "playerName", "message", "isTranslated", with
//     "currentUserId" and "rankOnly" or "tagOnly" by kind) and laid out as own or other.
//   DeconstructionCompleteFeedEventItem: the demolished building's picture and name.
//   UnitAddedFeedEventItem: the units' picture, amount and name, "built" or "repaired".
//
// Player names and tags are texts written by players: their mark-up is escaped. The message
// is the received text (sizes clamped, other tags escaped) with its map coordinates turned
// into links; nothing else in it becomes a link.
//
// UIChatMessageView: the message label of a chat row. It follows the row's "message" key (the
// row's own line, and the translation written back there) and shows it through the row's
// ChatWithCoordinates: the coordinate links the row put in are taken back out to their visible
// text, everything else of the text is shown as it is with its link mark-up kept as text, and
// the first coordinate becomes the tappable link that moves the map there.
//
// Main thread only.

#include <cstdint>

#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/chat/ChatWithCoordinates.h"
#include "social/feed/entries/FeedEventItem.h"

namespace vyk::quillon {
class UIModelContextBase;
}

namespace vyk::quillon::feed {

// The fields every chat line shares, set in the template.
struct ChatLineLayout {
  engine::Ref<UIModelContextBase> modelContext;
  engine::Ref<engine::VerticalLayoutGroup> ItemLayout;
  engine::TextAnchor RegularContentAnchor = engine::TextAnchor::UpperLeft;
  engine::TextAnchor SelfContentAnchor = engine::TextAnchor::UpperRight;
  int32_t RegularTopPad = 0;
  int32_t SelfTopPad = 0;

  // A copy of a row writes its own context and lays out its own line.
  void RemapLayout(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(modelContext, pMap);
    engine::RemapToCopy(ItemLayout, pMap);
  }
};

class AllianceChatFeedEventItem final
    : public engine::Cloneable<AllianceChatFeedEventItem, FeedEventItem<GenericChatFeedContent>>,
      public ChatLineLayout {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) { RemapLayout(pMap); }
  void SetSpecificData(const GenericChatFeedContent& pData) override;
};

class GlobalChatFeedEventItem final
    : public engine::Cloneable<GlobalChatFeedEventItem, FeedEventItem<GenericChatFeedContent>>,
      public ChatLineLayout {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) { RemapLayout(pMap); }
  void SetSpecificData(const GenericChatFeedContent& pData) override;
};

class PersonalChatFeedEventItem final
    : public engine::Cloneable<PersonalChatFeedEventItem, FeedEventItem<PersonalChatFeedContent>>,
      public ChatLineLayout {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) { RemapLayout(pMap); }
  void SetSpecificData(const PersonalChatFeedContent& pData) override;
};

class UIChatMessageView final : public engine::Cloneable<UIChatMessageView, UIModelKeySearchView> {
 public:
  engine::Ref<ChatWithCoordinates> Chat;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Chat, pMap); }
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  // The text with every live link replaced by its visible text.
  static std::string WithoutLinks(const std::string& pText);
};

class DeconstructionCompleteFeedEventItem final
    : public engine::Cloneable<DeconstructionCompleteFeedEventItem, FeedEventItem<DestroyCompleteFeedContent>> {
 public:
  engine::Ref<UIIndirectImage> Icon;
  engine::Ref<engine::Text> BuildingLabel;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Icon, pMap);
    engine::RemapToCopy(BuildingLabel, pMap);
  }
  void SetSpecificData(const DestroyCompleteFeedContent& pData) override;
};

class UnitAddedFeedEventItem final
    : public engine::Cloneable<UnitAddedFeedEventItem, FeedEventItem<UnitAddedFeedContent>> {
 public:
  engine::Ref<UIIndirectImage> Icon;
  engine::Ref<engine::Text> AmountLabel;
  engine::Ref<engine::Text> ActionLabel;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Icon, pMap);
    engine::RemapToCopy(AmountLabel, pMap);
    engine::RemapToCopy(ActionLabel, pMap);
  }
  void SetSpecificData(const UnitAddedFeedContent& pData) override;
};

}  // namespace vyk::quillon::feed
