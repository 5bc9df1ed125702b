/*
 * Fills and runs the panel that opens when a radar marker is selected. While enabled it listens
 * for the selection notification, then pauses the radar's finger gestures, shows and clears
 * itself, and hands itself to the marker, which calls back into the setters for title, state,
 * info, bars and buttons. The state line and the two bars can count down to a moment: a setter
 * stores the target time and writes the first text, and UpdateTimers carries it on until the time
 * stamp is put back to -1. Closing, disabling or destroying the panel gives the gestures back.
 */
#include "screens/radar/RadarEntitySelected.h"

#include <algorithm>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "binding/context/UIModelContextBase.h"
#include "core/StringFormat.h"
#include "data/text/GameText.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/di/Container.h"
#include "screens/radar/RadarEntities.h"
#include "screens/radar/RadarSceneParts.h"
#include "social/radar/RadarManager.h"

namespace vyk::quillon {

namespace {

// Unset labels are skipped, so a panel without some of its labels can still be filled.
void SetText(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

void SetColor(const engine::Ref<engine::Text>& pLabel, engine::Vector4 pColor) {
  if (engine::Text* label = pLabel.Get()) label->SetColor(pColor);
}

// NONE is refused because a bar has a backing and a fill for three sides only. The state and info
// texts do accept NONE, which has a colour of its own.
void CheckBarSide(DeploymentAllegiance pAllegiance) {
  if (pAllegiance != DeploymentAllegiance::YOU && pAllegiance != DeploymentAllegiance::ALLY &&
      pAllegiance != DeploymentAllegiance::ENEMY) {
    throw std::out_of_range("a timer bar shows YOU, ALLY or ENEMY only");
  }
}

// Negative times count as 0 and fractions of a second are cut off: -3.2 gives the text for 0
// seconds, 59.9 the text for 59.
std::string Duration(float pSeconds) { return GameText::GetTimeStringFrom(static_cast<int32_t>(std::max(0.0F, pSeconds))); }

}  // namespace

void RadarEntitySelected::RadarTimerBar::UpdateValue(float pValue) {
  if (engine::Slider* bar = TimeBar.Get()) bar->SetValue(pValue);
}

// All six parts are set on every call, so changing a bar from one side to another also hides the
// parts of the previous side.
void RadarEntitySelected::RadarTimerBar::Show(bool pYou, bool pAlly, bool pEnemy, float pValue) {
  radarscene::SetActive(YouBacking, pYou);
  radarscene::SetActive(YouFill, pYou);
  radarscene::SetActive(AllyBacking, pAlly);
  radarscene::SetActive(AllyFill, pAlly);
  radarscene::SetActive(EnemyBacking, pEnemy);
  radarscene::SetActive(EnemyFill, pEnemy);
  UpdateValue(pValue);
}

// Copies the references set on the template and the clock. Listening and gesture flags, services,
// callbacks and countdowns are left out on purpose: a copy that took over a set listening flag
// would never subscribe in OnEnable. A new reference member has to be added both to this list and
// to the remap below.
RadarEntitySelected::RadarEntitySelected(const RadarEntitySelected& pOther)
    : Cloneable(pOther),
      SelectRoot(pOther.SelectRoot),
      TitleLabel(pOther.TitleLabel),
      StateRoot(pOther.StateRoot),
      StateLabel(pOther.StateLabel),
      NextLabel(pOther.NextLabel),
      InfoRoot(pOther.InfoRoot),
      RegularInfoRoot(pOther.RegularInfoRoot),
      CompactInfoRoot(pOther.CompactInfoRoot),
      RegularIcon(pOther.RegularIcon),
      RegularIconBG(pOther.RegularIconBG),
      CompactIcon(pOther.CompactIcon),
      CompactIconBG(pOther.CompactIconBG),
      RegularAllegianceLabel(pOther.RegularAllegianceLabel),
      RegularHeaderLabel(pOther.RegularHeaderLabel),
      RegularPowerLabel(pOther.RegularPowerLabel),
      RegularPowerAmountLabel(pOther.RegularPowerAmountLabel),
      RegularLevelLabel(pOther.RegularLevelLabel),
      RegularAmountLabel(pOther.RegularAmountLabel),
      CompactAllegianceLabel(pOther.CompactAllegianceLabel),
      CompactHeaderLabel(pOther.CompactHeaderLabel),
      CompactPowerLabel(pOther.CompactPowerLabel),
      CompactPowerAmountLabel(pOther.CompactPowerAmountLabel),
      CompactLevelLabel(pOther.CompactLevelLabel),
      CompactAmountLabel(pOther.CompactAmountLabel),
      Slider1Root(pOther.Slider1Root),
      Slider1(pOther.Slider1),
      Slider1Label(pOther.Slider1Label),
      Slider2Root(pOther.Slider2Root),
      Slider2(pOther.Slider2),
      Slider2Label(pOther.Slider2Label),
      NoAllegainceColor(pOther.NoAllegainceColor),
      SelfAllegainceColor(pOther.SelfAllegainceColor),
      AllyAllegainceColor(pOther.AllyAllegainceColor),
      EnemyAllegainceColor(pOther.EnemyAllegainceColor),
      RescueMercInfoRoot(pOther.RescueMercInfoRoot),
      MercContext(pOther.MercContext),
      RescueMultiMercInfoRoot(pOther.RescueMultiMercInfoRoot),
      RescueMercItemRoot(pOther.RescueMercItemRoot),
      MercContextTemplate(pOther.MercContextTemplate),
      ButtonsRoot(pOther.ButtonsRoot),
      CenterButtonRoot(pOther.CenterButtonRoot),
      CenterButtonLabel(pOther.CenterButtonLabel),
      LeftButtonRoot(pOther.LeftButtonRoot),
      LeftButtonLabel(pOther.LeftButtonLabel),
      RightButtonRoot(pOther.RightButtonRoot),
      RightButtonLabel(pOther.RightButtonLabel),
      time(pOther.time) {
  // The copied references still point at the template's own objects, so they are redirected to the
  // clone's objects through the map once it is available. The life token is checked first because
  // the fixup runs later, and this panel may be gone by then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    radarscene::RemapAll(pMap, SelectRoot, TitleLabel, StateRoot, StateLabel, NextLabel, InfoRoot, RegularInfoRoot,
                         CompactInfoRoot, RegularIcon, RegularIconBG, CompactIcon, CompactIconBG, RegularAllegianceLabel,
                         RegularHeaderLabel, RegularPowerLabel, RegularPowerAmountLabel, RegularLevelLabel,
                         RegularAmountLabel, CompactAllegianceLabel, CompactHeaderLabel, CompactPowerLabel,
                         CompactPowerAmountLabel, CompactLevelLabel, CompactAmountLabel, Slider1Root, Slider1Label,
                         Slider2Root, Slider2Label, RescueMercInfoRoot, MercContext, RescueMultiMercInfoRoot,
                         RescueMercItemRoot, MercContextTemplate, ButtonsRoot, CenterButtonRoot, CenterButtonLabel,
                         LeftButtonRoot, LeftButtonLabel, RightButtonRoot, RightButtonLabel);
    // The bars are plain structs copied whole, so the references inside them need a remap of their
    // own.
    for (RadarTimerBar* bar : {&Slider1, &Slider2}) {
      radarscene::RemapAll(pMap, bar->TimeBar, bar->YouBacking, bar->AllyBacking, bar->EnemyBacking, bar->YouFill,
                           bar->AllyFill, bar->EnemyFill);
    }
  });
}

RadarEntitySelected::~RadarEntitySelected() = default;

// Starts with the panel hidden, wires the buttons and looks up the services. OnEnable can
// subscribe only when notificationCenter is set, so the lookup has to come before it.
void RadarEntitySelected::Awake() {
  radarscene::SetActive(SelectRoot, false);
  engine::Transform* root = transform();
  radarscene::Wire(root, "CenterButton", [this] { OnCenterButtonClicked(); });
  radarscene::Wire(root, "LeftButton", [this] { OnLeftButtonClicked(); });
  radarscene::Wire(root, "RightButton", [this] { OnRightButtonClicked(); });
  radarscene::Wire(root, "CloseButton", [this] { OnClose(); });
  radarscene::Wire(root, "IconButton", [this] { OnIconClicked(); });
  if (di::Container* container = library::GameContainer::Container()) {
    // A service that is already set is kept; the container fills only the gaps. Those that stay
    // null are checked before use in this file.
    if (!notificationCenter) notificationCenter = container->TryResolve<library::INotificationCenter>();
    if (!gameData) gameData = container->TryResolve<IGameData>();
    if (!gestureController) gestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::RADAR_ID);
    if (!windowUIManager) windowUIManager = container->TryResolve<IWindowUIManager>();
  }
}

// Listening follows the panel's life in the scene: a cached copy of the window (inactive) neither
// hears selections nor holds the gestures.
void RadarEntitySelected::OnEnable() {
  // The flag keeps repeated enabling from adding a second listener, which would fill the panel
  // twice for one tap.
  if (!listening && notificationCenter) {
    notificationCenter->AddListener(RadarNotifications::RADAR_ENTITY_SELECTED,
                                    library::NotifyDelegate<RadarBaseEntity*>::From(this, &RadarEntitySelected::OnRadarEntitySelected));
    listening = true;
  }
}

// Shares the teardown with OnDestroy. Being disabled and then destroyed runs it twice, and the
// second run does nothing, since both of its steps are guarded by flags.
void RadarEntitySelected::OnDisable() { OnDestroy(); }

void RadarEntitySelected::OnDestroy() {
  // Comes before the listener check, so gestures held by an open panel are released even if it is
  // not listening.
  EnableGesture();
  if (listening && notificationCenter) {
    listening = false;
    radarscene::ForgetListeners([&] {
      // The delegate has to name the same object and method as in OnEnable to match the listener
      // added there.
      notificationCenter->RemoveListener(RadarNotifications::RADAR_ENTITY_SELECTED,
                                         library::NotifyDelegate<RadarBaseEntity*>::From(this, &RadarEntitySelected::OnRadarEntitySelected));
    });
  }
}

// Reset has to run before the marker fills the panel, since it hides the sections and drops the
// callbacks that the marker is about to set. A null marker leaves the panel open with an empty
// title and its sections hidden. Selecting another marker while the panel is open is fine: the
// gestures are already held and are not disabled again.
void RadarEntitySelected::OnRadarEntitySelected(RadarBaseEntity* pEntity) {
  DisableGesture();
  radarscene::SetActive(SelectRoot, true);
  Reset();
  if (pEntity != nullptr) pEntity->SetSelectedUI(this);
}

// Markers turn on only the sections they need, so whatever the previous one showed has to go
// first. Label texts other than the title stay as they are, hidden with their sections until a
// setter rewrites them.
void RadarEntitySelected::Reset() {
  SetTitle({});
  for (const auto* root : {&StateRoot, &InfoRoot, &RegularInfoRoot, &CompactInfoRoot, &Slider1Root, &Slider2Root,
                           &RescueMercInfoRoot, &RescueMultiMercInfoRoot, &ButtonsRoot}) {
    radarscene::SetActive(*root, false);
  }
  iconCallback = nullptr;
  buttonCallback1 = nullptr;
  buttonCallback2 = nullptr;
  // A negative time stamp means no countdown. Without this, the previous marker's timers would go
  // on writing into the new marker's labels and bars.
  nextStateTimeStamp = -1;
  slider1TimeStamp = -1;
  slider2TimeStamp = -1;
}

void RadarEntitySelected::SetTitle(const std::string& pTitle) { SetText(TitleLabel, pTitle); }

void RadarEntitySelected::SetState(const std::string& pStateText, DeploymentAllegiance pAllegiance,
                                   const std::string& pNextText, float pNextTimeStamp) {
  // The colour is looked up before anything changes, so a value outside the enum throws with the
  // state section untouched.
  const engine::Vector4 colour = GetColorForAllegiance(pAllegiance);
  radarscene::SetActive(StateRoot, true);
  SetText(StateLabel, pStateText);
  SetColor(StateLabel, colour);
  nextStateBaseText = pNextText;
  nextStateTimeStamp = pNextTimeStamp;
  // Writes the first text at once instead of waiting for the next UpdateTimers. A negative
  // pNextTimeStamp starts no countdown and leaves NextLabel alone.
  RunState(true);
}

// Both layouts get the same texts and colour, and pIsCompact only decides which one is visible.
// The two unnamed strings are ignored.
void RadarEntitySelected::SetInfo(bool pIsCompact, const std::string&, const std::string&, std::function<void()> pIconCallback,
                                  const std::string& pAllegianceText, DeploymentAllegiance pAllegiance,
                                  const std::string& pHeaderText, const std::string& pPowerText,
                                  const std::string& pPowerAmountText, const std::string& pLevelText,
                                  const std::string& pAmountText) {
  const engine::Vector4 colour = GetColorForAllegiance(pAllegiance);
  radarscene::SetActive(InfoRoot, true);
  radarscene::SetActive(CompactInfoRoot, pIsCompact);
  radarscene::SetActive(RegularInfoRoot, !pIsCompact);
  iconCallback = std::move(pIconCallback);
  SetText(RegularAllegianceLabel, pAllegianceText);
  SetText(CompactAllegianceLabel, pAllegianceText);
  SetText(RegularHeaderLabel, pHeaderText);
  SetText(CompactHeaderLabel, pHeaderText);
  SetText(RegularPowerLabel, pPowerText);
  SetText(CompactPowerLabel, pPowerText);
  SetText(RegularPowerAmountLabel, pPowerAmountText);
  SetText(CompactPowerAmountLabel, pPowerAmountText);
  SetText(RegularLevelLabel, pLevelText);
  SetText(CompactLevelLabel, pLevelText);
  SetText(RegularAmountLabel, pAmountText);
  SetText(CompactAmountLabel, pAmountText);
  SetColor(RegularAllegianceLabel, colour);
  SetColor(CompactAllegianceLabel, colour);
}

// Common part of both bars. The side is checked first, so a refused one throws before anything is
// shown. InfoRoot is turned on here too, since Reset hides it and a marker may show a bar without
// calling SetInfo.
void RadarEntitySelected::SetSlider(engine::GameObject* pRoot, RadarTimerBar& pBar, engine::Text* pLabel,
                                    DeploymentAllegiance pAllegiance, const std::string& pText, float pValue) {
  CheckBarSide(pAllegiance);
  radarscene::SetActive(InfoRoot, true);
  if (pRoot != nullptr) pRoot->SetActive(true);
  if (pLabel != nullptr) pLabel->SetText(pText);
  switch (pAllegiance) {
    case DeploymentAllegiance::YOU: pBar.SetYou(pValue); break;
    case DeploymentAllegiance::ALLY: pBar.SetAlly(pValue); break;
    // Only ENEMY can get here, because CheckBarSide has thrown for the rest.
    default: pBar.SetEnemy(pValue); break;
  }
}

// Sets a fixed value and leaves slider1TimeStamp alone. The value lasts because Reset has set the
// time stamp to -1; a countdown still running would overwrite it at the next UpdateTimers.
void RadarEntitySelected::SetSlider1(DeploymentAllegiance pAllegiance, const std::string& pText, float pValue) {
  SetSlider(Slider1Root.Get(), Slider1, Slider1Label.Get(), pAllegiance, pText, pValue);
}

void RadarEntitySelected::SetSlider2(DeploymentAllegiance pAllegiance, const std::string& pText, float pValue) {
  SetSlider(Slider2Root.Get(), Slider2, Slider2Label.Get(), pAllegiance, pText, pValue);
}

// SetSlider1 picks the side and blanks the bar, then RunBar writes the real text and value
// straight away. With pTimeStamp 130, pTotalTime 60 and the clock at 100, the bar starts with 30
// seconds left and a value of 0.5. A negative pTimeStamp leaves the label empty and the bar at 0.
void RadarEntitySelected::SetSlider1Timer(DeploymentAllegiance pAllegiance, const std::string& pBaseText, float pTimeStamp,
                                          float pTotalTime, const std::string& pDoneText) {
  SetSlider1(pAllegiance, {}, 0);
  slider1BaseText = pBaseText;
  slider1DoneText = pDoneText;
  slider1TimeStamp = pTimeStamp;
  slider1TotalAmount = pTotalTime;
  RunBar(slider1BaseText, slider1DoneText, slider1TimeStamp, slider1TotalAmount, Slider1, Slider1Label.Get(), true);
}

void RadarEntitySelected::SetSlider2Timer(DeploymentAllegiance pAllegiance, const std::string& pBaseText, float pTimeStamp,
                                          float pTotalTime, const std::string& pDoneText) {
  SetSlider2(pAllegiance, {}, 0);
  slider2BaseText = pBaseText;
  slider2DoneText = pDoneText;
  slider2TimeStamp = pTimeStamp;
  slider2TotalAmount = pTotalTime;
  RunBar(slider2BaseText, slider2DoneText, slider2TimeStamp, slider2TotalAmount, Slider2, Slider2Label.Get(), true);
}

// The centre button and the left button of SetButtons share buttonCallback1, which works because
// the two are never shown together.
void RadarEntitySelected::SetButton(const std::string& pButtonText, std::function<void()> pCallback) {
  radarscene::SetActive(ButtonsRoot, true);
  radarscene::SetActive(CenterButtonRoot, true);
  radarscene::SetActive(LeftButtonRoot, false);
  radarscene::SetActive(RightButtonRoot, false);
  SetText(CenterButtonLabel, pButtonText);
  buttonCallback1 = std::move(pCallback);
}

void RadarEntitySelected::SetButtons(const std::string& pLeftButtonText, std::function<void()> pLeftCallback,
                                     const std::string& pRightButtonText, std::function<void()> pRightCallback) {
  radarscene::SetActive(ButtonsRoot, true);
  radarscene::SetActive(CenterButtonRoot, false);
  radarscene::SetActive(LeftButtonRoot, true);
  radarscene::SetActive(RightButtonRoot, true);
  SetText(LeftButtonLabel, pLeftButtonText);
  SetText(RightButtonLabel, pRightButtonText);
  buttonCallback1 = std::move(pLeftCallback);
  buttonCallback2 = std::move(pRightCallback);
}

// The item is shown only after Setup, so it does not appear with its earlier contents. A null item
// is skipped.
void RadarEntitySelected::MapData(UIMercenaryModelContext* pItem, std::shared_ptr<const data::MercenaryData> pData,
                                  std::shared_ptr<const MercenarySharedData> pSharedData) {
  if (pItem == nullptr) return;
  pItem->Setup(std::move(pData), std::move(pSharedData), windowUIManager);
  pItem->gameObject()->SetActive(true);
}

// The notification goes out last, so listeners find the gestures released and the panel hidden.
// Callbacks and countdowns are not cleared here; the next selection's Reset does that.
void RadarEntitySelected::OnClose() {
  EnableGesture();
  radarscene::SetActive(SelectRoot, false);
  if (notificationCenter) notificationCenter->Notify(RadarNotifications::RADAR_ENTITY_UNSELECTED);
}

// There is no default case, so compilers can warn when a new allegiance lacks a colour. The throw
// catches values cast from outside the enum.
engine::Vector4 RadarEntitySelected::GetColorForAllegiance(DeploymentAllegiance pAllegiance) const {
  switch (pAllegiance) {
    case DeploymentAllegiance::YOU: return SelfAllegainceColor;
    case DeploymentAllegiance::ALLY: return AllyAllegainceColor;
    case DeploymentAllegiance::ENEMY: return EnemyAllegainceColor;
    case DeploymentAllegiance::NONE: return NoAllegainceColor;
  }
  throw std::out_of_range("not an allegiance");
}

// The flag pairs each Disable with one Enable under the same reason, however many markers are
// selected in between. It also keeps OnDestroy from releasing gestures that this panel never held.
void RadarEntitySelected::DisableGesture() {
  if (gestureIsDisabled) return;
  if (gestureController) gestureController->Disable(DISABLE_REASON);
  gestureIsDisabled = true;
}

void RadarEntitySelected::EnableGesture() {
  if (!gestureIsDisabled) return;
  if (gestureController) gestureController->Enable(DISABLE_REASON);
  gestureIsDisabled = false;
}

// Moves all three countdowns on. Those with a negative time stamp return at once, so calling this
// with nothing running is cheap.
void RadarEntitySelected::UpdateTimers() {
  RunState(false);
  RunBar(slider1BaseText, slider1DoneText, slider1TimeStamp, slider1TotalAmount, Slider1, Slider1Label.Get(), false);
  RunBar(slider2BaseText, slider2DoneText, slider2TimeStamp, slider2TotalAmount, Slider2, Slider2Label.Get(), false);
}

// Writes the time left until nextStateTimeStamp into the base text. At set-up a moment already
// past shows as 0 and stays pending: with a time stamp of 90 and the clock at 100, SetState writes
// 0 seconds, and the next UpdateTimers writes it again and stops the countdown. A missing clock
// reads as 0.
void RadarEntitySelected::RunState(bool pSetUp) {
  if (nextStateTimeStamp < 0) return;
  const float now = time != nullptr ? time->RealTime() : 0.0F;
  if (pSetUp || nextStateTimeStamp > now) {
    SetText(NextLabel, library::StringFormat::Format(nextStateBaseText, Duration(nextStateTimeStamp - now)));
    return;
  }
  SetText(NextLabel, library::StringFormat::Format(nextStateBaseText, Duration(0)));
  nextStateTimeStamp = -1;
}

// The time stamp is taken by reference so that the finished countdown can switch off its own slot.
// The bar shows the share of time still to go, so it shrinks towards 0 while running.
void RadarEntitySelected::RunBar(const std::string& pBaseText, const std::string& pDoneText, float& pTimeStamp,
                                 float pTotalAmount, RadarTimerBar& pBar, engine::Text* pLabel, bool pSetUp) {
  if (pTimeStamp < 0) return;
  const float now = time != nullptr ? time->RealTime() : 0.0F;
  // The refresh at set-up only shows the time left (0 for a moment already past); the frames end it.
  if (pSetUp || pTimeStamp > now) {
    const float remaining = std::max(0.0F, pTimeStamp - now);
    if (pLabel != nullptr) pLabel->SetText(library::StringFormat::Format(pBaseText, Duration(remaining)));
    // A total of 0 or less has no fraction to show.
    pBar.UpdateValue(pTotalAmount > 0 ? remaining / pTotalAmount : 0.0F);
    return;
  }
  if (pLabel != nullptr) pLabel->SetText(pDoneText);
  // A finished bar jumps to full beside the done text. Setting the time stamp to -1 makes this
  // happen once, and later calls leave the label and bar alone.
  pBar.UpdateValue(1);
  pTimeStamp = -1;
}

}  // namespace vyk::quillon
