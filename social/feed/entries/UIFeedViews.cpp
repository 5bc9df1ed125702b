/*
 * Fills the non-text parts of a feed row from its model context: a picture, a state name, an
 * alliance banner and a coordinate text, and opens a hero window on a click. On a context change a
 * view runs its base handler first, then searches the context by key and writes the result into
 * its component. Services left unset are looked up in the game container when first needed and
 * then kept. The banner alone waits for an answer that may arrive after the view is gone, so its
 * callback holds a life token instead of the view.
 */
#include "social/feed/entries/UIFeedViews.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/di/Container.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "social/feed/entries/UIFeedLabelView.h"

namespace vyk::quillon::feed {
namespace {

using library::Value;

// A service that was set beforehand is kept and never replaced. With no container the pointer
// stays null and the next call tries again, so callers must still test it.
template <class T>
void ResolveInto(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}

// Null when the search finds nothing under the key, so callers need only test the returned pointer
// before reading fields.
library::ValueDictionaryPtr DictionaryAt(UIModelContextBase& pContext, const std::string& pKey) {
  Value value;
  if (!pContext.SearchWithKey(pKey, value, true)) return nullptr;
  return value.AsDictionary();
}

// A missing key and a value that does not convert to an integer both give an empty optional; the
// callers here turn that into 0.
std::optional<int64_t> Int64In(const library::ValueDictionary& pDictionary, const std::string& pKey) {
  auto it = pDictionary.find(pKey);
  return it == pDictionary.end() ? std::nullopt : it->second.TryToInt64();
}

// Falls back to -1 when the data centre, the user data or the user info is absent. A record
// without an id is read as 0 by the callers, so it does not match this fallback and is not shown
// as the local player.
int64_t LocalUserId(library::IDataCenter* pDataCenter) {
  auto user = pDataCenter ? pDataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : -1;
}

}  // namespace

// --- icon --------------------------------------------------------------------------------

void UIFeedIconView::HandleContextChanged() {
  UIModelFlexibleImageView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return;
  ResolveInto(gameData);
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  // The result of SetImage decides the search: true ends it, false lets the next source try.
  auto show = [&](const data::DisplayPackageData& pPackage) { return SetImage(pPackage.Get("Image"), pPackage.Get("Icon")); };

  // Sources are tried in a fixed order: building, unit, mercenary, then the plain image names. A
  // building type without a table row or display package falls through to the units.
  if (auto type = FeedEntryContext::DecimalOf(*context, "buildingType"); type && gameData && gameData->Building()) {
    const auto* building = gameData->Building()->GetBuildingByType(*type);
    if (building != nullptr && building->DisplayPackage && show(*building->DisplayPackage)) return;
  }
  Value units;
  if (context->SearchWithKey("units", units, true) && units.AsList() && !units.AsList()->empty()) {
    if (const auto& first = units.AsList()->front().AsDictionary()) {
      auto it = first->find("unitType");
      int32_t unitId = 0;
      // Kept apart from unitId because 0 is also its starting value: an entry without a readable
      // "unitType" must not be looked up as unit 0.
      bool hasUnit = false;
      if (it != first->end()) {
        if (const std::optional<int32_t> read = it->second.TryToInt32()) {
          unitId = *read;
          hasUnit = true;
        }
      }
      const auto unitTable = gameData ? gameData->Unit() : nullptr;
      // The unit table is asked first, so an id it does not know never reaches the package lookup
      // and the mercenary gets its turn.
      if (hasUnit && unitTable && packages && unitTable->GetUnitDataById(unitId) != nullptr &&
          show(packages->GetFromUnitId(unitId))) {
        return;
      }
    }
  }
  if (const auto mercenaryId = FeedEntryContext::MercenaryIdOf(*context, gameData.get());
      mercenaryId && packages && show(packages->GetFromMercenaryId(*mercenaryId))) {
    return;
  }
  std::string name;
  // Last resort, with "Image" winning over "Icon" when both exist. No source follows, so the
  // result of SetImage is not checked; with neither key, no image is set here.
  if (context->SearchWithKey("Image", name, true)) {
    SetImage(name, "");
  } else if (context->SearchWithKey("Icon", name, true)) {
    SetImage("", name);
  }
}

// --- state -------------------------------------------------------------------------------

void UIFeedStateView::Reset() {
  // Fills only an empty Target, so a state object assigned elsewhere on the row is kept.
  if (!Target.Get()) Target = GetComponent<StatefulObject>();
}

void UIFeedStateView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  StatefulObject* target = Target.Get();
  if (target == nullptr || StateType == DefinedStates::None) return;
  ResolveInto(dataCenter);
  std::string state;
  switch (StateType) {
    case DefinedStates::PlayerAllegiance: state = GetAllegiance("player"); break;
    case DefinedStates::TargetPlayerAllegiance: state = GetAllegiance("target"); break;
    case DefinedStates::AllianceDonationRequestState: state = GetAllianceDonationRequestState(); break;
    default: break;
  }
  // An empty state means the context lacked the needed data; the target then keeps the state it
  // has.
  if (!state.empty()) target->SetState(state);
}

// Relies on HandleContextChanged having resolved dataCenter. Without alliance data nobody counts
// as an ally, so a player other than the local one reads "Enemy". "Self" is tested before the ally
// result is used and therefore wins over it.
std::string UIFeedStateView::GetAllegiance(const std::string& pPlayerDataKey) {
  UIModelContextBase* context = GetModel();
  auto player = context ? DictionaryAt(*context, pPlayerDataKey) : nullptr;
  if (!player) return {};
  const int64_t id = Int64In(*player, "id").value_or(0);
  auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  const bool ally = alliance && alliance->IsUserAnAlly(id);
  if (id == LocalUserId(dataCenter.get())) return "Self";
  return ally ? "Ally" : "Enemy";
}

std::string UIFeedStateView::GetAllianceDonationRequestState() {
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return {};
  auto player = DictionaryAt(*context, "player");
  int32_t requestId = 0;
  int64_t createdTime = 0;
  // "requestId" only has to be present: the request itself is looked up below by player id and
  // creation time.
  if (!player || !context->SearchWithKey("requestId", requestId, true) ||
      !context->SearchWithKey("createdTime", createdTime, true)) {
    return {};
  }
  const int64_t id = Int64In(*player, "id").value_or(0);
  auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  auto requests = dataCenter ? dataCenter->GetData<AllianceDonationRequestSharedData>(AllianceDonationRequestSharedData::KEY)
                             : nullptr;
  // Both conditions must hold: the player is still an ally and the shared data still has a request
  // of that player for that creation time. The local player's own request that is no longer held
  // therefore gives "Inactive", not "SelfActive".
  const bool active = alliance && alliance->IsUserAnAlly(id) && requests &&
                      requests->HasAllianceDonationRequestForUserAtTime(id, createdTime);
  if (!active) return "Inactive";
  return id == LocalUserId(dataCenter.get()) ? "SelfActive" : "Active";
}

// --- banner ------------------------------------------------------------------------------

void UIFeedBannerImageView::QuickSetup() {
  UIModelView::QuickSetup();
  if (!CompositeBanner.Get()) CompositeBanner = GetComponent<AllianceCompositeBannerWidget>();
}

void UIFeedBannerImageView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  AllianceCompositeBannerWidget* banner = CompositeBanner.Get();
  if (context == nullptr || context->IsDebug() || banner == nullptr) return;
  // Hidden before any lookup, so a row given another player does not show the former banner while
  // the answer is pending, or when the new player has no alliance.
  banner->gameObject()->SetActive(false);
  auto player = DictionaryAt(*context, "player");
  auto alliance = player && player->contains("alliance") ? player->find("alliance")->second.AsDictionary() : nullptr;
  const Value* id = nullptr;
  if (alliance) {
    auto it = alliance->find("id");
    // Only an id stored as a 64-bit integer is accepted; another type counts as no alliance. The
    // pointer refers into the dictionary, which the local alliance pointer keeps alive until the
    // call below has read the id.
    if (it != alliance->end() && it->second.GetIf<int64_t>() != nullptr) id = &it->second;
  }
  if (id == nullptr) return;
  ResolveInto(allianceManager);
  if (!allianceManager) return;
  // The callback captures a weak token and a reference to the banner, not this view. The token
  // expires with the view, and the banner is tested separately because it is an object of its own.
  const std::weak_ptr<int> alive = life.token;
  engine::Ref<AllianceCompositeBannerWidget> target = CompositeBanner;
  allianceManager->GetAllianceData(*id->GetIf<int64_t>(), [alive, target](std::shared_ptr<AllianceInfo> pInfo,
                                                                          std::shared_ptr<AllianceManager::MembersList>) {
    AllianceCompositeBannerWidget* shown = target.Get();
    if (alive.expired() || shown == nullptr) return;
    // Banner and colour are set before the object becomes visible. A null answer leaves it hidden.
    if (pInfo) shown->SetBannerIDAndColorThenRefresh(pInfo->BannerId, pInfo->ColorId);
    shown->gameObject()->SetActive(pInfo != nullptr);
  });
}

// --- coordinates -------------------------------------------------------------------------

void UIFeedCoordLabelView::Reset() {
  if (!TextGroupComponent.Get()) TextGroupComponent = GetComponent<UITextGroup>();
}

std::string UIFeedCoordLabelView::GenerateCoordinateText(const library::ValueDictionary& pCoordData) {
  return UIFeedLabelView::GenerateCoordinateText(pCoordData);
}

void UIFeedCoordLabelView::HandleContextChanged() {
  UIModelLabelView::HandleContextChanged();
  ShowCoordinates();
}

void UIFeedCoordLabelView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  // Names the key-search base directly, so UIModelLabelView's own handling does not run before the
  // coordinates are written.
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  ShowCoordinates();
}

// An empty Key or a missing context leaves the label untouched, whereas a Key without a dictionary
// yields an empty coordinate text that still goes through the format and the visibility test.
void UIFeedCoordLabelView::ShowCoordinates() {
  UIModelContextBase* context = GetModel();
  if (Key.empty() || context == nullptr) return;
  auto coord = DictionaryAt(*context, Key);
  std::string text = coord ? GenerateCoordinateText(*coord) : std::string();
  if (!TextFormat.empty()) {
    // TextFormat may be a text id or the format itself. With "At {0}" and a coordinate text "(5,
    // 7)" the label reads "At (5, 7)".
    const std::string format = GameText::HasID(TextFormat) ? GameText::Get(TextFormat) : TextFormat;
    text = StringUtil::SubstituteString(format, "{0}", text, nullptr);
  }
  const bool visible = !(HideIfNoContent && text.empty());
  // An assigned text group takes both the text and the visibility, and the view's own object is
  // not switched; only without a group does the view write its own label.
  if (UITextGroup* group = TextGroupComponent.Get()) {
    group->gameObject()->SetActive(visible);
    group->Set(text);
    return;
  }
  gameObject()->SetActive(visible);
  UIModelLabelView::SetText(text);
}

// --- hero button -------------------------------------------------------------------------

void UIFeedCoordButton::OnClick(UIModelContextBase* pContext) {
  ResolveInto(windows);
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  const auto mercenary = pContext ? pContext->GetContextData<std::shared_ptr<data::MercenaryData>>() : nullptr;
  // Decided before the view's own context is looked at, so the mercenary centre opens even when
  // Key has no dictionary.
  if (!mercenary) {
    if (stack) stack->OpenWindow(std::make_shared<MercenaryCenterUIData>());
    return;
  }
  UIModelContextBase* own = GetModel();
  if (own == nullptr || !DictionaryAt(*own, Key)) return;
  // The player's own mercenary of that id, when the player holds it.
  ResolveInto(dataCenter);
  // A mercenary the player does not hold leaves the instance null, and the window is still opened
  // with the game-data row alone.
  auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  std::shared_ptr<const IPlayerMercenary> instance =
      roster && roster->HasMercenary(mercenary->Id) ? roster->GetMercenaryInstance(mercenary->Id) : nullptr;
  // The window keeps the game data's row (the context's record may go with the row).
  ResolveInto(gameData);
  const auto table = gameData ? gameData->Mercenaries() : nullptr;
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(mercenary->Id) : nullptr;
  // An id missing from the mercenary table opens nothing.
  if (stack && row != nullptr) stack->OpenWindow(std::make_shared<HeroDetailUIData>(row, std::move(instance)));
}

}  // namespace vyk::quillon::feed
