/*
 * Shows one alliance member in a content popup and lets the player travel to, reinforce, message,
 * promote, demote, kick or hand leadership to that member. Open packs the member and the alliance
 * id into the content's context, and Start waits for that content before Setup reads them back.
 * SetContextData then writes labels and button states into the context, and ApplyControls reads
 * the states back to lock or unlock the buttons. The click handlers ask the same states through
 * IsOn before they act. A change of the alliance record either refreshes all of this or closes the
 * window.
 */
#include "screens/alliance/AllianceMemberPopup.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIStack.h"
#include "app/services/IGamePrompts.h"
#include "app/services/IInputBlockerManager.h"
#include "core/MapPlayerSharedData.h"
#include "core/StringFormat.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "data/text/TimeUtil.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/MapWindowUIData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/BoundStates.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "screens/armies/SceneRows.h"
#include "data/text/CellText.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "screens/alliance/AllianceMemberUINew.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/UIModelCommanderHeadshotView.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/AlliancePrivileges.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using library::Value;

namespace {
using SharedCallback = library::DataContainer<AllianceSharedData>::Callback;

// OnOff("ButtonGo", true) gives "ButtonGoOn". The result has to match a state name in Controls()
// letter for letter, because IsOn compares the text.
std::string OnOff(const char* pStem, bool pOn) { return std::string(pStem) + (pOn ? "On" : "Off"); }
}  // namespace

std::string AllianceMemberPopup::ProcessWildcardLoc(const std::string& pText) {
  return AllianceMemberUINew::ProccessWildcardLoc(pText);
}

// The copied reference still points at the source's context, so a fixup swaps it for the clone's
// own once the clone map is known. Without it a clone would write its member into the source's
// context. Services are not copied; Start resolves them for each instance.
AllianceMemberPopup::AllianceMemberPopup(const AllianceMemberPopup& pOther) : Cloneable(pOther), MainContext(pOther.MainContext) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { MainContext = pMap.CopyOfAs(MainContext.Get()); });
}

// The content host and the popup are given the same context object, so what arrives with the
// content is what Setup reads and what the labels and states show.
void AllianceMemberPopup::BuildContent(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  pRoot->AddComponent<VariableContentAsset>()->ModelContext = context;
  pRoot->AddComponent<AllianceMemberPopup>()->MainContext = context;
  // The member: name, power, rank and base location, with level, VIP rank and last login, and the
  // head shot of the member's commander.
  for (const char* key : {"PlayerName", "Power", "AllianceRank", "Location", "Level", "VIP", "LastLogin"}) {
    // The key serves as both arguments, and SetContextData writes a value under each of these
    // keys. A label added here needs a matching SetValue there.
    scenerows::AddLabel(pRoot, key, key);
  }
  engine::GameObject* icon = alliancescene::Child(pRoot, ICON_IMAGE);
  auto* headshot = icon->AddComponent<UIModelCommanderHeadshotView>();
  headshot->Key = "Icon";
  headshot->ImageComponent = icon->AddComponent<engine::Image>();
  headshot->ImageComponent->SetRaycastTarget(false);
  // Each control shows its state's look under "State": the Off look (the default, also while a
  // rank change is pending) dims the control; an Off control cannot be pressed.
  for (const Control& control : Controls()) {
    engine::GameObject* button = alliancescene::Child(pRoot, control.button);
    buttonwiring::AddButton(button);
    // The off name is passed first because the next line takes the front entry as the Off look to
    // dim. Swapping the two would dim the enabled look instead.
    StatefulObject* states = AddBoundStates(button, STATE_NAME, control.key, {control.off, control.on});
    engine::GameObject* off = states->stateEntries.front().StateObject.Get();
    auto* dim = alliancescene::CoverParent(alliancescene::Child(off, "Dimmed"))->AddComponent<engine::Image>();
    dim->SetSprite(OFF_LOOK_SPRITE);
    dim->SetColor(engine::Vector4(0.35F, 0.35F, 0.35F, 0.6F));
    dim->SetRaycastTarget(false);
  }
}

// The one table behind building, locking and checking the controls: button object, context key, on
// name, off name. The transfer row uses "True" and "False" because its state is stored as a bool,
// while the other rows store the state name as text.
const std::vector<AllianceMemberPopup::Control>& AllianceMemberPopup::Controls() {
  static const std::vector<Control> controls{
      {GO_BUTTON, BUTTON_GO_STATE, "ButtonGoOn", "ButtonGoOff"},
      {REINFORCE_BUTTON, BUTTON_REINFORCE_STATE, "ButtonReinforceOn", "ButtonReinforceOff"},
      {PRIVATE_MESSAGE_BUTTON, BUTTON_PRIVATE_MESSAGE_STATE, "ButtonPrivateMessageOn", "ButtonPrivateMessageOff"},
      {PROMOTE_BUTTON, BUTTON_PROMOTE_STATE, "ButtonPromoteOn", "ButtonPromoteOff"},
      {DEMOTE_BUTTON, BUTTON_DEMOTE_STATE, "ButtonDemoteOn", "ButtonDemoteOff"},
      {KICK_BUTTON, BUTTON_KICK_STATE, "ButtonKickOn", "ButtonKickOff"},
      {TRANSFER_BUTTON, BUTTON_TRANSFER, "True", "False"},
  };
  return controls;
}

// Answers from the context rather than from the button, so a click handler and ApplyControls
// agree. A missing context, an unlisted key or a value not yet written all count as off.
bool AllianceMemberPopup::IsOn(const char* pStateKey) const {
  UIModelContextBase* context = MainContext.Get();
  if (context == nullptr) return false;
  for (const Control& control : Controls()) {
    if (std::string_view(control.key) != pStateKey) continue;
    Value value;
    if (!context->SearchWithKey(control.key, value, false)) return false;
    // A bool can only mean on for the control whose on name is "True", which is the transfer
    // button. The bool that SetRankButtons(false) leaves under the promote, demote and kick keys
    // therefore reads as off.
    if (const bool* flag = value.GetIf<bool>()) return *flag && std::string_view(control.on) == "True";
    const std::string* text = value.GetIf<std::string>();
    return text != nullptr && *text == control.on;
  }
  return false;
}

// Has to run after the states are written, since it reads them back through IsOn. A button that is
// absent from the scene is skipped.
void AllianceMemberPopup::ApplyControls() {
  for (const Control& control : Controls()) {
    engine::Transform* found = transform()->Find(control.button);
    engine::Button* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) button->SetInteractable(IsOn(control.key));
  }
}

// The member is copied into a record of its own, so the popup does not depend on the caller's
// object. The keys used here are the ones Setup looks up.
void AllianceMemberPopup::Open(IWindowUIStack& pStack, const AllianceMemberInfo& pMember, int64_t pAllianceId) {
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)[MEMBER_KEY] = Value::Record(std::make_shared<AllianceMemberInfo>(pMember));
  (*context)["AllianceID"] = Value(pAllianceId);
  pStack.OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, CONTENT_NAME, std::move(context)));
}

void AllianceMemberPopup::Start() {
  buttonwiring::WireMember(*this, GO_BUTTON, &AllianceMemberPopup::GoClicked);
  buttonwiring::WireMember(*this, REINFORCE_BUTTON, &AllianceMemberPopup::ReinforceClicked);
  buttonwiring::WireMember(*this, PRIVATE_MESSAGE_BUTTON, &AllianceMemberPopup::PrivateMessageClicked);
  buttonwiring::WireMember(*this, PROMOTE_BUTTON, &AllianceMemberPopup::PromoteClicked);
  buttonwiring::WireMember(*this, DEMOTE_BUTTON, &AllianceMemberPopup::DemoteClicked);
  buttonwiring::WireMember(*this, KICK_BUTTON, &AllianceMemberPopup::KickClicked);
  buttonwiring::WireMember(*this, TRANSFER_BUTTON, &AllianceMemberPopup::TransferAlliance);
  varContentAsset = gameObject()->GetComponent<VariableContentAsset>();
  // Each service may stay null when the container lacks it, which is why the methods below test a
  // service before using it.
  if (di::Container* container = library::GameContainer::Container()) {
    allianceManager = container->TryResolve<AllianceManager>();
    // The handlers need CurrentStack of the concrete manager. If the cast fails, reinforce and
    // message still close this window but open nothing afterwards.
    windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
    notificationCenter = container->TryResolve<library::INotificationCenter>();
    gameData = container->TryResolve<IGameData>();
    dataCenter = container->TryResolve<library::IDataCenter>();
    conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
    inputBlocker = container->TryResolve<IInputBlockerManager>();
    prompts = container->TryResolve<IGamePrompts>();
  }
  // In the content window the member arrives with the content's context.
  VariableContentAsset* host = varContentAsset.Get();
  if (host != nullptr && !host->ContentIsLoaded) {
    // The callback holds a Ref and not a bare pointer, so content that finishes loading after the
    // popup is destroyed does nothing. Returning here keeps Setup from running early on a context
    // without a member.
    const engine::Ref<AllianceMemberPopup> self(this);
    host->OnContentDidLoad = [self] {
      if (AllianceMemberPopup* popup = self.Get()) popup->Setup();
    };
    return;
  }
  Setup();
}

// Ends the subscription that Setup started, so that record changes no longer reach a disabled
// popup.
void AllianceMemberPopup::OnDisable() { Listen(false); }

// The listening flag makes repeated calls harmless: a second Listen(true) registers nothing twice.
// No callback handle is kept; unregistering passes one built again from the same object and
// method, so the two must stay identical.
void AllianceMemberPopup::Listen(bool pOn) {
  if (!dataCenter || listening == pOn) return;
  listening = pOn;
  const auto callback = SharedCallback::From(this, &AllianceMemberPopup::OnAllianceDataChanged);
  if (pOn) {
    dataCenter->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, callback);
  } else {
    dataCenter->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, callback);
  }
}

// Runs once the content's context is filled. Without a context or a member it stops before
// anything is shown or subscribed.
void AllianceMemberPopup::Setup() {
  UIModelContextBase* context = MainContext.Get();
  if (context == nullptr) return;
  // The member may be the context's own data object or an entry under MEMBER_KEY, the form Open
  // uses; the second lookup runs only when the first finds nothing.
  memberInfo = context->GetContextData<std::shared_ptr<AllianceMemberInfo>>();
  if (!memberInfo) context->SearchWithKey(MEMBER_KEY, memberInfo, true);
  if (!memberInfo) return;
  // The container is looked for before its data is read, so a record that does not exist yet gives
  // null, and with it no alliance and rank None.
  allianceSharedData = dataCenter && dataCenter->FindContainer(AllianceSharedData::KEY)
                           ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)
                           : nullptr;
  allianceInfo = allianceSharedData ? allianceSharedData->MyAllianceInfo() : nullptr;
  rankStyle = allianceInfo ? allianceInfo->StyleId : 0;
  if (dataCenter && dataCenter->FindContainer(UserSharedData::KEY)) {
    auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
    if (user && user->CurrentUserInfo()) myID = user->CurrentUserInfo()->Id();
  }
  context->SearchWithKey("AllianceID", allianceID, true);
  if (allianceManager) {
    // The answer is delivered through a Ref, so it is dropped if the popup has been destroyed by
    // then.
    engine::Ref<AllianceMemberPopup> self(this);
    allianceManager->GetAllianceData(allianceID, [self](std::shared_ptr<AllianceInfo> pInfo,
                                                        std::shared_ptr<std::vector<std::shared_ptr<AllianceMemberInfo>>> pMembers) {
      if (AllianceMemberPopup* live = self.Get()) live->SetData(pInfo, pMembers);
    });
  }
  myRank = CurrentRank();
  SetContextData();
  Listen(true);
}

// Asks the record anew on each call, so permission checks follow a rank change made while the
// popup is open. Without a record or data center the rank is None.
AllianceMemberRank AllianceMemberPopup::CurrentRank() const {
  return allianceSharedData && dataCenter ? allianceSharedData->GetMyRank(*dataCenter) : AllianceMemberRank::None;
}

// A missing evaluator or missing game data means no: buttons stay off rather than being enabled on
// incomplete information.
bool AllianceMemberPopup::Permitted(const char* pPrivilege) const {
  return conditionEvaluator && gameData && AllianceGameData::HasPermission(CurrentRank(), pPrivilege, *conditionEvaluator, *gameData);
}

// Keeps only the leader out of the whole answer. The old leader is cleared first, so an empty
// answer leaves none, and SetContextData then treats nobody as the leader.
void AllianceMemberPopup::SetData(const std::shared_ptr<AllianceInfo>& pInfo,
                                  const std::shared_ptr<std::vector<std::shared_ptr<AllianceMemberInfo>>>& pMembers) {
  leader = nullptr;
  if (!pInfo || !pMembers) return;
  for (const auto& member : *pMembers) {
    if (member && member->UserId == pInfo->LeaderId) leader = member;
  }
}

bool AllianceMemberPopup::CanTransfer() const { return Permitted(AlliancePrivileges::TRANSFER_LEADERSHIP); }

// Rewrites every label and button state from memberInfo, so it can be called again whenever the
// member's record is replaced.
void AllianceMemberPopup::SetContextData() {
  UIModelContextBase* context = MainContext.Get();
  if (context == nullptr || !memberInfo) return;
  const AllianceMemberInfo& m = *memberInfo;
  const auto alliance = gameData ? gameData->Alliance() : nullptr;
  context->SetValue("VIP", Value(m.UserVip));
  context->SetValue("Power", Value(GameText::GetAmountStringOf(m.UserPower)));
  context->SetValue("Level", Value(m.UserLevel));
  context->SetValue("AllianceRank", Value(alliance ? GameText::Get(alliance->GetRankTextID(rankStyle, m.Rank)) : std::string()));
  context->SetValue("Rank", Value(m.Rank));
  context->SetValue("PlayerName", Value::Literal(AllianceMemberUINew::NameHeader(m.UserName)));
  const TimeUtil::DateTime now = std::chrono::time_point_cast<std::chrono::milliseconds>(TimeUtil::Clock::now());
  const int64_t ago = TimeUtil::GetTimePastBetweenInSeconds(m.UserLastLogin, now);
  // The text function takes 32 bits, so the seconds are clamped before the cast. A gap of
  // 3,000,000,000 seconds is shown as 2,147,483,647 instead of wrapping to a negative number.
  context->SetValue("LastLogin", Value(GameText::GetTimeAgoStringOf(static_cast<int32_t>(std::clamp<int64_t>(ago, INT32_MIN, INT32_MAX)))));
  context->SetValue("Icon", Value(m.UserIconId));
  context->SetValue("Location", Value(cells::CellText(m.UserLocation.x, m.UserLocation.y)));
  // Button states, later rows overwriting earlier ones.
  int64_t listedIn = 0;
  context->SearchWithKey("AllianceID", listedIn, true);
  // With no alliance of one's own this is false, whatever id the context holds.
  const bool ourMember = allianceInfo && allianceInfo->AllianceId == listedIn;
  // These defaults are what a member of another alliance gets: of the six, only messaging is on.
  bool go = false, reinforce = false, message = true, promote = false, demote = false, kick = false;
  if (ourMember) {
    // A coordinate of -1 marks a member without a place on the map. One is enough to turn the
    // button off: (12, -1) is off, while (0, 0) is on.
    go = m.UserLocation.x != -1 && m.UserLocation.y != -1;
    reinforce = true;
    promote = Permitted(AlliancePrivileges::PROMOTE_MEMBERS);
    demote = Permitted(AlliancePrivileges::DEMOTE_MEMBERS);
    kick = Permitted(AlliancePrivileges::KICK_MEMBERS);
  }
  const bool self = m.UserId == myID;
  if (self) {
    reinforce = false;
    message = false;
  }
  const bool selfLeader = self && leader && leader->UserId == m.UserId;
  // Comes after the privilege checks so that it overrides them: a leader viewing their own entry
  // may hold all three privileges and still gets the buttons off.
  if (selfLeader) promote = demote = kick = false;
  context->SetValue(BUTTON_GO_STATE, Value(OnOff("ButtonGo", go)));
  context->SetValue(BUTTON_REINFORCE_STATE, Value(OnOff("ButtonReinforce", reinforce)));
  context->SetValue(BUTTON_PRIVATE_MESSAGE_STATE, Value(OnOff("ButtonPrivateMessage", message)));
  context->SetValue(BUTTON_PROMOTE_STATE, Value(OnOff("ButtonPromote", promote)));
  context->SetValue(BUTTON_DEMOTE_STATE, Value(OnOff("ButtonDemote", demote)));
  context->SetValue(BUTTON_KICK_STATE, Value(OnOff("ButtonKick", kick)));
  // Stored as a bool to fit the "True" and "False" names in Controls(); text made by OnOff would
  // match neither.
  context->SetValue(BUTTON_TRANSFER, Value(CanTransfer() && !selfLeader));
  ApplyControls();
}

// Called with false just before a rank change is sent. It replaces the state text of the three
// rank buttons with a bool, which IsOn reads as off, so a second press sends nothing. The next
// SetContextData writes the text states again.
void AllianceMemberPopup::SetRankButtons(bool pValue) {
  if (UIModelContextBase* context = MainContext.Get()) {
    for (const char* key : {BUTTON_PROMOTE_STATE, BUTTON_DEMOTE_STATE, BUTTON_KICK_STATE}) context->SetValue(key, Value(pValue));
    ApplyControls();
  }
}

// Swaps in the member's fresh record before redrawing, because the rank buttons count from it:
// after a promotion from 2 to 3, the next one aims at 4. A member no longer found, or a null
// record, closes the window.
void AllianceMemberPopup::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  allianceSharedData = pData;
  allianceInfo = pData ? pData->MyAllianceInfo() : nullptr;
  myRank = CurrentRank();
  auto found = pData && memberInfo ? pData->GetMemberInfo(memberInfo->UserId) : nullptr;
  if (found) {
    memberInfo = found;
    SetContextData();
  } else if (VariableContentAsset* host = varContentAsset.Get()) {
    host->CloseWindow();
  }
}

// Runs pAction only after the window has closed, with input blocked from the click until the
// action is done. Whatever pAction needs must be captured by value, since the popup may be gone by
// then.
void AllianceMemberPopup::CloseHostThen(std::function<void()> pAction) {
  if (inputBlocker) inputBlocker->StartBlocking();
  // A copy of the pointer goes into the closure so that EndBlocking can still be reached without
  // the popup.
  auto blocker = inputBlocker;
  auto run = [pAction = std::move(pAction), blocker] {
    pAction();
    if (blocker) blocker->EndBlocking();
  };
  VariableContentAsset* host = varContentAsset.Get();
  if (host == nullptr) {
    // No content window to close: act at once, so the blocking ends.
    run();
    return;
  }
  // Set before CloseWindow, so that a close finishing at once still finds the action to run and
  // the blocking to end.
  host->OnWindowClosed = run;
  host->CloseWindow();
}

void AllianceMemberPopup::GoClicked() {
  if (!memberInfo || !IsOn(BUTTON_GO_STATE)) return;
  // The position is copied out now because the closure must not reach back into memberInfo after
  // the window closes.
  const library::Point2D at = memberInfo->UserLocation;
  CloseHostThen([at] { GameUtil::GoToMapCoordinates(at); });
}

void AllianceMemberPopup::ReinforceClicked() {
  if (!memberInfo || !IsOn(BUTTON_REINFORCE_STATE)) return;
  const library::Point2D at = memberInfo->UserLocation;
  auto windows = windowUIManager;
  auto data = gameData;
  auto center = dataCenter;
  CloseHostThen([at, windows, data, center] {
    // Realm 0 is used when there is no map record for the player. The lookup happens after the
    // close, so it takes the realm current at that moment.
    int32_t realm = 0;
    if (center && center->FindContainer(MapPlayerSharedData::KEY)) {
      if (auto player = center->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) realm = player->GetPlayerCurrentRealm();
    }
    di::Container* container = library::GameContainer::Container();
    auto scans = container != nullptr ? container->TryResolve<IScanRecordLookup>() : nullptr;
    auto deployment = std::make_shared<NewDeploymentUIData>();
    // Raw pointers are passed here; the closure's shared pointers and the local scans keep the
    // objects alive during the call.
    deployment->SetReinforce(realm, at, data.get(), center.get(), scans.get());
    if (windows) {
      if (WindowUIStack* stack = windows->CurrentStack()) stack->ShuffleOpen(deployment);
    }
  });
}

void AllianceMemberPopup::PrivateMessageClicked() {
  if (!memberInfo || !IsOn(BUTTON_PRIVATE_MESSAGE_STATE)) return;
  auto windows = windowUIManager;
  CloseHostThen([windows, partner = memberInfo->UserId, name = memberInfo->UserName] {
    // The chat window opens on a private conversation with the member.
    if (windows) {
      if (WindowUIStack* stack = windows->CurrentStack()) stack->ShuffleOpen(std::make_shared<ChatUIData>(partner, name));
    }
  });
}

// Shared by promotion and demotion, which differ only in the target and in pRule. With the player
// at rank 4, promoting a member from 3 to 4 is refused by the range test before the rule is asked.
// The rule itself gets the member's present rank, not the new one.
bool AllianceMemberPopup::MayMoveTo(int32_t pNewRank, RankRule pRule) const {
  if (!memberInfo || !conditionEvaluator || !gameData) return false;
  const AllianceMemberRank mine = CurrentRank();
  // The rule is the member's rank against the player's, as the member window asks it; the new
  // rank is one the player may give: above none and below the player's own. So a member of the
  // player's own rank (the player included) keeps it, and nobody is moved to no rank.
  if (pNewRank < static_cast<int32_t>(AllianceMemberRank::Member) || pNewRank >= static_cast<int32_t>(mine)) return false;
  return pRule(mine, static_cast<AllianceMemberRank>(memberInfo->Rank), *conditionEvaluator, *gameData);
}

// Returns null when nothing was sent, otherwise the running task. The rank rule is checked before
// the buttons are locked, so a refused press leaves them as they were.
std::shared_ptr<library::ITask<void>> AllianceMemberPopup::PromoteClicked() {
  if (!memberInfo || !IsOn(BUTTON_PROMOTE_STATE) || !conditionEvaluator || !gameData) return nullptr;
  const int32_t target = memberInfo->Rank + 1;
  if (!MayMoveTo(target, &AllianceGameData::CanPromoteTarget)) return nullptr;
  SetRankButtons(false);
  return allianceManager ? allianceManager->ChangeMemberRank(allianceID, memberInfo->UserId, target) : nullptr;
}

// Mirrors PromoteClicked with a target one rank lower. A member already at the Member rank would
// land below it, which MayMoveTo refuses.
std::shared_ptr<library::ITask<void>> AllianceMemberPopup::DemoteClicked() {
  if (!memberInfo || !IsOn(BUTTON_DEMOTE_STATE) || !conditionEvaluator || !gameData) return nullptr;
  const int32_t target = memberInfo->Rank - 1;
  if (!MayMoveTo(target, &AllianceGameData::CanDemoteTarget)) return nullptr;
  SetRankButtons(false);
  return allianceManager ? allianceManager->ChangeMemberRank(allianceID, memberInfo->UserId, target) : nullptr;
}

void AllianceMemberPopup::KickClicked() {
  if (!memberInfo || !IsOn(BUTTON_KICK_STATE) || !conditionEvaluator || !gameData || !prompts) return;
  // The button state covers only the general kick privilege; this compares the player's rank with
  // that of this particular member.
  if (!AllianceGameData::CanKickTarget(CurrentRank(), static_cast<AllianceMemberRank>(memberInfo->Rank), *conditionEvaluator, *gameData)) {
    return;
  }
  std::vector<GamePromptButton> buttons;
  buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
  buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this] { OnKickConfirm(); });
  // Wildcards are processed before the name is inserted, so that characters in a player's name are
  // not taken for wildcards.
  prompts->OpenPrompt(ProcessWildcardLoc(GameText::Get("KICK_CONFIRM_TITLE")),
                      library::StringFormat::Format(ProcessWildcardLoc(GameText::Get("KICK_CONFIRM_TEXT")),
                                                    AllianceMemberUINew::NameHeader(memberInfo->UserName)),
                      std::move(buttons));
}

void AllianceMemberPopup::TransferAlliance() {
  // The button state dates from the last SetContextData, so the privilege is asked again at the
  // click.
  if (!memberInfo || !IsOn(BUTTON_TRANSFER) || !CanTransfer() || !prompts) return;
  std::vector<GamePromptButton> buttons;
  buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
  buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this] { OnLeaderTransferConfirm(); });
  prompts->OpenPrompt(GameText::Get("TRANSFER_LEADER_CONFIRM_TITLE"),
                      GameText::FormatGet("TRANSFER_LEADER_CONFIRM_TEXT", AllianceMemberUINew::NameHeader(memberInfo->UserName)), std::move(buttons));
}

// Reads the member at the moment of confirming and sends the request as a notification. The popup
// does not close itself here; that follows when the alliance record arrives without the member.
void AllianceMemberPopup::OnKickConfirm() {
  if (memberInfo && notificationCenter) {
    notificationCenter->Notify(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST, allianceID, memberInfo->UserId);
  }
}

// Changes nothing locally: the new leadership shows only once a changed alliance record comes in
// through OnAllianceDataChanged.
void AllianceMemberPopup::OnLeaderTransferConfirm() {
  if (memberInfo && notificationCenter) {
    notificationCenter->Notify(AllianceNotifications::TRANSFORM_ALLIANCE_LEADER_REQUEST, allianceID, memberInfo->UserId);
  }
}

}  // namespace vyk::quillon
