#pragma once
// RadarEntitySelected: the panel over the radar's mini-map that shows the selected marker. A
// selection opens it (holding the radar's gestures under "Radar Entity Select is Open", once
// however often markers are selected), clears it and lets the marker fill it; OnClose gives the
// gestures back, hides it and raises RADAR_ENTITY_UNSELECTED.
//
// Guarantees:
//   - Countdowns (state line, bar 1, bar 2) run once per frame while their moment is 0 or more:
//     before the moment the text shows the whole seconds left and a bar remaining / total; from it
//     on the state line shows 0 seconds, a bar its done text and a full bar, and the countdown
//     ends. A bar whose total is 0 or less shows the value 0 instead of dividing by it.
//   - Allegiance colours and bars accept YOU, ALLY, ENEMY (and NONE for colours); any other value
//     is refused with std::out_of_range before anything changes.
//   - Left and centre buttons run the same callback.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "social/radar/DeploymentContext.h"

namespace vyk::quillon {

class IFingerGesturesController;
class IGameData;
class IWindowUIManager;
class MercenarySharedData;
class RadarBaseEntity;
class UIMercenaryModelContext;
class UIModelContextBase;
namespace data {
struct MercenaryData;
}

class RadarEntitySelected final : public engine::Cloneable<RadarEntitySelected> {
 public:
  static constexpr const char* DISABLE_REASON = "Radar Entity Select is Open";

  // A timer bar: a slider and the backing and fill of each side.
  struct RadarTimerBar {
    engine::Ref<engine::Slider> TimeBar;
    engine::Ref<engine::GameObject> YouBacking, AllyBacking, EnemyBacking;
    engine::Ref<engine::GameObject> YouFill, AllyFill, EnemyFill;
    void SetYou(float pValue) { Show(true, false, false, pValue); }
    void SetAlly(float pValue) { Show(false, true, false, pValue); }
    void SetEnemy(float pValue) { Show(false, false, true, pValue); }
    void UpdateValue(float pValue);

   private:
    void Show(bool pYou, bool pAlly, bool pEnemy, float pValue);
  };

  RadarEntitySelected() = default;
  RadarEntitySelected(const RadarEntitySelected& pOther);
  RadarEntitySelected& operator=(const RadarEntitySelected&) = delete;
  ~RadarEntitySelected() override;

  // Set in the scene.
  engine::Ref<engine::GameObject> SelectRoot;
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<engine::GameObject> StateRoot;
  engine::Ref<engine::Text> StateLabel, NextLabel;
  engine::Ref<engine::GameObject> InfoRoot, RegularInfoRoot, CompactInfoRoot;
  engine::Ref<engine::Image> RegularIcon, RegularIconBG, CompactIcon, CompactIconBG;
  engine::Ref<engine::Text> RegularAllegianceLabel, RegularHeaderLabel, RegularPowerLabel, RegularPowerAmountLabel,
      RegularLevelLabel, RegularAmountLabel;
  engine::Ref<engine::Text> CompactAllegianceLabel, CompactHeaderLabel, CompactPowerLabel, CompactPowerAmountLabel,
      CompactLevelLabel, CompactAmountLabel;
  engine::Ref<engine::GameObject> Slider1Root;
  RadarTimerBar Slider1;
  engine::Ref<engine::Text> Slider1Label;
  engine::Ref<engine::GameObject> Slider2Root;
  RadarTimerBar Slider2;
  engine::Ref<engine::Text> Slider2Label;
  engine::Vector4 NoAllegainceColor{0.6F, 0.6F, 0.6F, 1}, SelfAllegainceColor{0, 1, 0, 1}, AllyAllegainceColor{0, 0, 1, 1},
      EnemyAllegainceColor{1, 0, 0, 1};
  engine::Ref<engine::GameObject> RescueMercInfoRoot;
  engine::Ref<UIMercenaryModelContext> MercContext;
  engine::Ref<engine::GameObject> RescueMultiMercInfoRoot;
  engine::Ref<engine::Transform> RescueMercItemRoot;
  engine::Ref<engine::GameObject> MercContextTemplate;
  engine::Ref<engine::GameObject> ButtonsRoot;
  engine::Ref<engine::GameObject> CenterButtonRoot;
  engine::Ref<engine::Text> CenterButtonLabel;
  engine::Ref<engine::GameObject> LeftButtonRoot;
  engine::Ref<engine::Text> LeftButtonLabel;
  engine::Ref<engine::GameObject> RightButtonRoot;
  engine::Ref<engine::Text> RightButtonLabel;

  // Injected at creation (the game container's when unset; the radar's gesture set).
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IFingerGesturesController> gestureController;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  library::ITime* time = &library::Time::Default();

  void OnRadarEntitySelected(RadarBaseEntity* pEntity);
  void Reset();
  void SetTitle(const std::string& pTitle);
  void SetState(const std::string& pStateText, DeploymentAllegiance pAllegiance, const std::string& pNextText,
                float pNextTimeStamp);
  void SetInfo(bool pIsCompact, const std::string& pIconSpriteName, const std::string& pIconBGSpriteName,
               std::function<void()> pIconCallback, const std::string& pAllegianceText, DeploymentAllegiance pAllegiance,
               const std::string& pHeaderText, const std::string& pPowerText, const std::string& pPowerAmountText,
               const std::string& pLevelText, const std::string& pAmountText);
  void SetSlider1(DeploymentAllegiance pAllegiance, const std::string& pText, float pValue);
  void SetSlider2(DeploymentAllegiance pAllegiance, const std::string& pText, float pValue);
  void SetSlider1Timer(DeploymentAllegiance pAllegiance, const std::string& pBaseText, float pTimeStamp, float pTotalTime,
                       const std::string& pDoneText);
  void SetSlider2Timer(DeploymentAllegiance pAllegiance, const std::string& pBaseText, float pTimeStamp, float pTotalTime,
                       const std::string& pDoneText);
  void SetButton(const std::string& pButtonText, std::function<void()> pCallback);
  void SetButtons(const std::string& pLeftButtonText, std::function<void()> pLeftCallback,
                  const std::string& pRightButtonText, std::function<void()> pRightCallback);
  // Sets a mercenary item of the rescue blocks up (the mercenary, the mercenary record and the
  // panel's window manager) and shows it.
  void MapData(UIMercenaryModelContext* pItem, std::shared_ptr<const data::MercenaryData> pData,
               std::shared_ptr<const MercenarySharedData> pSharedData);
  void OnIconClicked() { Run(iconCallback); }
  void OnCenterButtonClicked() { Run(buttonCallback1); }
  void OnLeftButtonClicked() { Run(buttonCallback1); }
  void OnRightButtonClicked() { Run(buttonCallback2); }
  void OnClose();
  engine::Vector4 GetColorForAllegiance(DeploymentAllegiance pAllegiance) const;
  void DisableGesture();
  void EnableGesture();
  // The three countdowns' step of one frame.
  void UpdateTimers();

  bool GestureIsDisabled() const { return gestureIsDisabled; }
  bool IsOpen() const { return SelectRoot && SelectRoot->activeSelf(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateTimers(); }
  void OnDestroy() override;

 private:
  void SetSlider(engine::GameObject* pRoot, RadarTimerBar& pBar, engine::Text* pLabel, DeploymentAllegiance pAllegiance,
                 const std::string& pText, float pValue);
  // One bar's countdown step: its texts, moment and total, the bar and its label.
  void RunBar(const std::string& pBaseText, const std::string& pDoneText, float& pTimeStamp, float pTotalAmount,
              RadarTimerBar& pBar, engine::Text* pLabel, bool pSetUp);
  void RunState(bool pSetUp);
  static void Run(const std::function<void()>& pCallback) {
    if (pCallback) {
      auto copy = pCallback;  // a callback may replace itself
      copy();
    }
  }

  std::function<void()> iconCallback;
  std::function<void()> buttonCallback1;
  std::function<void()> buttonCallback2;
  std::string nextStateBaseText;
  float nextStateTimeStamp = -1;
  // The bars' countdowns: format and done texts, moment (-1: none) and total time.
  std::string slider1BaseText;
  std::string slider1DoneText;
  float slider1TimeStamp = -1;
  float slider1TotalAmount = -1;
  std::string slider2BaseText;
  std::string slider2DoneText;
  float slider2TimeStamp = -1;
  float slider2TotalAmount = -1;
  bool gestureIsDisabled = false;
  bool listening = false;
};

}  // namespace vyk::quillon
