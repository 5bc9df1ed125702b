#pragma once
// MiniChatBar: the two-line chat ticker of the HUD. It shows the two newest lines of one channel
// of the mini chat service (alliance, global or private), switches the channel with its arrows, a
// horizontal swipe of more than dragDeltaSize pixels or the alliance/global toggle, and opens the
// chat window on that channel when tapped.
//
//   - The channel on show (currentSelectedChat) and the last private conversation are process
//     state: the feed and chat windows turn the bar through SET_CHAT_TYPE, and windows that share
//     a place read the channel.
//   - A press or a drag holds the base and map gestures off (reason DISABLE_REASON) until the
//     pointer leaves, the drag ends or the bar is disabled; each hold is released once.
//   - Lines are the mini chat service's texts: players' names and messages carry no live mark-up.
//   - The alliance channel without an alliance shows "JOIN_AN_ALLIANCE_TEXT" on the upper line
//     and a tap opens the join-or-create window.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "binding/views/LabelHyperText.h"
#include "core/NotificationKey.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Text.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IWindowUIManager;
class UIModelContextBase;
class UserManager;
namespace feed {
class IMiniChatManager;
}  // namespace feed

class MiniChatBar : public engine::Cloneable<MiniChatBar>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  using ChatUIDataType = ChatUIData::ChatUIDataType;
  static inline const library::NotificationKey<ChatUIDataType> SET_CHAT_TYPE{"SET_CHAT_TYPE"};
  static constexpr const char* DISABLE_REASON = "Drag Occuring on Chat Window";

  // Process-wide.
  static inline ChatUIDataType currentSelectedChat = ChatUIDataType::None;
  static inline int64_t currentPrivateChatTargetId = -1;
  static inline std::string currentPrivateChatTargetName;

  MiniChatBar() = default;
  MiniChatBar(const MiniChatBar& pOther);
  ~MiniChatBar() override;

  // Scene fields.
  engine::Ref<engine::GameObject> ChatRoot;
  engine::Ref<engine::Text> ChatTextUpper;
  engine::Ref<engine::Text> ChatTextLower;
  engine::Ref<engine::GameObject> LeftArrow;
  engine::Ref<engine::GameObject> RightArrow;
  std::string MessageFormat = "[{0}]: {1}";
  std::string WhisperMessageFormat = "<color=\"#FFFF00\"> <<<<<[{0}]: {1} </color>";
  std::string WhisperMessageFormatOutgoing = "<color=\"#00FF00\"> >>>>>[{0}]: {1} </color>";
  engine::Ref<UIModelContextBase> context;
  std::vector<ChatUIDataType> chatTypes{ChatUIDataType::Alliance, ChatUIDataType::Global, ChatUIDataType::PrivateChat};
  std::vector<std::string> scenesWhereIAmHidden{ChatUIData::SCENE_NAME};
  std::vector<std::string> scenesWhereClicksDontPopChat{"BattleReplayUI", "DebugUI"};
  int32_t dragDeltaSize = 50;

  // The bar on a HUD's template (object OBJECT_NAME under pHudRoot): its image takes the taps,
  // "ChatRoot" holds the two lines, "LeftArrow" and "RightArrow" switch the channel and
  // "AllianceGlobalToggle" toggles between the alliance and global channels (every one of these
  // is a game button), and the toggle "ChatVisibilityToggle" shows or folds away "ChatRoot".
  static constexpr const char* OBJECT_NAME = "MiniChatBar";
  // The name of the channel the bar shows ("ActiveChat").
  static constexpr const char* CHANNEL_LABEL = "Channel";
  static constexpr const char* ACTIVE_CHAT_KEY = "ActiveChat";
  // The bar's size and the height of its lower edge above the screen's bottom (clear of the two
  // rows of controls along the edge).
  static constexpr float BAR_WIDTH = 480;
  static constexpr float BAR_HEIGHT = 56;
  static constexpr float BAR_BOTTOM = 100;
  static MiniChatBar* BuildInto(engine::GameObject* pHudRoot);

  // Bound to the scene's controls.
  void OnLeftArrow();
  void OnRightArrow();
  void ToggleMiniChatAllianceGlobal();
  void SetMiniChat(bool pIsVisable);
  void OpenByClickingChat();
  void SetCurrentChat(ChatUIDataType pType);
  // The line of the channel at the index (0 the newest), "" for a type that is no channel.
  std::string GetChatMessageAt(ChatUIDataType pType, int32_t pIndex);

  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerExit(const engine::PointerEventData& pEventData) override;
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

  bool IsBlocking() const { return isBlocking; }
  bool IsDragging() const { return isDragging; }
  engine::Vector2 DragDelta() const { return dragDelta; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Inject();
  void HoldGestures();
  void ReleaseGestures();
  void OnMiniChatChanged();
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pRecord);
  bool HasAlliance() const;
  // The alliance channel with an alliance, else the global one.
  ChatUIDataType MostAppropriateChat() const;
  std::string TextOrId(const std::string& pFormat) const;

  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<feed::IMiniChatManager> miniChatManager;
  std::shared_ptr<UserManager> userManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IFingerGesturesController> baseGestures;
  std::shared_ptr<IFingerGesturesController> mapGestures;
  std::unique_ptr<LabelHyperText> hyperChatTextUpper;
  std::unique_ptr<LabelHyperText> hyperChatTextLower;
  engine::Vector2 dragDelta{};
  bool isBlocking = false;
  bool isDragging = false;
  bool subscribed = false;
  bool listening = false;
};

}  // namespace vyk::quillon
