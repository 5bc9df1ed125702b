#pragma once
// PopInUI: a HUD banner that slides a notice (icon, title, text, optional button) in from the side,
// holds it and slides it out again, one notice after the other. Notices arrive as PopInData with
// the notification PopInNotifications::PUSH_POPIN; each is handed the notification centre, the
// data centre and the game data first. A banner that is showing a notice queues a new one in the
// queue shared by every banner; an idle banner shows it at once, and any banner takes the next
// notice from that queue.
//
// The timeline of a notice, with T = TweenTime and S = ShowTime, on the frame time of
// Time::Default: the banner's anchored x moves from HiddenX to ShownX at t / T (slide in, 0 < t <= T),
// stands shown until T + S, moves back over the next T, and after 2T + S the next notice starts
// from the hidden position. T = 0 makes the slides instantaneous. Pressing the button runs the
// notice's own action and jumps to the slide out (unless it runs already). Enabling the banner
// again drops the notice it was showing.
//
// BuildInto places the banner the HUD carries (OBJECT_NAME, with its icon, title, text and button)
// under a parent, hidden, its button wired to OnButtonClicked:
//
//   PopInUI::BuildInto(hudRoot->transform());
//
// Main thread only.

#include <deque>
#include <memory>
#include <string>

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IGameData;

class PopInUI final : public engine::Cloneable<PopInUI> {
 public:
  // One notice.
  class PopInData {
   public:
    virtual ~PopInData() = default;
    virtual void Inject(const std::shared_ptr<library::INotificationCenter>& /*pNotificationCenter*/,
                        const std::shared_ptr<library::IDataCenter>& /*pDataCenter*/,
                        const std::shared_ptr<IGameData>& /*pGameData*/) {}
    virtual std::string GetIconSpriteName() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetContent() const = 0;
    virtual bool HasButton() const { return false; }
    virtual std::string GetButtonText() const { return {}; }
    virtual void OnButtonClicked() {}
  };

  // The placeholder notice: fixed values, no action.
  class DummyPopInData final : public PopInData {
   public:
    DummyPopInData(std::string pTitle, std::string pContent, bool pHasButton, std::string pButtonText, std::string pSpriteName)
        : dummyIconName(std::move(pSpriteName)),
          dummyTitle(std::move(pTitle)),
          dummyContent(std::move(pContent)),
          dummyButtonText(std::move(pButtonText)),
          dummyHasButton(pHasButton) {}
    std::string GetIconSpriteName() const override { return dummyIconName; }
    std::string GetTitle() const override { return dummyTitle; }
    std::string GetContent() const override { return dummyContent; }
    bool HasButton() const override { return dummyHasButton; }
    std::string GetButtonText() const override { return dummyButtonText; }

   private:
    std::string dummyIconName;
    std::string dummyTitle;
    std::string dummyContent;
    std::string dummyButtonText;
    bool dummyHasButton;
  };

  static constexpr const char* OBJECT_NAME = "PopInBanner";
  static constexpr const char* ICON = "Icon";
  static constexpr const char* TITLE = "Title";
  static constexpr const char* CONTENT = "Content";
  static constexpr const char* BUTTON = "Button";
  static constexpr const char* BUTTON_TEXT = "ButtonText";
  // The HUD banner's slide: from off the left edge to its place in a quarter second, shown for four.
  static constexpr float HUD_SHOWN_X = 0;
  static constexpr float HUD_HIDDEN_X = -480;
  static constexpr float HUD_TWEEN_TIME = 0.25f;
  static constexpr float HUD_SHOW_TIME = 4;

  PopInUI() = default;
  PopInUI(const PopInUI& pOther);

  // Places the HUD's banner under pParent and returns it.
  static PopInUI* BuildInto(engine::Transform* pParent);

  // Editor fields.
  float ShownX = 0;
  float HiddenX = 0;
  float TweenTime = 0;
  float ShowTime = 0;
  engine::Ref<engine::RectTransform> RectangleTransform;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Content;
  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::Text> ButtonText;

  // The waiting notices of every banner.
  static std::deque<std::shared_ptr<PopInData>>& DataQueue();

  const std::shared_ptr<PopInData>& currentData() const { return current; }
  float currentDuration() const { return duration; }

  // Wired to the button.
  void OnButtonClicked();
  void OnReceiveData(std::shared_ptr<PopInData> pData);

 protected:
  void Awake() override;
  void OnEnable() override { needsReset = true; }
  void OnDestroy() override;
  void Update() override;

 private:
  void SetCurrent(std::shared_ptr<PopInData> pData);
  void MoveToNext();
  void SetPosition(float pProgress);

  std::shared_ptr<library::INotificationCenter> NotificationCenter;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<PopInData> current;
  float duration = 0;
  bool needsReset = false;
};

VYK_TYPE_NAME(PopInUI::PopInData, "VYK.Quillon.PopInUI+PopInData")

struct PopInNotifications {
  // The prefix names "PopInNotification" in the singular.
  static constexpr const char* PREFIX = "VYK.Quillon.PopInNotification.";
  static inline const library::NotificationKey<std::shared_ptr<PopInUI::PopInData>> PUSH_POPIN{
      std::string(PREFIX) + "PUSH_POPIN"};
};

}  // namespace vyk::quillon
