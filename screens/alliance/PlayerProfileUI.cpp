/*
 * Shows one player's profile and offers the actions the viewer may take on that player. Setup
 * wires the buttons, starts a load and subscribes to the alliance and user records; a change in
 * either loads the profile again. Each load ends in SetProfileUI, which keeps the profile for the
 * button handlers, works out the viewer's relation and permissions, and writes it all into the
 * model context that the scene's views read. Blocked players and kills arrive later through their
 * own tasks. Setup and TearDown both raise a generation number, by which late answers are
 * recognised and dropped.
 */
#include "screens/alliance/PlayerProfileUI.h"

#include <algorithm>

#include "app/flow/MapNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IGamePrompts.h"
#include "binding/context/SceneModelContext.h"
#include "core/MapPlayerSharedData.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ILeaderboardManager.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/IArmyManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "player/IUserProfileManager.h"
#include "screens/alliance/AllianceMemberUINew.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/UIModelCommanderView.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/AlliancePrivileges.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/alliance/IAlliancePendingJoinManager.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;
using UserCallback = library::DataContainer<UserSharedData>::Callback;

// Names and tags are written by players; escaping shows mark-up in them as typed text instead of
// letting it format the label.
std::string Plain(std::string_view pText) { return library::TextMarkup::EscapeTags(pText); }

// Looks for the container before reading from it. A null result makes SetProfileUI treat the
// viewer as unknown: the profile is then not taken for the viewer's own, and the muted flag is not
// written.
std::shared_ptr<UserSharedData> UserRecord(const std::shared_ptr<library::IDataCenter>& pDataCenter) {
  if (!pDataCenter || !pDataCenter->FindContainer(UserSharedData::KEY)) return nullptr;
  return pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
}

// The value written to the invite, kick and change-rank state keys, which hold strings rather than
// booleans.
const char* State(bool pEnabled) { return pEnabled ? "Enabled" : "Disabled"; }
}  // namespace

// --- scene ------------------------------------------------------------------------------------------

void PlayerProfileUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<PlayerProfileUI>();
  pRoot->AddComponent<SceneModelContext>();
  // The commander's model, named by the window's "Commander".
  Child(pRoot, "CommanderModel")->AddComponent<UIModelCommanderView>()->Key = "Commander";
  // The profile as a player reads it: the name with the alliance tag, the commander's portrait,
  // level, VIP rank, power, the kill count, and the map location where it may be shown.
  const auto label = [](engine::GameObject* pParent, const char* pKey, const char* pFormat = nullptr) {
    UIModelLabelView* view = scenerows::AddLabel(pParent, pKey, pKey);
    // The labels are for reading only, so they must not catch presses meant for something beneath
    // them.
    view->TextComponent->SetRaycastTarget(false);
    if (pFormat != nullptr) view->TextFormat = pFormat;
    return view;
  };
  // The value is a player's own text, so it must not be looked up as a localization key. The
  // alliance name below is treated the same way for the same reason.
  label(pRoot, "NameAndTag")->AttemptLocalizeKey = false;
  engine::GameObject* icon = Child(pRoot, "PlayerIcon");
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "PlayerIcon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  iconView->ImageComponent->SetRaycastTarget(false);
  label(pRoot, "Level");
  label(pRoot, "VIP");
  label(pRoot, "Power", "{#0}");
  label(pRoot, "Kills", "{#0}");
  // Each shown-or-hidden part has its view on a holder beside it, so a hidden part still hears
  // its key.
  engine::GameObject* location = Child(pRoot, "Location");
  auto* locationShown = Child(pRoot, "LocationShown")->AddComponent<UIModelActiveView>();
  locationShown->Key = "showLocation";
  locationShown->CheckValue = true;
  locationShown->Target = engine::Ref<engine::GameObject>(location);
  // One label fed by two keys: "X" fills {0} and "Y" fills {1}, so 12 and 40 read "X:12 Y:40".
  label(location, "X", "X:{0} Y:{1}")->AdditionalKeys = {"Y"};
  // The player's alliance with its banner and, for a member of the viewer's alliance, the rank.
  engine::GameObject* alliance = Child(pRoot, "Alliance");
  auto* allianceShown = Child(pRoot, "AllianceShown")->AddComponent<UIModelActiveView>();
  allianceShown->Key = "HasAlliance";
  allianceShown->CheckValue = true;
  allianceShown->Target = engine::Ref<engine::GameObject>(alliance);
  BoundBanner(alliance, "AllianceBanner", "AllianceBannerId", "AllianceBannerColorId");
  label(alliance, "AllianceName")->AttemptLocalizeKey = false;
  label(alliance, "AllianceRank");
  // These names must stay equal to the ones Setup passes to Wire, since the name is the only link
  // between a button and its handler.
  for (const char* name : {"AllianceButton", "ChatButton", "InviteButton", "KickButton", "ChangeRankButton", "GoToButton", "ReinforceButton"}) {
    buttonwiring::AddButton(Child(pRoot, name));
  }
}

void PlayerProfileUI::RegisterScene() {
  engine::SceneManager::RegisterScene(PlayerProfileUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(PlayerProfileUIData::SCENE_NAME));
  });
}

// --- window -------------------------------------------------------------------------------------

void PlayerProfileUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container every service below stays unset, so code that uses one tests it first. The
  // window still opens, but LoadProfile then returns at once.
  if (container == nullptr) return;
  profiles = container->TryResolve<IUserProfileManager>();
  leaderboards = container->TryResolve<ILeaderboardManager>();
  pendingJoins = container->TryResolve<IAlliancePendingJoinManager>();
  armies = container->TryResolve<army::IArmyManager>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
  prompts = container->TryResolve<IGamePrompts>();
}

// Null when there is no data center or no alliance container. Callers then take the viewer's rank
// as None and nobody as an ally.
std::shared_ptr<AllianceSharedData> PlayerProfileUI::SharedData() const {
  if (!dataCenter() || !dataCenter()->FindContainer(AllianceSharedData::KEY)) return nullptr;
  return dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY);
}

void PlayerProfileUI::Setup(PlayerProfileUIData& pData) {
  // Starts a new opening. Answers still under way from an earlier one carry a lower number and are
  // ignored.
  ++generation;
  hasBeenTornDown = false;
  // Forgets the previous player, so handlers that need a loaded profile do nothing until the new
  // one arrives.
  profileData.reset();
  ModelContext = gameObject()->GetComponent<UIModelContextBase>();
  engine::Transform* root = transform();
  Wire(root, "AllianceButton", [this] { OnAllianceClicked(); });
  Wire(root, "ChatButton", [this] { OnChatButtonClicked(); });
  Wire(root, "InviteButton", [this] { OnInvitePlayerButtonClicked(); });
  Wire(root, "KickButton", [this] { OnKickMemberClicked(); });
  Wire(root, "ChangeRankButton", [this] { OnPromoteMemberClicked(); });
  Wire(root, "GoToButton", [this] { OnGoToButtonClicked(); });
  Wire(root, "ReinforceButton", [this] { OnReinforceMemberClicked(); });
  // Must be set before LoadProfile, which asks for this id. The invite and change-rank handlers
  // use it too.
  playerID = pData.PlayerID;
  if (UIModelContextBase* context = ModelContext.Get()) {
    // The state stays "Loading" until SetProfileUI writes "Default". The location starts hidden
    // because whether the viewer may see it is known only once the profile has arrived.
    context->SetValue("UIState", Value(std::string("Loading")));
    context->SetValue("showLocation", Value(false));
  }
  LoadProfile();
  Listen(true);
  AshveldUI::Setup(pData);
}

// Registers or unregisters both callbacks together. A call that asks for the present state returns
// early, so repeated Setups register once. Without a data center the flag is left as it was,
// because nothing was registered or removed.
void PlayerProfileUI::Listen(bool pOn) {
  if (!dataCenter() || listening == pOn) return;
  listening = pOn;
  // Built afresh on each call from the same object and methods, so the unregistering branch names
  // exactly what the registering branch added.
  const auto alliance = AllianceCallback::From(this, &PlayerProfileUI::OnAllianceDataChanged);
  const auto user = UserCallback::From(this, &PlayerProfileUI::OnUserDataChanged);
  if (pOn) {
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter()->RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, user);
  } else {
    dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter()->UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, user);
  }
}

void PlayerProfileUI::TearDown() {
  // Makes answers still under way stale at once, even if the window is never opened again.
  ++generation;
  loadedCommanderId = -1;
  hasBeenTornDown = true;
  Listen(false);
  AshveldUI::TearDown();
}

// Rank, ally status and permissions all derive from the alliance record, so a change reloads the
// whole profile instead of patching single keys.
void PlayerProfileUI::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>&) { LoadProfile(); }

void PlayerProfileUI::OnUserDataChanged(const std::shared_ptr<UserSharedData>&) { LoadProfile(); }

// Asks for the profile of playerID and shows it when it arrives. Without the service or a task it
// returns and the context keeps its present values.
void PlayerProfileUI::LoadProfile() {
  if (!profiles) return;
  auto task = profiles->GetPlayerProfile(playerID, false);
  if (!task) return;
  // The task may outlast the window, so the callback holds a Ref and checks it rather than using a
  // bare this.
  engine::Ref<PlayerProfileUI> self(this);
  const uint64_t opening = generation;
  task->ThenRunInMainThread([self, opening](const std::optional<Profile>& pProfile) {
    PlayerProfileUI* live = self.Get();
    // For example, a load started at generation 3 is dropped once TearDown has made it 4, and also
    // after the next Setup makes it 5. Loads within one opening share a number, so each of their
    // answers is shown. An empty profile changes nothing.
    if (live != nullptr && live->generation == opening && pProfile) live->SetProfileUI(*pProfile);
  });
}

// Runs in full after every successful load, so it must cope with being repeated on the same
// context. It first gathers facts and permissions, then writes the keys; the muted flag and the
// kills follow whenever their tasks finish.
void PlayerProfileUI::SetProfileUI(const Profile& pProfile) {
  if (hasBeenTornDown) return;
  UIModelContextBase* context = ModelContext.Get();
  if (context == nullptr) return;
  // Stored for the button handlers, which act on the profile last shown.
  profileData = pProfile;
  // 1. Facts.
  auto shared = SharedData();
  auto userRecord = UserRecord(dataCenter());
  auto me = userRecord ? userRecord->CurrentUserInfo() : nullptr;
  // With no user information the viewer counts as somebody else, so the chat button is offered and
  // the allegiance cannot be "Yourself".
  const bool isSelf = me && me->Id() == pProfile.UserId;
  const bool isAlly = shared && shared->IsUserAnAlly(pProfile.UserId);
  const AllianceMemberRank myRank = shared && dataCenter() ? shared->GetMyRank(*dataCenter()) : AllianceMemberRank::None;
  const AllianceMemberRank targetRank = shared ? shared->GetMemberRank(pProfile.UserId) : AllianceMemberRank::None;
  // Answers for the viewer's rank as read above. Without the evaluator or game data it is false,
  // so a missing service disables an action rather than enabling it.
  const auto permitted = [&](const char* pPrivilege) {
    return conditionEvaluator && gameData() && AllianceGameData::HasPermission(myRank, pPrivilege, *conditionEvaluator, *gameData());
  };
  // 2. Invite rule.
  const bool canInvite = !isSelf && shared && shared->MyAllianceInfo() && permitted(AlliancePrivileges::INVITE_PLAYERS) &&
                         pProfile.Alliance && pProfile.Alliance->Id != shared->MyAllianceId() &&
                         !(pendingJoins && pendingJoins->DoesPlayerHaveAnInvitationFromAlliance(pProfile.UserId));
  // 3. The muted flag, from the viewer's blocked list.
  if (userRecord) {
    if (auto blocked = userRecord->FetchBlockedPlayerIDs()) {
      engine::Ref<PlayerProfileUI> self(this);
      const uint64_t opening = generation;
      // The id is copied because the profile is only a reference here and may be gone when the
      // list arrives.
      const int64_t shown = pProfile.UserId;
      blocked->ThenRunInMainThread([self, opening, shown](const std::vector<int64_t>& pIds) {
        PlayerProfileUI* live = self.Get();
        // The context is tested again, as it is a separate object from the window and is fetched
        // anew through its own Ref.
        if (live == nullptr || live->generation != opening || !live->ModelContext.Get()) return;
        live->ModelContext->SetValue("IsMuted", Value(std::find(pIds.begin(), pIds.end(), shown) != pIds.end()));
      });
    }
  }
  // 4.
  const bool canKick = conditionEvaluator && gameData() && AllianceGameData::CanKickTarget(myRank, targetRank, *conditionEvaluator, *gameData());
  // Depends on both ranks, the viewer's and the target's. This decides only how the button looks;
  // OnPromoteMemberClicked makes its own check when pressed.
  const bool canChangeRank =
      conditionEvaluator && gameData() && AllianceGameData::CanPromoteOrDemoteTarget(myRank, targetRank, *conditionEvaluator, *gameData());
  const library::Point2D coord{pProfile.Coord.x, pProfile.Coord.y};
  // Reinforcement is looked up by map cell, not by player id, so it follows the coordinates in
  // this profile.
  const bool hasReinforced = armies && armies->HasReinforcedLocation(coord);
  hasAlliance = pProfile.Alliance != nullptr;
  // 5. Values.
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  const std::string name = Plain(pProfile.Name);
  // The tag is escaped before it goes into the bracket text, so only the player-written part is
  // altered. Without an alliance the prefix is empty and "NameAndTag" equals "Name".
  const std::string tagPrefix = hasAlliance ? GameText::FormatGet("SQUAREBRACKETS_SYMBOL", Plain(pProfile.Alliance->Tag)) : std::string();
  context->SetValue("UIState", Value(std::string("Default")));
  // Player-written text goes in through SetLiteralValue; numbers, flags and resource names use
  // SetValue.
  context->SetLiteralValue("Name", name);
  context->SetLiteralValue("NameAndTag", tagPrefix + name);
  // Without the commander table the icon and model names are written as empty strings, which
  // replaces those of a player shown before.
  context->SetValue("PlayerIcon", Value(commanders ? commanders->GetIconNameForCommander(pProfile.Avatar) : std::string()));
  context->SetValue("Commander", Value(commanders ? commanders->GetModelNameForCommander(pProfile.Avatar) : std::string()));
  context->SetValue("Level", Value(pProfile.Level));
  context->SetValue("VIP", Value(pProfile.VipRank));
  context->SetValue("Power", Value(pProfile.Power));
  context->SetValue("PlayerID", Value(pProfile.UserId));
  context->SetValue("X", Value(coord.x));
  context->SetValue("Y", Value(coord.y));
  // A -1 in either coordinate means there is no place to show. At 12, 40 the location appears for
  // the viewer or an ally and stays hidden for anyone else; at -1, 40 it is hidden for everyone.
  context->SetValue("showLocation", Value(coord.x != -1 && coord.y != -1 && (isSelf || isAlly)));
  // Self is tested before ally, so a viewer who also counts as an ally of their own alliance still
  // reads "Yourself".
  context->SetValue("Allegiance", Value(std::string(isSelf ? "Yourself" : (isAlly ? "Ally" : "Enemy"))));
  context->SetValue("HasAlliance", Value(hasAlliance));
  // Without an alliance these keys keep their earlier values; "HasAlliance" being false hides the
  // block that shows them.
  if (hasAlliance) {
    context->SetLiteralValue("AllianceName", Plain(pProfile.Alliance->Name));
    context->SetLiteralValue("AllianceTag", tagPrefix + name);
    context->SetValue("AllianceBannerId", Value(pProfile.Alliance->BannerId));
    context->SetValue("AllianceBannerColorId", Value(pProfile.Alliance->ColorId));
    context->SetValue("AllianceId", Value(pProfile.Alliance->Id));
    const auto allianceTable = gameData() ? gameData()->Alliance() : nullptr;
    // The rank name comes from the style of the viewer's own alliance, so it is looked up only for
    // members of that alliance.
    if (isAlly && allianceTable && shared && shared->MyAllianceInfo()) {
      const int32_t rank = static_cast<int32_t>(isSelf ? myRank : targetRank);
      const std::string id = allianceTable->GetRankTextID(shared->MyAllianceInfo()->StyleId, rank);
      // A rank without a text id leaves the key untouched rather than writing an empty label.
      if (!id.empty()) context->SetValue("AllianceRank", Value(GameText::Get(id)));
    }
  }
  context->SetValue("ShowChat", Value(!isSelf));
  context->SetValue("InviteState", Value(std::string(State(canInvite))));
  // The rank comparison alone is not enough: the target must also be in the viewer's alliance.
  context->SetValue("KickState", Value(std::string(State(isAlly && canKick))));
  context->SetValue("ChangeRankState", Value(std::string(State(canChangeRank))));
  context->SetValue("ButtonReinforceState", Value(std::string(hasReinforced ? "ButtonReinforceOff" : "ButtonReinforceOn")));
  // 6. Kills.
  if (leaderboards) {
    engine::Ref<PlayerProfileUI> self(this);
    // The score can arrive after the window has moved on to another player, so it gets the same
    // generation check as the profile.
    const uint64_t opening = generation;
    leaderboards->GetPlayerRankScore(KILL_LEADERBOARD, pProfile.UserId)->ThenRunInMainThread([self, opening](const LeaderboardRankScore& pScore) {
      PlayerProfileUI* live = self.Get();
      if (live == nullptr || live->generation != opening || !live->ModelContext.Get()) return;
      live->ModelContext->SetValue("Kills", Value(pScore.Score));
    });
  }
}

// Opens a prompt with no buttons of its own, used for refusals. Without the prompt service it does
// nothing.
void PlayerProfileUI::OpenPrompt(const std::string& pTitle, const std::string& pContent) {
  if (prompts) prompts->OpenPrompt(pTitle, pContent, {});
}

void PlayerProfileUI::OnAllianceClicked() {
  // Nothing happens before the profile has loaded or when the player has no alliance, as there
  // would be no id to open.
  if (!profileData || !profileData->Alliance || !windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    stack->ShuffleOpen(std::make_shared<AllianceProfileUIData>(profileData->Alliance->Id));
  }
}

// Uses the coordinates of the last loaded profile, so a press before the first load is ignored.
void PlayerProfileUI::OnGoToButtonClicked() {
  if (!profileData || !windowUIManager()) return;
  const library::Point2D point{profileData->Coord.x, profileData->Coord.y};
  // On the map the camera goes there over the HUD; elsewhere the transition to the map takes the
  // player there, with the windows closed down to the HUD.
  if (GameUtil::IsMapContext()) {
    windowUIManager()->CloseCurrentToHUD();
    if (notificationCenter()) notificationCenter()->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, point);
    return;
  }
  if (IWindowUIStack* system = windowUIManager()->SystemStack()) system->OpenWindow(std::make_shared<TransitionUIData>(point, true));
}

void PlayerProfileUI::OnReinforceMemberClicked() {
  if (!profileData || !windowUIManager()) return;
  // Realm 0 is used when there is no map player record; otherwise the viewer's current realm is
  // taken.
  int32_t realm = 0;
  if (dataCenter() && dataCenter()->FindContainer(MapPlayerSharedData::KEY)) {
    if (auto player = dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) realm = player->GetPlayerCurrentRealm();
  }
  di::Container* container = library::GameContainer::Container();
  auto scans = container != nullptr ? container->TryResolve<IScanRecordLookup>() : nullptr;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  // The target is the cell from the loaded profile, the same coordinates by which SetProfileUI
  // checks for an existing reinforcement.
  deployment->SetReinforce(realm, library::Point2D{profileData->Coord.x, profileData->Coord.y}, gameData().get(), dataCenter().get(),
                           scans.get());
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->OpenWindow(deployment);
}

void PlayerProfileUI::OnChatButtonClicked() {
  // A private conversation with the shown player, in the chat window.
  if (!profileData || !windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    stack->ShuffleOpen(std::make_shared<ChatUIData>(profileData->UserId, profileData->Name));
  }
}

// Checks the permission again at the press, because the viewer's rank may have changed since the
// button state was written. It needs only playerID, not a loaded profile.
void PlayerProfileUI::OnInvitePlayerButtonClicked() {
  auto shared = SharedData();
  if (!shared || !shared->MyAllianceInfo() || !dataCenter()) return;
  const auto myRank = shared->GetMyRank(*dataCenter());
  if (conditionEvaluator && gameData() &&
      AllianceGameData::HasPermission(myRank, AlliancePrivileges::INVITE_PLAYERS, *conditionEvaluator, *gameData())) {
    if (pendingJoins) pendingJoins->AllianceSendInvite(shared->MyAllianceId(), playerID);
    // Disabled straight away, without waiting for an answer to the invitation. The next
    // SetProfileUI works the state out again.
    if (UIModelContextBase* context = ModelContext.Get()) context->SetValue("InviteState", Value(std::string("Disabled")));
  } else {
    OpenPrompt("", GameText::Get("INSUFFICIENT_RANK_TEXT"));
  }
}

// Only asks for confirmation; the request itself goes out from OnKickConfirm. A viewer without the
// privilege, or without an alliance record and so of rank None, is put through the same permission
// check and may get the refusal prompt.
void PlayerProfileUI::OnKickMemberClicked() {
  auto shared = SharedData();
  if (!profileData || !dataCenter()) return;
  const auto myRank = shared ? shared->GetMyRank(*dataCenter()) : AllianceMemberRank::None;
  if (conditionEvaluator && gameData() &&
      AllianceGameData::HasPermission(myRank, AlliancePrivileges::KICK_MEMBERS, *conditionEvaluator, *gameData())) {
    if (!prompts) return;
    const std::string header = GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::NAME), Plain(profileData->Name)}});
    std::vector<GamePromptButton> buttons;
    buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
    // Only the positive button carries an action, so cancelling sends nothing.
    buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this] { OnKickConfirm(); });
    // The wildcard step runs on the text template before the name is inserted, so characters in a
    // player's name are not processed as wildcards.
    prompts->OpenPrompt(AllianceMemberUINew::ProccessWildcardLoc(GameText::Get("KICK_CONFIRM_TITLE")),
                        library::StringFormat::Format(AllianceMemberUINew::ProccessWildcardLoc(GameText::Get("KICK_CONFIRM_TEXT")), header),
                        std::move(buttons));
  } else {
    OpenPrompt(GameText::Get("NEEDS_PERMISSION_TITLE"), GameText::Get("NEEDS_PERMISSION_CONTENT"));
  }
}

// Tests the profile again because time passes between prompt and confirmation. The alliance id
// comes from the viewer's record; failing that from the shown profile, and failing that it is 0.
// With no record and a profile in alliance 9, the request carries 9. The window changes nothing
// itself, it only sends the notification.
void PlayerProfileUI::OnKickConfirm() {
  if (!profileData) return;
  auto shared = SharedData();
  const int64_t alliance = shared ? shared->MyAllianceId() : (profileData->Alliance ? profileData->Alliance->Id : 0);
  if (notificationCenter()) {
    notificationCenter()->Notify(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST, alliance, profileData->UserId);
  }
}

void PlayerProfileUI::OnPromoteMemberClicked() {
  auto shared = SharedData();
  if (!shared || !dataCenter()) return;
  const auto myRank = shared->GetMyRank(*dataCenter());
  auto member = shared->GetMemberInfo(playerID);
  // The target must be in the member list and rank strictly below the viewer: a viewer of rank 3
  // may change a member of rank 2 but not one of rank 3. The null test on member comes first
  // because the last condition reads its rank.
  const bool allowed = member && conditionEvaluator && gameData() &&
                       AllianceGameData::HasPermission(myRank, AlliancePrivileges::PROMOTE_MEMBERS, *conditionEvaluator, *gameData()) &&
                       member->Rank < static_cast<int32_t>(myRank);
  if (!allowed) {
    OpenPrompt(GameText::Get("PROMOTE_TEXT"), GameText::Get("INSUFFICIENT_RANK_TEXT"));
    return;
  }
  if (windowUIManager()) {
    if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
      // member is not null here, since allowed could not be true without it. The present rank is
      // passed along with the player and alliance ids.
      stack->OpenWindow(std::make_shared<PromoteUIData>(playerID, shared->MyAllianceId(), member->Rank));
    }
  }
}

// Records the appearance and writes the same "Commander" key as SetProfileUI, so whichever runs
// last decides the model. TearDown sets the recorded id back to -1.
void PlayerProfileUI::OnCommanderLoaded(int32_t pAppearanceId) {
  loadedCommanderId = pAppearanceId;
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  if (UIModelContextBase* context = ModelContext.Get()) {
    context->SetValue("Commander", Value(commanders ? commanders->GetModelNameForCommander(pAppearanceId) : std::string()));
  }
}

}  // namespace vyk::quillon
