/*
 * Fills the Target context with a player's profile or with a computer opponent's display values. A
 * key update first takes a new request number, then the id picks the path: a positive id asks the
 * profile service and writes on the main thread when the answer comes, an id below -1 goes
 * straight to LoadNPCValues, and the rest reach it through Fallback. The request number is how a
 * late answer is recognised. GoToPlayerProfile stands apart: it works on the context handed to it,
 * not on Target.
 */
#include "screens/alliance/UIModelPlayerProfileValuesView.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "player/IUserProfileManager.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using library::Value;

namespace {
template <class T>
std::shared_ptr<T> Service() {
  // The result is null without a container, so callers test it before use.
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}
}  // namespace

UIModelPlayerProfileValuesView::UIModelPlayerProfileValuesView(const UIModelPlayerProfileValuesView& pOther)
    : Cloneable(pOther), PlayerIdKey(pOther.PlayerIdKey), GoofyBackupKey(pOther.GoofyBackupKey), Target(pOther.Target) {
  // Target first holds the source view's context; the fixup replaces it with what the clone map
  // gives for it. request is not copied, so the copy counts its own lookups from 0.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { Target = pMap.CopyOfAs(Target.Get()); });
}

void UIModelPlayerProfileValuesView::StartView(bool pInvokedFromStart) {
  // The base view works with Key, so it has to be set before the base StartView runs.
  Key = PlayerIdKey;
  UIModelKeySearchView::StartView(pInvokedFromStart);
}

void UIModelPlayerProfileValuesView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  // The number is taken before any branch, so a removal or an opponent id also outdates a lookup
  // under way. If id 7 takes 1 and a removal then takes 2, the profile of 7 finds 1 against 2 and
  // is dropped.
  const uint64_t mine = ++request;
  if (pEventData.eventType != UpdateValueEventType::Modified) {
    Fallback();
    return;
  }
  int64_t id = 0;
  if (!pEventData.UnBoxValueAs(id)) id = 0;
  // For example, -5 names an opponent directly, 0 and -1 go to Fallback, and 7 goes on to the
  // profile service.
  if (id < -1) {
    LoadNPCValues(id);
    return;
  }
  if (id == 0 || id == -1) {
    Fallback();
    return;
  }
  auto profiles = Service<IUserProfileManager>();
  auto task = profiles ? profiles->GetPlayerProfile(id, false) : nullptr;
  if (!task) return;
  // The answer may come after the view is gone, so the callback holds a reference it can test
  // instead of a bare this.
  engine::Ref<UIModelPlayerProfileValuesView> self(this);
  task->ThenRunInMainThread([self, mine](const std::optional<network::servermessages::PlayerProfileData>& pProfile) {
    UIModelPlayerProfileValuesView* live = self.Get();
    if (live == nullptr || live->request != mine || !pProfile) return;
    UIModelContextBase* target = live->Target.Get();
    if (target == nullptr) return;
    const auto& p = *pProfile;
    // A player's name can contain tag characters; escaping them and storing a literal keeps them
    // from acting as mark-up. The alliance's name and tag below are handled the same way.
    target->SetValue("playerName", Value::Literal(library::TextMarkup::EscapeTags(p.Name)));  // as text
    target->SetValue("playerLevel", Value(p.Level));
    target->SetValue("playerPower", Value(p.Power));
    target->SetValue("playerUserId", Value(p.UserId));
    target->SetValue("playerVip", Value(p.VipRank));
    // A position with x 12 and y 340 gives "X:12 Y:340".
    target->SetValue("playerCoord", Value(library::StringFormat::Format("X:{0} Y:{1}", p.Coord.x, p.Coord.y)));
    auto gameData = Service<IGameData>();
    const auto commanders = gameData ? gameData->Commander() : nullptr;
    if (const auto* look = commanders ? commanders->GetAppearanceForCommander(p.Avatar) : nullptr) {
      target->SetValue("playerCommanderHeadshot", Value(look->HeadshotName.value_or("")));
      target->SetValue("playerCommanderIcon", Value(look->IconName.value_or("")));
      target->SetValue("playerCommanderImage", Value(look->ImageName.value_or("")));
      target->SetValue("playerCommanderModel", Value(look->ModelName.value_or("")));
      target->SetValue("playerCommanderBattleReplayImage", Value(look->BattleReplayImageName.value_or("")));
    }
    if (p.Alliance) {
      // The alliance's values are gathered first, so Target receives them in one write under one
      // key.
      auto alliance = std::make_shared<library::ValueDictionary>();
      alliance->insert_or_assign("Id", Value(p.Alliance->Id));
      alliance->insert_or_assign("Name", Value::Literal(library::TextMarkup::EscapeTags(p.Alliance->Name)));
      alliance->insert_or_assign("Tag", Value::Literal(library::TextMarkup::EscapeTags(p.Alliance->Tag)));
      alliance->insert_or_assign("BannerId", Value(p.Alliance->BannerId));
      alliance->insert_or_assign("ColorId", Value(p.Alliance->ColorId));
      target->SetValue("playerAlliance", Value(alliance));
    }
  });
}

void UIModelPlayerProfileValuesView::Fallback() {
  if (GoofyBackupKey.empty()) {
    LoadNPCValues(DEFAULT_NPC_ID);
    return;
  }
  int64_t id = DEFAULT_NPC_ID;
  UIModelContextBase* context = GetModel();
  // The default is set again after a failed search, so the result does not depend on what the
  // search left in id. A value that is found is used as it stands, with no range check.
  if (context == nullptr || !context->SearchWithKey(GoofyBackupKey, id, true)) id = DEFAULT_NPC_ID;
  LoadNPCValues(id);
}

void UIModelPlayerProfileValuesView::LoadNPCValues(int64_t pId) {
  UIModelContextBase* target = Target.Get();
  auto gameData = Service<IGameData>();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (target == nullptr || !packages) return;
  const data::DisplayPackageData* package = &packages->GetFromName(std::to_string(pId));
  // An id of -250 whose package has no contents is replaced by "-100". If that one is empty too,
  // the lookups below find nothing and only the replay image is written, from its default.
  if (package->contents.empty()) package = &packages->GetFromName(std::to_string(DEFAULT_NPC_ID));
  std::string text;
  // The package holds a text id, not the name itself, so it goes through GameText first.
  if (package->TryGet("LocNameReference", text)) target->SetValue("playerName", Value(GameText::Get(text)));
  for (const auto& [key, name] : {std::pair{"Headshot", "playerCommanderHeadshot"}, std::pair{"Icon", "playerCommanderIcon"},
                                  std::pair{"Image", "playerCommanderImage"}, std::pair{"Model", "playerCommanderModel"}}) {
    if (package->TryGet(key, text)) target->SetValue(name, Value(text));
  }
  target->SetValue("playerCommanderBattleReplayImage", Value(package->Get("Replay Image", "Commander_0_Unknown")));
}

void UIModelPlayerProfileValuesView::GoToPlayerProfile(UIModelContextBase* pContext) {
  int64_t id = 0;
  // Computer opponents have negative ids, so the check for a positive id keeps them from opening a
  // profile window.
  if (pContext == nullptr || !pContext->SearchWithKey("playerUserId", id, true) || id <= 0) return;
  // The service is resolved by its interface, but CurrentStack is called on WindowUIManager; with
  // another implementation the cast gives null and nothing opens.
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(Service<IWindowUIManager>());
  if (!windows) return;
  if (WindowUIStack* stack = windows->CurrentStack()) stack->ShuffleOpen(std::make_shared<PlayerProfileUIData>(id));
}

}  // namespace vyk::quillon
