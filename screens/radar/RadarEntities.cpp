/*
 * Drives the markers on the radar: their place, colour, zoom, off-screen arrow and the text and
 * button of the selection panel. Init hands a marker its services and hooks it to the view's zoom;
 * a kind-specific setter then stores the data, places the marker and may recolour it. A click goes
 * out as a notification carrying the marker, and SetSelectedUI fills a panel from the stored data.
 * The panel's button usually leads to a map cell, by a camera move on the map or a transition
 * window elsewhere. Cloned markers have their scene references remapped by fixups.
 */
#include "screens/radar/RadarEntities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/GenericPlayerData.h"
#include "app/services/IGameData.h"
#include "net/messages/GenericAllianceData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/TextMarkup.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/MapTileGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/ArmyData.h"
#include "map/model/IMapEntity.h"
#include "map/model/IMapManager.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "screens/radar/RadarEntitySelected.h"
#include "screens/radar/RadarOffscreenArrows.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarViewHandler.h"
#include "social/radar/RadarManager.h"

namespace vyk::quillon {

namespace {

constexpr RadarColor WHITE{1, 1, 1, 1};
constexpr RadarColor GREY{0.4F, 0.4F, 0.4F, 1};

engine::Color ToColor(RadarColor pColor) { return {pColor.x, pColor.y, pColor.z, pColor.w}; }

// "[TAG] Name" through the header format; a player's tag and name go in with their tags escaped,
// so they read as written and none of their mark-up or links is live.
std::string Header(const std::string& pTag, const std::string& pName) {
  const std::string name = library::TextMarkup::EscapeTags(pName);
  // An empty tag leaves the TAG element out altogether instead of passing it with an empty value.
  if (pTag.empty()) return GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::NAME), name}});
  return GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::TAG), library::TextMarkup::EscapeTags(pTag)},
                                    {static_cast<int32_t>(HeaderElement::NAME), name}});
}

// A missing owner gives an empty string. An owner without an alliance gets an empty tag, which
// Header then drops, so the name stands alone.
std::string OwnerHeader(const GenericPlayerData* pOwner) {
  if (pOwner == nullptr) return {};
  const std::string tag = pOwner->Alliance ? pOwner->Alliance->Tag : std::string();
  return Header(tag, pOwner->Name);
}

std::string AllegianceText(DeploymentAllegiance pAllegiance) {
  return GameText::Get(GameTextID::GetAllegianceTextID(pAllegiance, false));
}

std::string LevelText(int32_t pLevel) {
  return GameText::GetSubstitution("LEVEL_TEXT", std::map<std::string, std::string>{{"{0}", std::to_string(pLevel)}});
}

// The caller's instance wins over the container's. The result can still be null when there is no
// container, so callers test it before use.
std::shared_ptr<IGameData> ResolveGameData(const std::shared_ptr<IGameData>& pGiven) {
  if (pGiven) return pGiven;
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IGameData>() : nullptr;
}

// A whole number with group separators ("N0").
std::string GroupedNumber(int64_t pValue) {
  // The negation is done in unsigned arithmetic because the lowest int64 value has no positive
  // counterpart in int64; here it wraps to 2^63 as wanted.
  const uint64_t magnitude = pValue < 0 ? uint64_t{0} - static_cast<uint64_t>(pValue) : static_cast<uint64_t>(pValue);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  // The first group takes the digits left over after splitting into threes. 1234567 has 7 digits,
  // so lead is 1 and commas go before indexes 1 and 4: 1,234,567. For 123456 lead is 0, and the
  // test for i != 0 keeps a comma from coming first.
  const size_t lead = digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && i % 3 == lead) out += ',';
    out += digits[i];
  }
  return pValue < 0 ? "-" + out : out;
}

}  // namespace

// --- base ---------------------------------------------------------------------------------------

RadarBaseEntity::RadarBaseEntity(const RadarBaseEntity& pOther)
    : RadarLocationTarget(pOther),
      ColoredSprites(pOther.ColoredSprites),
      ColoredSpritesDark(pOther.ColoredSpritesDark),
      BookMarkRoot(pOther.BookMarkRoot),
      ZoomShowThreshold(pOther.ZoomShowThreshold),
      SelectedZoomMin(pOther.SelectedZoomMin),
      SelectedZoomMax(pOther.SelectedZoomMax),
      offScreenArrowObject(pOther.offScreenArrowObject),
      isBookMarked(pOther.isBookMarked),
      time(pOther.time),
      mainColor(pOther.mainColor),
      darkColor(pOther.darkColor) {
  // The copied references are still the source's, so the fixup passes them through the clone map
  // once it is there. The life token covers a copy that is gone before the fixup runs. The
  // initialiser list does not name viewHandler, the services or zoomSubscribed; Init is what sets
  // them.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    radarscene::RemapAll(pMap, ColoredSprites, ColoredSpritesDark, BookMarkRoot, offScreenArrowObject);
  });
}

RadarBaseEntity::~RadarBaseEntity() = default;

void RadarBaseEntity::Init(RadarViewHandler* pViewHandler, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                           std::shared_ptr<IWindowUIManager> pWindowUIManager, std::shared_ptr<map::IMapManager> pMapManager) {
  // Must come before viewHandler is replaced, since it unsubscribes from the handler held at that
  // moment. Otherwise a second Init would leave the marker subscribed to the former view.
  UnsubscribeZoom();
  viewHandler = pViewHandler;
  notificationCenter = std::move(pNotificationCenter);
  windowUIManager = std::move(pWindowUIManager);
  mapManager = std::move(pMapManager);
  // A tap on the marker's body selects it.
  if (auto* body = gameObject()->GetComponent<engine::Button>()) {
    // Clearing first keeps a repeated Init from making one tap fire twice. It also drops listeners
    // that other code added to this button.
    body->onClick.RemoveAllListeners();
    body->onClick.AddListener([self = LifeToken(), this] {
      if (!self.expired()) OnBodyClicked();
    });
  }
  if (RadarViewHandler* view = viewHandler.Get()) {
    // The callback holds a bare pointer to this marker, with no life token, so the subscription
    // has to end before the marker does. Dispose and OnDestroy both see to that; the destructor
    // does not.
    view->ZoomCallback.Subscribe(this, [this](float pZoom) { OnZoomChanged(pZoom); });
    zoomSubscribed = true;
    // Applies the present zoom at once, so scale and visibility are right before the first zoom
    // change arrives.
    SetZoom(view->GetZoom());
  }
}

// The flag makes repeated calls harmless, which matters because Init, Dispose and OnDestroy can
// each call this for the same subscription. It is cleared even if the view has already gone.
void RadarBaseEntity::UnsubscribeZoom() {
  if (!zoomSubscribed) return;
  zoomSubscribed = false;
  if (RadarViewHandler* view = viewHandler.Get()) view->ZoomCallback.Unsubscribe(this);
}

// The arrow takes the colours the other way round: its body gets the dark colour and its glow the
// main one.
void RadarBaseEntity::SetColor(RadarColor pColor, RadarColor pColorDark) { SetColor(pColor, pColorDark, pColorDark, pColor); }

// Records both colours, then paints whichever sprites still exist; empty references are skipped.
// The arrow's colours are passed separately and are not stored here.
void RadarBaseEntity::SetColor(RadarColor pColor, RadarColor pColorDark, RadarColor pOffScreenArrowColor,
                               RadarColor pOffScreenArrowGlowColor) {
  mainColor = pColor;
  darkColor = pColorDark;
  for (const auto& sprite : ColoredSprites) {
    if (engine::SpriteRenderer* s = sprite.Get()) s->color = ToColor(pColor);
  }
  for (const auto& sprite : ColoredSpritesDark) {
    if (engine::SpriteRenderer* s = sprite.Get()) s->color = ToColor(pColorDark);
  }
  if (RadarOffScreenArrowObject* arrow = offScreenArrowObject.Get()) {
    arrow->SetArrowColor(pOffScreenArrowColor, pOffScreenArrowGlowColor);
    arrow->UpdateStatus();
  }
}

void RadarBaseEntity::SetArrowActive(bool pIsActive) {
  if (RadarOffScreenArrowObject* arrow = offScreenArrowObject.Get()) arrow->SetActive(pIsActive);
}

void RadarBaseEntity::SetBookmark(bool pIsBookmark) {
  isBookMarked = pIsBookmark;
  radarscene::SetActive(BookMarkRoot, pIsBookmark);
}

void RadarBaseEntity::SetPosition(float pX, float pY) {
  engine::Transform* placement = transform();
  // The local z is kept, so moving a marker does not change its depth.
  placement->SetLocalPosition({pX, pY, placement->localPosition().z});
  if (RadarOffScreenArrowObject* arrow = offScreenArrowObject.Get()) arrow->UpdateStatus();
}

// The marker's scale is the zoom value itself. The threshold is inclusive: with a threshold of 2,
// a zoom of 2 still shows the marker and 2.5 switches its whole game object off. A later call with
// a smaller zoom switches it on again.
void RadarBaseEntity::SetZoom(float pZoom) {
  transform()->SetLocalScale({pZoom, pZoom, 1});
  gameObject()->SetActive(pZoom <= ZoomShowThreshold);
}

// Sends the marker itself as a plain pointer, so a receiver that keeps it must allow for the
// marker being destroyed later. With no notification centre the click has no effect.
void RadarBaseEntity::EntityClicked() {
  if (notificationCenter) notificationCenter->Notify(RadarNotifications::RADAR_ENTITY_SELECTED, this);
}

// Fallback for kinds without their own version: it sets the title and leaves the panel's info and
// button untouched.
void RadarBaseEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI != nullptr) pSelectedUI->SetTitle(KindName());
}

void RadarBaseEntity::Dispose() {
  // Has to run while viewHandler is still set; after the next line there would be no view left to
  // unsubscribe from.
  UnsubscribeZoom();
  viewHandler = nullptr;
  engine::Destroy(gameObject());
}

// Covers a marker destroyed without Dispose, for instance together with its parent. After Dispose
// the flag is already down and this does nothing.
void RadarBaseEntity::OnDestroy() { UnsubscribeZoom(); }

engine::Vector2 RadarBaseEntity::GetPos() const {
  const engine::Vector3 at = transform()->localPosition();
  return {at.x, at.y};
}

// Compares with a tolerance because the cell coordinates are held as floats in the transform.
bool RadarBaseEntity::IsAt(float pX, float pY) const {
  const engine::Vector2 at = GetPos();
  return engine::Approximately(at.x, pX) && engine::Approximately(at.y, pY);
}

// std::clamp is undefined when its low bound exceeds its high one, so the two limits are sorted
// first and may be set in either order. With SelectedZoomMin 3 and SelectedZoomMax 1, a zoom of 5
// becomes 3 and a zoom of 2 stays.
float RadarBaseEntity::GetZoomGoal(float pCurrentZoom) const {
  return std::clamp(pCurrentZoom, std::min(SelectedZoomMax, SelectedZoomMin), std::max(SelectedZoomMax, SelectedZoomMin));
}

// On the map the open windows are closed first, so the camera move happens in view of the player.
// In other contexts the cell travels inside a transition window's data. Whatever service is
// missing, its step is skipped silently.
void RadarBaseEntity::GoToCell(library::Point2D pCell) const {
  if (GameUtil::IsMapContext()) {
    if (windowUIManager) windowUIManager->CloseCurrentToHUD();
    if (notificationCenter) notificationCenter->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, pCell);
    return;
  }
  if (IWindowUIStack* system = windowUIManager ? windowUIManager->SystemStack() : nullptr) {
    system->OpenWindow(std::make_shared<TransitionUIData>(pCell, true));
  }
}

// --- army markers -------------------------------------------------------------------------------

RadarArmyBaseEntity::RadarArmyBaseEntity(const RadarArmyBaseEntity& pOther)
    : RadarBaseEntity(pOther),
      ColoredUISprites(pOther.ColoredUISprites),
      ColoredUISpritesDark(pOther.ColoredUISpritesDark),
      ArmyRoot(pOther.ArmyRoot),
      ArmySlider(pOther.ArmySlider),
      ArmySliderRect(pOther.ArmySliderRect),
      SelfColor(pOther.SelfColor),
      SelfColorDark(pOther.SelfColorDark),
      AllyColor(pOther.AllyColor),
      AllyColorDark(pOther.AllyColorDark),
      EnemyColor(pOther.EnemyColor),
      EnemyColorDark(pOther.EnemyColorDark),
      LineLength(pOther.LineLength),
      ArrivalTimeStamp(pOther.ArrivalTimeStamp),
      RelativeTravelTime(pOther.RelativeTravelTime),
      distance(pOther.distance),
      Allegiance(pOther.Allegiance) {
  // Handles only the references this class adds; the base constructor has already registered a
  // fixup for its own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    radarscene::RemapAll(pMap, ColoredUISprites, ColoredUISpritesDark, ArmyRoot, ArmySlider, ArmySliderRect);
  });
}

// The result is above zero even without a view or with a zero or negative zoom, so Set can divide
// by it.
float RadarArmyBaseEntity::CurrentRadarZoom() const {
  const RadarViewHandler* view = viewHandler.Get();
  const float zoom = view != nullptr ? view->GetZoom() : 1.0F;
  return zoom > 0 ? zoom : 1.0F;
}

void RadarArmyBaseEntity::SetSelf(library::Point2D pStart, library::Point2D pEnd, float pArrivalTimeStamp, float pTravelTime) {
  Set(pStart, pEnd, pArrivalTimeStamp, pTravelTime, SelfColor, SelfColorDark);
  // Set knows only colours, so the allegiance is recorded separately. This runs even when Set
  // returns early for a march of zero length.
  Allegiance = DeploymentAllegiance::YOU;
}

void RadarArmyBaseEntity::SetOther(library::Point2D pStart, library::Point2D pEnd, float pArrivalTimeStamp, float pTravelTime,
                                   bool pIsAlly) {
  if (pIsAlly) {
    Set(pStart, pEnd, pArrivalTimeStamp, pTravelTime, AllyColor, AllyColorDark);
    Allegiance = DeploymentAllegiance::ALLY;
  } else {
    Set(pStart, pEnd, pArrivalTimeStamp, pTravelTime, EnemyColor, EnemyColorDark);
    Allegiance = DeploymentAllegiance::ENEMY;
  }
}

// Places the marker on the destination and lays the line from there back towards the start.
// Colours and progress come last, after the geometry is settled.
void RadarArmyBaseEntity::Set(library::Point2D pStart, library::Point2D pEnd, float pArrivalTimeStamp, float pTravelTime,
                              RadarColor pColor, RadarColor pDarkColor) {
  distance = pEnd - pStart;
  ArrivalTimeStamp = pArrivalTimeStamp;
  RelativeTravelTime = pTravelTime;
  if (!(distance.Magnitude() > 0)) {
    // Equal start and end give no direction to draw. An arrival of -1 lies before the clock, so
    // later calls to UpdateArmyProgress keep the line hidden. The early return leaves the marker's
    // former position and colours as they were.
    ArrivalTimeStamp = -1;
    if (engine::RectTransform* root = ArmyRoot.Get()) root->gameObject()->SetActive(false);
    return;
  }
  SetPosition(static_cast<float>(pEnd.x), static_cast<float>(pEnd.y));
  const float rootScale = ArmyRoot ? ArmyRoot->localScale().x : 1.0F;
  // The slider's width is multiplied by the root's scale and by the marker's zoom scale, so both
  // are divided out. For a distance of (3, 4) the magnitude is 5; a root scale of 0.5 gives a
  // LineLength of 10, and zoom 2 a width of 5. On screen 5 * 0.5 * 2 is 5 cells again.
  LineLength = distance.Magnitude() / (rootScale != 0 ? rootScale : 1.0F);
  if (engine::RectTransform* slider = ArmySliderRect.Get()) {
    slider->SetSizeDelta({LineLength / CurrentRadarZoom(), slider->sizeDelta().y});
  }
  // The angle is the line's direction on the screen, where the cells lie diagonally: the line is
  // turned in the screen's frame, whatever turn the cells' root below it has.
  if (engine::RectTransform* root = ArmyRoot.Get()) root->SetRotation(engine::Quaternion::Euler(0, 0, GetAngle(distance)));
  SetColor(pColor, pDarkColor);
  UpdateArmyProgress();
}

// Returns the vector's ordinary counter-clockwise angle plus 225 degrees, wrapped into 0 up to but
// not including 360. (1, 0) gives 225, (0, 1) gives 315, (-1, 0) gives 45 and (0, -1) gives 135. A
// zero vector gets 225, the same as (1, 0), which avoids dividing by zero.
float RadarArmyBaseEntity::GetAngle(library::Point2D pTravelVector) {
  const float length = pTravelVector.Magnitude();
  if (!(length > 0)) return 225.0F;
  const float a = std::asin(static_cast<float>(pTravelVector.y) / length) * 57.29578F;
  // asin covers only -90 to 90 degrees, so vectors pointing to negative x use the mirrored form.
  // For (-1, 2), a is about 63.4 and the angle about -18.4; adding 360 before fmod turns that into
  // about 341.6, since fmod would keep the minus sign.
  const float angle = pTravelVector.x >= 0 ? a + 225.0F : 45.0F - a;
  return std::fmod(angle + 360.0F, 360.0F);
}

// The slider shows the share of the trip still ahead, running from 1 at the start down to 0. With
// arrival at 100, a travel time of 40 and the clock at 70 it is 30 / 40 = 0.75. Once the arrival
// time is reached the line is hidden, while the marker itself stays.
void RadarArmyBaseEntity::UpdateArmyProgress() {
  const float now = time != nullptr ? time->RealTime() : 0.0F;
  engine::RectTransform* root = ArmyRoot.Get();
  if (now < ArrivalTimeStamp) {
    if (engine::Slider* slider = ArmySlider.Get()) {
      slider->SetValue(RelativeTravelTime > 0 ? (ArrivalTimeStamp - now) / RelativeTravelTime : 0.0F);
    }
    // The active state is tested first so that repeated calls do not switch the object needlessly.
    if (root != nullptr && !root->gameObject()->activeSelf()) root->gameObject()->SetActive(true);
  } else if (root != nullptr && root->gameObject()->activeSelf()) {
    root->gameObject()->SetActive(false);
  }
}

void RadarArmyBaseEntity::SetColor(RadarColor pColor, RadarColor pColorDark) {
  for (const auto& image : ColoredUISprites) {
    if (engine::Image* i = image.Get()) i->SetColor(pColor);
  }
  for (const auto& image : ColoredUISpritesDark) {
    if (engine::Image* i = image.Get()) i->SetColor(pColorDark);
  }
  // The qualified call reaches the base version, which stores the colours and paints the sprites
  // and the arrow; an unqualified one would come back here without end.
  RadarBaseEntity::SetColor(pColor, pColorDark);
}

void RadarArmyBaseEntity::SetZoom(float pZoom) {
  if (engine::RectTransform* slider = ArmySliderRect.Get()) {
    // The base call below scales the whole marker by the zoom, so the width shrinks by the same
    // factor and the line keeps spanning the same cells. A zoom of zero skips the division.
    slider->SetSizeDelta({pZoom != 0 ? LineLength / pZoom : LineLength, slider->sizeDelta().y});
  }
  RadarBaseEntity::SetZoom(pZoom);
}

// Gives the army's present place instead of the marker's, by walking back from the destination by
// the share still to travel. With the end at (10, 4), a distance of (8, 4) and a slider value of
// 0.25 the result is (8, 3). Without a slider it is the destination.
engine::Vector2 RadarArmyBaseEntity::GetOffScreenArrowObjectPos() const {
  const float value = ArmySlider ? ArmySlider->value() : 0.0F;
  const engine::Vector2 at = GetPos();
  return {at.x - static_cast<float>(distance.x) * value, at.y - static_cast<float>(distance.y) * value};
}

void RadarMarchEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  // A march without an army or owner still fills the panel, just with an empty header.
  const std::string header = OwnerHeader(army ? army->Owner().get() : nullptr);
  pSelectedUI->SetTitle("Marching Army : " + header);
  pSelectedUI->SetInfo(true, {}, {}, nullptr, AllegianceText(Allegiance), Allegiance, header, {}, {}, {}, {});
  pSelectedUI->SetSlider1Timer(Allegiance, "{0}", ArrivalTimeStamp, RelativeTravelTime, {});
  // The panel can outlive the marker, so the handler checks the life token before it touches this.
  // The other kinds' buttons follow the same pattern.
  pSelectedUI->SetButton(GameText::Get(GameTextID::GO_TO_TEXT), [self = LifeToken(), this] {
    if (!self.expired()) OnGoToClicked();
  });
}

std::optional<library::Point2D> RadarMarchEntity::GoToCellOfMarch() const {
  if (!army) return std::nullopt;
  const army::MapVector at = army->CurrentLocation();
  // Drops the fraction towards zero, so an army at (12.9, 7.2) counts as being in cell (12, 7).
  return library::Point2D(static_cast<int32_t>(std::trunc(at.x)), static_cast<int32_t>(std::trunc(at.y)));
}

// Differs from GoToCell in passing the army's id along with the cell, so the march itself gets
// selected and not just its place. A cell is returned only when army is set, which is why army is
// used below without another test.
void RadarMarchEntity::OnGoToClicked() {
  const auto cell = GoToCellOfMarch();
  if (!cell) return;
  if (GameUtil::IsMapContext()) {
    if (windowUIManager) windowUIManager->CloseCurrentToHUD();
    if (mapManager) mapManager->SelectByArmyID(army->ArmyId(), *cell);
    return;
  }
  if (IWindowUIStack* system = windowUIManager ? windowUIManager->SystemStack() : nullptr) {
    system->OpenWindow(std::make_shared<TransitionUIData>(army->ArmyId(), TransitionTarget::MarchingArmy, *cell));
  }
}

// --- other kinds --------------------------------------------------------------------------------

RadarBlobEntity::RadarBlobEntity(const RadarBlobEntity& pOther) : Cloneable(pOther), AmountLabel(pOther.AmountLabel) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::Remap(pMap, AmountLabel);
  });
}

void RadarBlobEntity::Set(int64_t pBlobAmount, float pX, float pY) {
  if (engine::Text* label = AmountLabel.Get()) label->SetText(GroupedNumber(pBlobAmount));
  SetPosition(pX, pY);
}

// Common part of the three public setters: it stores what the panel will show and places the
// marker. Colour, allegiance and arrow are left to the callers.
void RadarPlayerBaseEntity::Set(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel,
                                const std::string& pPlayerTag, int32_t pPlayerVip, int64_t pPlayerPower,
                                std::shared_ptr<IGameData> pGameData) {
  playerName = pPlayerName;
  playerLevel = pPlayerLevel;
  playerTag = pPlayerTag;
  playerVip = pPlayerVip;
  playerPower = pPlayerPower;
  gameData = std::move(pGameData);
  SetPosition(pX, pY);
  // The button's target is a whole cell, so fractions are cut off: a marker at 12.7 leads to cell
  // 12.
  gotoPoint = library::Point2D(static_cast<int32_t>(pX), static_cast<int32_t>(pY));
}

void RadarPlayerBaseEntity::SetSelf(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel,
                                    const std::string& pPlayerTag, int32_t pPlayerVip, int64_t pPlayerPower,
                                    std::shared_ptr<IGameData> pGameData) {
  Set(pX, pY, pPlayerName, pPlayerLevel, pPlayerTag, pPlayerVip, pPlayerPower, std::move(pGameData));
  // The highlight is the main colour and the plain one the dark colour, so the arrow's body comes
  // out plain and its glow highlighted.
  SetColor(SelfColorHighlight, SelfColor);
  allegiance = DeploymentAllegiance::YOU;
  SetArrowActive(true);
}

void RadarPlayerBaseEntity::SetIdleAlly(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel,
                                        const std::string& pPlayerTag, int32_t pPlayerVip, int64_t pPlayerPower,
                                        std::shared_ptr<IGameData> pGameData) {
  Set(pX, pY, pPlayerName, pPlayerLevel, pPlayerTag, pPlayerVip, pPlayerPower, std::move(pGameData));
  SetColor(AllyColorIdle, AllyColor);
  allegiance = DeploymentAllegiance::ALLY;
  SetArrowActive(false);
}

// pIsAlly decides colour and allegiance; pIsMyArmyAndStayState decides nothing but whether the
// arrow is on.
void RadarPlayerBaseEntity::SetArmyEndPointPlayer(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel,
                                                  const std::string& pPlayerTag, int32_t pPlayerVip, int64_t pPlayerPower,
                                                  bool pIsAlly, std::shared_ptr<IGameData> pGameData,
                                                  bool pIsMyArmyAndStayState) {
  Set(pX, pY, pPlayerName, pPlayerLevel, pPlayerTag, pPlayerVip, pPlayerPower, std::move(pGameData));
  if (pIsAlly) {
    SetColor(AllyColorHighlight, AllyColor);
    allegiance = DeploymentAllegiance::ALLY;
  } else {
    SetColor(EnemyColorHighlight, EnemyColor);
    allegiance = DeploymentAllegiance::ENEMY;
  }
  SetArrowActive(pIsMyArmyAndStayState);
}

// The member function hides the free function of the same name, so the namespace has to be spelled
// out.
std::string RadarPlayerBaseEntity::Header() const { return quillon::Header(playerTag, playerName); }

// The title is the headquarters building's localised name, not the player's; the player's header,
// power and level go into the info block. If a link in the game data chain is missing, the title
// is left empty.
void RadarPlayerBaseEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  std::string title;
  const auto data = ResolveGameData(gameData);
  if (const auto buildings = data ? data->Building() : nullptr) {
    if (const data::BuildingData* headquarters = buildings->GetBuildingByReference(HEADQUARTERS_REFERENCE)) {
      if (headquarters->DisplayPackage) title = GameText::Get(headquarters->DisplayPackage->Get("LocNameReference"));
    }
  }
  pSelectedUI->SetTitle(title);
  pSelectedUI->SetInfo(false, {}, {}, nullptr, AllegianceText(allegiance), allegiance, Header(),
                       GameText::Get(GameTextID::PLAYER_STRENGTH_TEXT), GameText::GetAmountStringOf(playerPower),
                       GameText::Get(GameTextID::LEVEL_SHORT_TEXT) + " " + GroupedNumber(playerLevel), {});
  pSelectedUI->SetButton(GameText::Get(GameTextID::GO_TO_TEXT), [self = LifeToken(), this] {
    if (!self.expired()) OnGotoClicked();
  });
}

// Without an entity the marker stays where it was, but its level and arrow are still updated.
void RadarRaiderEntity::Set(std::shared_ptr<map::IMapEntity> pMapEntity, int32_t pLevel, bool pIsArrowActive) {
  mapEntity = std::move(pMapEntity);
  level = pLevel;
  if (mapEntity) {
    const library::Point2D at = mapEntity->Location();
    SetPosition(static_cast<float>(at.x), static_cast<float>(at.y));
  }
  SetArrowActive(pIsArrowActive);
}

void RadarRaiderEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  std::string name;
  const auto data = ResolveGameData(gameData);
  if (const auto tiles = data ? data->MapTiles() : nullptr) {
    // The camp's name is looked up with a fixed 1, whatever the marker's level; that level appears
    // only in the text appended to the title.
    if (const auto camp = tiles->GetArmyCampTileData(1)) name = GameText::Get(camp->NameTextID.value_or(""));
  }
  pSelectedUI->SetTitle(name + " " + LevelText(level));
  pSelectedUI->SetButton(GameText::Get(GameTextID::GO_TO_TEXT), [self = LifeToken(), this] {
    if (!self.expired()) OnGoToClicked();
  });
}

void RadarRaiderEntity::OnGoToClicked() {
  // The location is read from the entity at the moment of the click, not taken from where the
  // marker was placed.
  if (mapEntity) GoToCell(mapEntity->Location());
}

RadarResourceEntity::RadarResourceEntity(const RadarResourceEntity& pOther)
    : Cloneable(pOther),
      FoodIcon(pOther.FoodIcon),
      MetalIcon(pOther.MetalIcon),
      OilIcon(pOther.OilIcon),
      EnergyIcon(pOther.EnergyIcon),
      MoneyIcon(pOther.MoneyIcon),
      mapLocation(pOther.mapLocation) {
  // mapLocation is copied above, but mapEntity is not in the list.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, FoodIcon, MetalIcon, OilIcon, EnergyIcon, MoneyIcon);
  });
}

// Compares by pointer, so passing null hides all five icons.
void RadarResourceEntity::ShowOnly(const engine::GameObject* pIcon) {
  for (const auto* icon : {&FoodIcon, &MetalIcon, &OilIcon, &EnergyIcon, &MoneyIcon}) {
    if (engine::GameObject* object = icon->Get()) object->SetActive(object == pIcon);
  }
}

void RadarResourceEntity::SetNeutral(std::shared_ptr<map::IMapResourceEntity> pMapEntity, RadarColor backgroundColor) {
  mapEntity = std::move(pMapEntity);
  // A null entity still replaces the old one, but place, icon, colours and arrow keep their last
  // state.
  if (!mapEntity) return;
  mapLocation = mapEntity->Location();
  SetResourceIcon(mapEntity->ResourceType());
  SetPosition(static_cast<float>(mapLocation.x), static_cast<float>(mapLocation.y));
  SetColor(backgroundColor, WHITE);
  SetArrowActive(false);
}

// For a tile known by its location alone. It shows the food icon, and because the entity is
// cleared, Title falls back to type 0 and level 1.
void RadarResourceEntity::SetNeutralNoResourceType(library::Point2D pLocation) {
  mapEntity = nullptr;
  mapLocation = pLocation;
  ShowOnly(FoodIcon.Get());
  SetPosition(static_cast<float>(pLocation.x), static_cast<float>(pLocation.y));
  SetColor(WHITE, GREY);
  SetArrowActive(false);
}

// Goes from the numeric type to the display package's LookupID and from there to an icon. The
// match is exact and case-sensitive, and Coin selects the money icon. An unknown id or missing
// game data leaves shown null, so no icon is visible.
void RadarResourceEntity::SetResourceIcon(int32_t pResourceType) {
  std::string lookup;
  const auto data = ResolveGameData(gameData);
  if (const auto packages = data ? data->DisplayPackages() : nullptr) {
    lookup = packages->GetFromObtainable(1, pResourceType).Get("LookupID");
  }
  const engine::GameObject* shown = nullptr;
  if (lookup == "Food") shown = FoodIcon.Get();
  if (lookup == "Metal") shown = MetalIcon.Get();
  if (lookup == "Oil") shown = OilIcon.Get();
  if (lookup == "Energy") shown = EnergyIcon.Get();
  if (lookup == "Coin") shown = MoneyIcon.Get();
  ShowOnly(shown);
}

std::string RadarResourceEntity::Title() const {
  const int32_t type = mapEntity ? mapEntity->ResourceType() : 0;
  const int32_t tileLevel = mapEntity ? mapEntity->Level() : 1;
  std::string name;
  const auto data = ResolveGameData(gameData);
  if (const auto tiles = data ? data->MapTiles() : nullptr) {
    if (const auto tile = tiles->GetResourceTileData(type, tileLevel)) name = GameText::Get(tile->NameTextID.value_or(""));
  }
  return name + " " + LevelText(tileLevel);
}

void RadarResourceEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  pSelectedUI->SetTitle(Title());
  pSelectedUI->SetButton(GameText::Get(GameTextID::GO_TO_TEXT), [self = LifeToken(), this] {
    if (!self.expired()) OnGoToClicked();
  });
}

// The unnamed list is ignored; the look depends on the highest rarity alone. One tint serves as
// main and dark colour, so the arrow's body and glow match too.
void RadarRescueEntity::Set(const std::vector<int32_t>&, library::Point2D pLocation, int32_t pHighestRarity,
                            bool pIsArrowActive) {
  SetPosition(static_cast<float>(pLocation.x), static_cast<float>(pLocation.y));
  SetArrowActive(pIsArrowActive);
  const RadarColor tint = HeroRarityColorDefinition::Instance()->GetTintForRarity(pHighestRarity);
  SetColor(tint, tint);
}

void RadarRescueEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  pSelectedUI->SetTitle(GameText::Get("RESCUE_DEPLOY_TITLE"));
  // The handler keeps a reference it can test, not the bare pointer, because the panel may be gone
  // when the button fires. Unlike the other kinds, this button opens a deployment window and then
  // closes the panel, without going to a cell.
  engine::Ref<RadarEntitySelected> panel(pSelectedUI);
  pSelectedUI->SetButton(GameText::Get("MENU_RESCUE"), [self = LifeToken(), this, panel] {
    if (self.expired()) return;
    if (IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr) {
      stack->OpenWindow(std::make_shared<NewDeploymentUIData>());
    }
    if (RadarEntitySelected* open = panel.Get()) open->OnClose();
  });
}

void RadarStationaryArmyEntity::Set(std::shared_ptr<army::IStationaryArmyData> pArmy) {
  army = std::move(pArmy);
  // Setting null forgets the former army but leaves the marker in place; OnGoToClicked then does
  // nothing.
  if (!army) return;
  const library::Point2D at = army->ToLocation();
  SetPosition(static_cast<float>(at.x), static_cast<float>(at.y));
}

void RadarStationaryArmyEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  pSelectedUI->SetTitle("Encamped Army : " + OwnerHeader(army ? army->Owner().get() : nullptr));
  pSelectedUI->SetButton(GameText::Get(GameTextID::GO_TO_TEXT), [self = LifeToken(), this] {
    if (!self.expired()) OnGoToClicked();
  });
}

void RadarStationaryArmyEntity::OnGoToClicked() {
  if (army) GoToCell(army->ToLocation());
}

void RadarWonderEntity::SetUp(RadarViewHandler* pViewHandler, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                              std::shared_ptr<IWindowUIManager> pWindowUIManager,
                              std::shared_ptr<map::IMapManager> pMapManager) {
  // Takes the place of a separate Init call for this kind. Without a view handler the marker goes
  // to a default-constructed point instead of the map's centre.
  Init(pViewHandler, std::move(pNotificationCenter), std::move(pWindowUIManager), std::move(pMapManager));
  gotoPoint = pViewHandler != nullptr ? pViewHandler->GetMapCenterCoord() : library::Point2D();
  SetPosition(static_cast<float>(gotoPoint.x), static_cast<float>(gotoPoint.y));
  SetColor(MAIN_COLOR, DARK_COLOR);
}

void RadarWonderEntity::SetSelectedUI(RadarEntitySelected* pSelectedUI) {
  if (pSelectedUI == nullptr) return;
  pSelectedUI->SetTitle(GameText::Get("CENTRAL_WONDER"));
  pSelectedUI->SetButton(GameText::Get(GameTextID::GO_TO_TEXT), [self = LifeToken(), this] {
    if (!self.expired()) OnGotoClicked();
  });
}

// --- ring ---------------------------------------------------------------------------------------

RadarMapRing::RadarMapRing(const RadarMapRing& pOther)
    : Cloneable(pOther),
      Line1(pOther.Line1),
      Line2(pOther.Line2),
      Line3(pOther.Line3),
      Line4(pOther.Line4),
      LabelCanvas(pOther.LabelCanvas),
      LabelRoot(pOther.LabelRoot),
      RingOuterBound(pOther.RingOuterBound),
      RingWidth(pOther.RingWidth),
      LineWidth(pOther.LineWidth),
      LabelPosition(pOther.LabelPosition) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, Line1, Line2, Line3, Line4, LabelCanvas, LabelRoot);
  });
}

// pX and pY are the line's centre. The size is applied as local scale, so pW and pH are true
// lengths only for a sprite one unit wide and high.
void RadarMapRing::SetLine(engine::SpriteRenderer* pLine, float pX, float pY, float pW, float pH) {
  if (pLine == nullptr) return;
  pLine->transform()->SetLocalPosition({pX, pY, 0});
  pLine->transform()->SetLocalScale({pW, pH, 0});
}

// Lays the four lines like a pinwheel: each covers one corner and stops where the next begins, so
// none overlap. With RingOuterBound 10 and LineWidth 2, w is 18, x is 1 and y is 9. Line1 then
// spans -8 to 10 across the top, and Line2 fills -10 to -8 on the left, from -8 up to 10.
void RadarMapRing::SetLines() {
  const float w = 2.0F * static_cast<float>(RingOuterBound) - LineWidth;
  const float h = LineWidth;
  const float x = h / 2;
  const float y = w / 2;
  SetLine(Line1.Get(), x, y, w, h);
  SetLine(Line2.Get(), -y, x, h, w);
  SetLine(Line3.Get(), y, -x, h, w);
  SetLine(Line4.Get(), -x, -y, w, h);
  const auto outer = static_cast<float>(RingOuterBound);
  if (engine::RectTransform* canvas = LabelCanvas.Get()) {
    // Slides the canvas along the bottom edge: LabelPosition 0 is the left corner at -outer, 0.5
    // the middle and 1 the right corner at +outer.
    canvas->SetAnchoredPosition({-(outer - 2.0F * outer * LabelPosition), -outer});
  }
  const auto half = static_cast<float>(RingWidth / 2);
  if (engine::RectTransform* label = LabelRoot.Get()) {
    // Shifts the label against the canvas so that it stays inside the ring at both ends. With
    // RingWidth 4 the offset is +2 at LabelPosition 0, none at 0.5 and -2 at 1; the fixed height
    // of 2 lifts it to the middle of the band.
    label->SetAnchoredPosition({half - static_cast<float>(RingWidth) * LabelPosition, half});
  }
}

}  // namespace vyk::quillon
