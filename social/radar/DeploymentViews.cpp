/*
 * Presents a deployment context on screen and handles the clicks on its row. UIDeploymentModelView
 * is the row's model: it adds allegiance, colour, banner names and navigation to what the context
 * supplies. The small views each write one component from that model in HandleContextChanged,
 * after calling their base, and leave it alone when the model, its context or the component is
 * missing. Time labels, sliders and army lists also ask for interval updates, because their values
 * move on without a new context. Services that cannot be found lead to a fallback value or to no
 * action.
 */
#include "social/radar/DeploymentViews.h"

#include <cmath>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameColorDefinition.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/ModelContextGameSystems.h"
#include "core/IDataCenter.h"
#include "core/IUserInfo.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "core/Value.h"
#include "data/core/AllianceGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "logic/actions/ProfileUIData.h"
#include "map/model/IMapManager.h"
#include "map/model/MapNotifications.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/CloneRemap.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/radar/RadarManager.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {

// Tells the kinds that travel across the map from those that stay in place, such as Encamp,
// Collect and RallyGather. A kind added to the enum counts as standing until it is listed here.
bool IsMovingKind(RadarTimeType pType) {
  switch (pType) {
    case RadarTimeType::Attack:
    case RadarTimeType::Reinforce:
    case RadarTimeType::Scout:
    case RadarTimeType::Move:
    case RadarTimeType::RallyAttack:
    case RadarTimeType::RallyJoin:
    case RadarTimeType::Return:
      return true;
    default:
      return false;
  }
}

// May be null, so each caller tests the result before asking it for a service.
ModelContextGameSystems* Systems() { return UIModelContextBase::GameSystems(); }

// Points a copied view's component reference (and its context) at the copy of that component, once
// the whole copy is made (a component outside the copied objects stays as it is).
template <class View, class Part>
void RemapPartOnCopy(View* pCopy, const View& pOriginal, engine::Ref<Part> View::*pPart) {
  BindCopyToCopiedContext(*pCopy, pOriginal);
  // Outside a copy pass there is no map from originals to copies, and the reference stays as the
  // constructor copied it.
  if (!engine::CloneRemap::IsCopying()) return;
  // Deferred because the component may be copied later than this view. The view could also be
  // destroyed before the fix-up runs, so the life token is tested before the raw pointer is used.
  engine::CloneRemap::AddFixup([self = pCopy->LifeToken(), pCopy, pPart](const engine::CloneRemap& pMap) {
    if (!self.expired()) pCopy->*pPart = pMap.CopyOfAs((pCopy->*pPart).Get());
  });
}

// The flag picks between two text IDs for the same side: DeploymentName asks for the prefix form,
// to be followed by the deployment's name, and MemberTitle for the form that stands alone.
std::string AllegianceText(DeploymentAllegiance pSide, bool pPrefix) {
  return GameText::Get(GameTextID::GetAllegianceTextID(pSide, pPrefix));
}

// "[TAG] Name" through the header format; only the name without a tag. The player's tag and name
// go in with their tags escaped, so they read as written and none of their mark-up or links is live.
std::string Header(const std::string& pTag, const std::string& pName) {
  std::vector<GameText::HeaderSegment> segments;
  if (!pTag.empty()) segments.push_back({static_cast<int32_t>(HeaderElement::TAG), library::TextMarkup::EscapeTags(pTag)});
  segments.push_back({static_cast<int32_t>(HeaderElement::NAME), library::TextMarkup::EscapeTags(pName)});
  return GameText::ConstructHeader(segments);
}

// No value means the alliance table could not be reached; the sprite view then keeps the picture
// it has.
std::optional<std::string> BannerSprite(int32_t pBannerId) {
  ModelContextGameSystems* systems = Systems();
  const auto gameData = systems ? systems->GameData() : nullptr;
  const auto alliance = gameData ? gameData->Alliance() : nullptr;
  if (!alliance) return std::nullopt;
  return alliance->GetBannerSpriteName(pBannerId);
}

}  // namespace

// The base is built fresh instead of being copied from pOther; only the two service pointers pass
// to the copy.
UIDeploymentModelView::UIDeploymentModelView(const UIDeploymentModelView& pOther)
    : Cloneable(), mapManager(pOther.mapManager), windowUIManager(pOther.windowUIManager) {}

UIDeploymentLabelView::UIDeploymentLabelView(const UIDeploymentLabelView& pOther)
    : Cloneable(pOther), TextComponent(pOther.TextComponent), Type(pOther.Type) {
  // Must run after the member initialisers, because the fix-up starts from the reference already
  // copied into this view. The other view copies below follow the same pattern.
  RemapPartOnCopy(this, pOther, &UIDeploymentLabelView::TextComponent);
}

UIDeploymentSpriteView::UIDeploymentSpriteView(const UIDeploymentSpriteView& pOther)
    : Cloneable(pOther), ImageComponent(pOther.ImageComponent), Type(pOther.Type) {
  RemapPartOnCopy(this, pOther, &UIDeploymentSpriteView::ImageComponent);
}

UIDeploymentSliderView::UIDeploymentSliderView(const UIDeploymentSliderView& pOther)
    : Cloneable(pOther), SliderComponent(pOther.SliderComponent), EndStateType(pOther.EndStateType) {
  RemapPartOnCopy(this, pOther, &UIDeploymentSliderView::SliderComponent);
}

UIDeploymentStateView::UIDeploymentStateView(const UIDeploymentStateView& pOther)
    : Cloneable(pOther), StatefulObjectComponent(pOther.StatefulObjectComponent), Type(pOther.Type) {
  RemapPartOnCopy(this, pOther, &UIDeploymentStateView::StatefulObjectComponent);
}

// MapArrayDataProxy is not copied. It captures the view it was made in, so a copy gets its own
// when its Awake runs.
UIDeploymentArrayView::UIDeploymentArrayView(const UIDeploymentArrayView& pOther)
    : Cloneable(pOther), UIArrayComponent(pOther.UIArrayComponent), Type(pOther.Type) {
  RemapPartOnCopy(this, pOther, &UIDeploymentArrayView::UIArrayComponent);
}

UIDeploymentAllegianceColorView::UIDeploymentAllegianceColorView(const UIDeploymentAllegianceColorView& pOther)
    : Cloneable(pOther), MaskableGraphicComponent(pOther.MaskableGraphicComponent) {
  RemapPartOnCopy(this, pOther, &UIDeploymentAllegianceColorView::MaskableGraphicComponent);
}

// --- the row ---------------------------------------------------------------------------------------

void UIDeploymentModelView::SetServices(std::shared_ptr<map::IMapManager> pMapManager,
                                        std::shared_ptr<IWindowUIManager> pWindows) {
  // A null given here does not switch a service off: ResolveServices looks it up in the container
  // on next use.
  mapManager = std::move(pMapManager);
  windowUIManager = std::move(pWindows);
}

// Fills only empty pointers, so services that were set explicitly win. A lookup that finds nothing
// is repeated at the next call.
void UIDeploymentModelView::ResolveServices() {
  if (!mapManager) mapManager = library::GameContainer::Resolve<map::IMapManager>();
  if (!windowUIManager) windowUIManager = library::GameContainer::Resolve<IWindowUIManager>();
}

// The user's own ID is tested first, so an own row never reads as ALLY. ENEMY is also the answer
// when the data centre, the user record or the alliance record is missing, so it does not prove
// hostility.
DeploymentAllegiance UIDeploymentModelView::GetAllegiance() const {
  const int64_t owner = GetOwnerID();
  ModelContextGameSystems* systems = Systems();
  const auto data = systems ? systems->DataCenter() : nullptr;
  if (data) {
    const auto user = data->GetData<UserSharedData>(UserSharedData::KEY);
    const auto info = user ? user->CurrentUserInfo() : nullptr;
    if (info && info->Id() == owner) return DeploymentAllegiance::YOU;
    const auto alliance = data->GetData<AllianceSharedData>(AllianceSharedData::KEY);
    if (alliance && alliance->IsUserAnAlly(owner)) return DeploymentAllegiance::ALLY;
  }
  return DeploymentAllegiance::ENEMY;
}

engine::Vector4 UIDeploymentModelView::GetAllegianceColor() const {
  ModelContextGameSystems* systems = Systems();
  const auto colours = systems ? systems->GameColorDefinition() : nullptr;
  // Without a colour definition the tint is all ones, opaque white.
  if (!colours) return engine::Vector4::one();
  switch (GetAllegiance()) {
    case DeploymentAllegiance::YOU:
      return colours->GetTintForColorID("PlayerSelf");
    case DeploymentAllegiance::ALLY:
      return colours->GetTintForColorID("PlayerAlly");
    case DeploymentAllegiance::ENEMY:
      return colours->GetTintForColorID("PlayerEnemy");
    case DeploymentAllegiance::NONE:
      return colours->GetTintForColorID("PlayerNeutral");
  }
  return engine::Vector4::one();
}

// The first match decides, so the order matters. A stationary army that is collecting resources
// fails the Encamp test and falls through to ARMY_MARCH_TEXT.
std::string UIDeploymentModelView::GetDeploymentTextIDFromContextType() const {
  if (IsContext<IRallyData>()) return "RADAR_RALLY_TEXT";
  if (IsContext<army::IReinforcementArmyData>()) return "RADAR_REENFORCE_TEXT";
  if (IsContext<army::IStationaryArmyData>() && GetRemainingTimeType() == RadarTimeType::Encamp) return "ARMY_IDLE_TEXT";
  return "ARMY_MARCH_TEXT";
}

// Needs a context; callers check for one first. The kind alone is not enough, because a march can
// still read as Attack or Move when its countdown has reached 0.
bool UIDeploymentModelView::IsMoving() const {
  return Context()->GetRemainingTime() > 0 && IsMovingKind(GetRemainingTimeType());
}

// A rally is represented by its leader's army. With leader 42 and armies owned by 7 and 42, the
// loop skips the first and returns the second one's ArmyId. The result is -1 when the leader has
// no army in the list.
int64_t UIDeploymentModelView::GetArmyID() const {
  if (auto march = Context()->GetDeploymentAs<army::IArmyData>()) return march->ArmyId();
  if (auto rally = Context()->GetDeploymentAs<IRallyData>()) {
    const int64_t leader = rally->Leader() ? rally->Leader()->Id() : 0;
    for (const auto& army : rally->RallyArmies()) {
      if (army && army->Owner() && army->Owner()->Id() == leader) return army->ArmyId();
    }
    return -1;
  }
  if (auto member = Context()->GetDeploymentAs<IRallyDetailedArmyData>()) return member->ArmyId();
  return -1;
}

std::optional<std::string> UIDeploymentModelView::GetAllianceBannerSpriteName() const {
  auto rally = Context()->GetDeploymentAs<IRallyData>();
  if (!rally || !rally->AttackingAlliance()) return std::nullopt;
  return BannerSprite(rally->AttackingAlliance()->BannerId());
}

// Only a target player can supply an alliance here, so a rally against a raider has no banner.
std::optional<std::string> UIDeploymentModelView::GetTargetAllianceBannerSpriteName() const {
  auto rally = Context()->GetDeploymentAs<IRallyData>();
  if (!rally || !rally->TargetPlayer() || !rally->TargetPlayer()->Alliance()) return std::nullopt;
  return BannerSprite(rally->TargetPlayer()->Alliance()->BannerId());
}

// Sends a different notification for each record kind, with the record as that interface type. A
// listener must therefore expect the type that belongs to the notification it handles.
void UIDeploymentModelView::ViewDetails() {
  if (!Context()) return;
  ModelContextGameSystems* systems = Systems();
  const auto bus = systems ? systems->NotificationCenter() : nullptr;
  if (!bus) return;
  if (auto march = Context()->GetDeploymentAs<army::IArmyData>()) {
    bus->Notify(RadarNotifications::RADAR_VIEW_ARMY_DETAILS, march);
  } else if (auto rally = Context()->GetDeploymentAs<IRallyData>()) {
    bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_DETAILS, rally);
  } else if (auto member = Context()->GetDeploymentAs<IRallyDetailedArmyData>()) {
    bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS, member);
  }
}

void UIDeploymentModelView::OpenProfile(int64_t pPlayerId) {
  // A row without such a player (id 0) opens nothing.
  if (pPlayerId <= 0) return;
  // Services are looked up at the click, so showing a row does not depend on a window manager
  // being bound.
  ResolveServices();
  if (IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr) {
    stack->OpenWindow(std::make_shared<PlayerProfileUIData>(pPlayerId));
  }
}

void UIDeploymentModelView::ViewLeaderProfile() {
  if (Context()) OpenProfile(Context()->GetLeaderID());
}

void UIDeploymentModelView::ViewTargetProfile() {
  if (Context()) OpenProfile(Context()->GetTargetID());
}

// For an item of an army list: reads the "PlayerID" that DeploymentArrayMapData stored there. If
// the key is not found, or the army had no owner, the ID is 0 and OpenProfile does nothing.
void UIDeploymentModelView::ViewTargetProfile(UIModelContextBase* pContext) {
  int64_t player = 0;
  if (pContext != nullptr && pContext->SearchWithKey("PlayerID", player, true)) OpenProfile(player);
}

// Chooses among four actions by whether the map is showing and whether the row is moving. Off the
// map, a transition window carries the destination; on the map, a moving army is selected and a
// standing one only gets the camera moved to its cell.
void UIDeploymentModelView::GoToMapPosition() {
  if (!Context()) return;
  ResolveServices();
  // Cell and movement are read once, before any window opens, so the chosen action uses the state
  // at the click.
  const library::Point2D cell = Context()->GetCurrentPosition();
  const bool moving = IsMoving();
  if (!GameUtil::IsMapContext()) {
    IWindowUIStack* system = windowUIManager ? windowUIManager->SystemStack() : nullptr;
    if (system == nullptr) return;
    if (moving) {
      // The army ID travels with the cell because the army keeps moving during the transition, and
      // the cell alone would soon be out of date.
      system->OpenWindow(std::make_shared<TransitionUIData>(GetArmyID(), TransitionTarget::MarchingArmy, cell));
    } else {
      system->OpenWindow(std::make_shared<TransitionUIData>(cell));
    }
    // Leaves here so that the selection and camera steps below run only when the map is already
    // showing.
    return;
  }
  if (moving) {
    if (mapManager) mapManager->SelectByArmyID(GetArmyID(), cell);
    return;
  }
  ModelContextGameSystems* systems = Systems();
  if (const auto bus = systems ? systems->NotificationCenter() : nullptr) {
    bus->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, cell);
  }
}

// --- the views -------------------------------------------------------------------------------------

void UIDeploymentLabelView::QuickSetup() {
  // Fills only an empty reference, so a component assigned by hand, perhaps on another object, is
  // kept. The other QuickSetup methods do the same.
  if (TextComponent.Get() == nullptr) TextComponent = GetComponent<engine::Text>();
}

// Reads the row's context directly for the time texts, so it may be called only after
// HandleContextChanged has checked that there is one.
std::string UIDeploymentLabelView::TextFor(const UIDeploymentModelView& pRow) const {
  switch (Type) {
    case TextType::DeploymentName:
      return AllegianceText(pRow.GetAllegiance(), true) + " " + GameText::Get(pRow.GetDeploymentTextIDFromContextType());
    case TextType::OwnerHeader:
      return Header(pRow.GetOwnerAllianceTag(), pRow.GetOwnerName());
    case TextType::PowerAmount:
      return GameText::GetAmountStringOf(pRow.GetPower());
    case TextType::TimeLeft:
      return GameText::FormatGet(GameTextID::GetRadarTimePrefixID(pRow.GetRemainingTimeType()),
                                 GameText::GetTimeStringFrom(static_cast<int32_t>(pRow.Context()->GetRemainingTime())));
    case TextType::TimeLeftAmountOnly: {
      const auto seconds = static_cast<int32_t>(pRow.Context()->GetRemainingTime());
      // Seconds are truncated first, so 0.8 becomes 0 and shows nothing, while 59.9 shows as 59
      // seconds. TimeLeft has no such cut-off and still shows its prefix with a zero time.
      return seconds < 1 ? std::string() : GameText::GetTimeStringFrom(seconds);
    }
    case TextType::DeploymentNameNoPrefix:
      return GameText::Get(pRow.GetDeploymentTextIDFromContextType());
    case TextType::MemberTitle:
      return AllegianceText(pRow.GetAllegiance(), false);
    case TextType::RallyMercCount:
      return GameText::GetAmountStringOf(pRow.GetRallyMercCount());
    case TextType::EnemyMercCount:
      return GameText::GetAmountStringOf(pRow.GetEnemyMercCount());
    case TextType::TargetHeader:
      return Header(pRow.GetTargetAllianceTag(), pRow.GetTargetName());
  }
  return "";
}

void UIDeploymentLabelView::HandleContextChanged() {
  IntervalUpdatedUIModelView<UIDeploymentModelView>::HandleContextChanged();
  UIDeploymentModelView* row = GetModel();
  if (row == nullptr || !row->Context()) return;
  // Type is set from outside and could hold a number that names no text. Such a label keeps its
  // present interval setting and gets the empty text that TextFor returns at its end.
  const bool known = static_cast<int32_t>(Type) >= 1 && static_cast<int32_t>(Type) <= 10;
  // Only the two countdown texts need refreshing between context changes. The others switch the
  // updates off, which also stops a label that used to show a time.
  if (known) SetIntervalUpdate(Type == TextType::TimeLeft || Type == TextType::TimeLeftAmountOnly);
  if (engine::Text* text = TextComponent.Get()) text->SetText(TextFor(*row));
}

void UIDeploymentSpriteView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<engine::Image>();
}

void UIDeploymentSpriteView::HandleContextChanged() {
  UIModelView<UIDeploymentModelView>::HandleContextChanged();
  UIDeploymentModelView* row = GetModel();
  engine::Image* image = ImageComponent.Get();
  if (row == nullptr || !row->Context() || image == nullptr) return;
  // Stays without a value when the row has no such picture, for instance a banner on a march. The
  // image then keeps its present sprite instead of being cleared.
  std::optional<std::string> sprite;
  switch (Type) {
    case SpriteType::OwnerIcon:
      sprite = row->GetOwnerAppearanceSpriteName();
      break;
    case SpriteType::TargetIcon:
      sprite = row->GetTargetAppearanceSpriteName();
      break;
    case SpriteType::OwnerBanner:
      sprite = row->GetAllianceBannerSpriteName();
      break;
    case SpriteType::TargetBanner:
      sprite = row->GetTargetAllianceBannerSpriteName();
      break;
  }
  if (sprite) UIUtils::ChangeImageSprite(image, *sprite);
}

void UIDeploymentSliderView::Awake() {
  IntervalUpdatedUIModelView<UIDeploymentModelView>::Awake();
  // The elapsed fraction grows while the context stays the same, so the slider has to be refreshed
  // on the interval.
  SetIntervalUpdate(true);
}

void UIDeploymentSliderView::QuickSetup() {
  if (SliderComponent.Get() == nullptr) SliderComponent = GetComponent<engine::Slider>();
}

void UIDeploymentSliderView::HandleContextChanged() {
  IntervalUpdatedUIModelView<UIDeploymentModelView>::HandleContextChanged();
  UIDeploymentModelView* row = GetModel();
  engine::Slider* slider = SliderComponent.Get();
  if (row == nullptr || !row->Context() || slider == nullptr) return;
  const float fraction = row->Context()->GetElapsePercentage();
  if (fraction < 1) {
    // An earlier finished countdown may have hidden the slider. A row that is given a running
    // deployment, or a rally that enters its attack phase, must bring it back.
    if (!slider->gameObject()->activeSelf()) slider->gameObject()->SetActive(true);
    slider->SetValue(fraction);
  } else if (EndStateType == EndState::HideSlider) {
    slider->gameObject()->SetActive(false);
  } else {
    slider->SetValue(1);
  }
}

void UIDeploymentStateView::QuickSetup() {
  if (StatefulObjectComponent.Get() == nullptr) StatefulObjectComponent = GetComponent<StatefulObject>();
}

void UIDeploymentStateView::HandleContextChanged() {
  UIModelView<UIDeploymentModelView>::HandleContextChanged();
  UIDeploymentModelView* row = GetModel();
  StatefulObject* state = StatefulObjectComponent.Get();
  // The test below knows marches and rallies only; a row for a rally's member army leaves the
  // state object as it was.
  if (row == nullptr || !row->Context() || state == nullptr) return;
  if (row->IsContext<army::IArmyData>()) {
    state->SetState(ARMY_STATE);
  } else if (row->IsContext<IRallyData>()) {
    state->SetState(RALLY_STATE);
  }
}

void UIDeploymentArrayView::Awake() {
  IntervalUpdatedUIModelView<UIDeploymentModelView>::Awake();
  // Built for this instance because it captures this, and needed before the first MapData call.
  // Keeping it as a member saves making a new callback at every refresh.
  MapArrayDataProxy = [this](UIModelContextBase* pItem, const std::shared_ptr<IRallyDetailedArmyData>& pData, int32_t pIndex) {
    DeploymentArrayMapData(pItem, pData, pIndex);
  };
  // Armies can join or leave a rally while the row keeps its context, so the list is mapped again
  // at each interval.
  SetIntervalUpdate(true);
}

void UIDeploymentArrayView::QuickSetup() {
  if (UIArrayComponent.Get() == nullptr) UIArrayComponent = GetComponent<UIArray>();
}

void UIDeploymentArrayView::HandleContextChanged() {
  IntervalUpdatedUIModelView<UIDeploymentModelView>::HandleContextChanged();
  UIDeploymentModelView* row = GetModel();
  UIArray* list = UIArrayComponent.Get();
  if (row == nullptr || !row->Context() || list == nullptr) return;
  const IDeploymentContext::RallyArmies* armies = nullptr;
  if (Type == CollectionType::RallyArmies) armies = row->Context()->GetRallyArmies();
  if (Type == CollectionType::EnemyArmies) armies = row->Context()->GetEnemyArmies();
  // Rows other than a rally have no armies to give, and an unknown Type picks none; the list then
  // keeps its present items. An empty rally is different: it is mapped and gives a list of no
  // armies.
  if (armies == nullptr) return;
  list->MapData<std::shared_ptr<IRallyDetailedArmyData>, UIModelContextBase>(*armies, MapArrayDataProxy);
}

// Fills one list item. All three keys are written even when the army or its owner is missing, so
// an item that is used again does not keep the previous player's ID or picture.
void UIDeploymentArrayView::DeploymentArrayMapData(UIModelContextBase* pItem,
                                                   const std::shared_ptr<IRallyDetailedArmyData>& pData, int32_t pIndex) {
  if (pItem == nullptr) return;
  pItem->SetValue("Index", library::Value(pIndex));
  // The conditional yields a temporary, which the const reference keeps alive to the end of the
  // method.
  const auto& owner = pData ? pData->Owner() : nullptr;
  // The zero is spelled as int64_t to match the type of the ID, which ViewTargetProfile reads back
  // into an int64_t.
  pItem->SetValue("PlayerID", library::Value(owner ? owner->Id() : int64_t{0}));
  ModelContextGameSystems* systems = Systems();
  const auto gameData = systems ? systems->GameData() : nullptr;
  const auto commanders = gameData ? gameData->Commander() : nullptr;
  // Without an owner the avatar is empty, with no table lookup for appearance 0 as HeadShotOf
  // would make.
  pItem->SetValue("Avatar", library::Value(commanders && owner ? commanders->GetHeadShotIconNameForCommander(owner->Avatar())
                                                                : std::string()));
}

void UIDeploymentAllegianceColorView::QuickSetup() {
  if (MaskableGraphicComponent.Get() == nullptr) MaskableGraphicComponent = GetComponent<engine::Graphic>();
}

// Runs without interval updates, so a change in the user's alliance recolours the graphic only
// when the context is next reported as changed.
void UIDeploymentAllegianceColorView::HandleContextChanged() {
  UIModelView<UIDeploymentModelView>::HandleContextChanged();
  UIDeploymentModelView* row = GetModel();
  engine::Graphic* graphic = MaskableGraphicComponent.Get();
  if (row == nullptr || !row->Context() || graphic == nullptr) return;
  graphic->SetColor(row->GetAllegianceColor());
}

}  // namespace vyk::quillon
