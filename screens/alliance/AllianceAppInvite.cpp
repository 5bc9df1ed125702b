/*
 * Shows pending alliance applications and invitations on two sides, the alliance's and the
 * player's own, and passes the player's answers to the pending join manager. BuildContent creates
 * the object tree and wires its controls; Start later finds those parts by name, resolves the
 * services, subscribes to the shared alliance data and fills the view. SetData works out
 * membership and permissions again on every change and ends in the applications channel. The lists
 * on view follow from the chosen channel, allianceInfo, allianceLeaderPersonal and the two
 * permission flags. Row buttons look up this component and act on ids read from the row's context.
 */
#include "screens/alliance/AllianceAppInvite.h"

#include <string_view>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "logic/actions/ProfileUIData.h"
#include "binding/context/SceneModelContext.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "screens/alliance/AllianceApplicationsAndInviteWidget.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/UIModelPlayerProfileValuesView.h"
#include "screens/armies/SceneRows.h"
#include "screens/hud/NoticeableCollection.h"
#include "binding/lists/UIArray.h"
#include "ui/game/NoticeableSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

namespace {

using Callback = library::DataContainer<AllianceSharedData>::Callback;

}  // namespace

// Without a container every service pointer stays as it was. Each service may also be missing on
// its own, which is why the methods below test the pointers they use.
void AllianceAppInvite::Inject() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  dataCenter = container->TryResolve<library::IDataCenter>();
  // Registered under its interface but kept as the concrete class; the cast leaves windowUIManager
  // null if the registered manager is of another class, and OnClickAlliiance then does nothing.
  if (auto manager = container->TryResolve<IWindowUIManager>()) windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(manager);
  alliancePendingJoinManager = container->TryResolve<IAlliancePendingJoinManager>();
  gameData = container->TryResolve<IGameData>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
}

// Builds the tree from the same name constants that FindParts searches for, so a part renamed or
// moved here must be changed there too. The "Contents" object under the invite widget is matched
// by a plain literal in both places.
void AllianceAppInvite::BuildContent(engine::GameObject* pRoot) {
  const auto child = &alliancescene::Child;
  auto* context = pRoot->AddComponent<SceneModelContext>();
  pRoot->AddComponent<VariableContentAsset>()->ModelContext = context;
  auto* content = pRoot->AddComponent<AllianceAppInvite>();
  const std::pair<const char*, std::vector<const char*>> areas[] = {
      {ALLIANCE_TAB_STATE, {STATE_EMPTY, STATE_ALLIANCE_APPLICATION, STATE_ALLIANCE_INVITATION}},
      {PERSONAL_TAB_STATE, {STATE_EMPTY, STATE_PERSONAL_APPLICATION, STATE_PERSONAL_INVITATION}}};
  // Each list area's states; the four lists are the attention badge rows of their notice types,
  // each row's controls running this content's row handlers with the row.
  using RowHandler = void (AllianceAppInvite::*)(UIModelContextBase&);
  // One table entry drives a whole list: the state it sits under, the badge it feeds and the
  // buttons of its rows. A new row button needs only another name and handler pair, provided the
  // handler takes the row's context.
  struct RowList {
    const char* state;
    const char* noticeType;
    std::vector<std::pair<const char*, RowHandler>> controls;
  };
  const RowList lists[] = {
      {STATE_ALLIANCE_APPLICATION, NoticeableSharedData::ALLIANCE_APPLICATIONS_KEY,
       {{ACCEPT_BUTTON, &AllianceAppInvite::AllianceApplicationAccept},
        {REJECT_BUTTON, &AllianceAppInvite::AllianceApplicationReject}}},
      {STATE_ALLIANCE_INVITATION, NoticeableSharedData::ALLIANCE_INVITES_KEY,
       {{REVOKE_BUTTON, &AllianceAppInvite::AllianceInvitationRevoke}}},
      {STATE_PERSONAL_APPLICATION, NoticeableSharedData::PERSONAL_APPLICATIONS_KEY,
       {{WITHDRAW_BUTTON, &AllianceAppInvite::PersonalApplicationWithdraw},
        {ALLIANCE_BUTTON, &AllianceAppInvite::OnClickAlliiance}}},
      {STATE_PERSONAL_INVITATION, NoticeableSharedData::PERSONAL_INVITES_KEY,
       {{ACCEPT_BUTTON, &AllianceAppInvite::PersonalInvitationAccept},
        {REJECT_BUTTON, &AllianceAppInvite::PersonalInvitationReject},
        {ALLIANCE_BUTTON, &AllianceAppInvite::OnClickAlliiance}}},
  };
  auto* badges = pRoot->AddComponent<NoticeableCollection>();
  for (const auto& [name, states] : areas) {
    engine::GameObject* area = child(pRoot, name);
    for (const char* state : states) {
      engine::GameObject* stateObject = child(area, state);
      for (const RowList& list : lists) {
        // Compares the text, not the pointers. A state with no entry in the table, such as
        // STATE_EMPTY, gets its object but no list, which makes it the blank state of the area.
        if (std::string_view(list.state) != state) continue;
        engine::GameObject* listObject = child(stateObject, ROWS);
        engine::GameObject* row = child(listObject, "Row");
        // This row is only the template handed to the UIArray below, so it is kept inactive and
        // does not appear as an entry itself.
        row->SetActive(false);
        auto* rowContext = row->AddComponent<SceneModelContext>();
        // The row's alliance's banner (the alliance's "BannerId" and "BannerColorId") and its
        // labels: the personal rows name the alliance (and an invitation its sender); the
        // alliance rows carry the player's id and the date alone.
        alliancescene::BoundBanner(row, ROW_BANNER);
        scenerows::AddLabel(row, ROW_DATE, "DateText");
        const bool personal = std::string_view(list.state) == STATE_PERSONAL_APPLICATION ||
                              std::string_view(list.state) == STATE_PERSONAL_INVITATION;
        if (personal) {
          scenerows::AddLabel(row, ROW_ALLIANCE_NAME, "AllianceName");
          scenerows::AddLabel(row, ROW_ALLIANCE_TAG, "AllianceTag");
          scenerows::AddLabel(row, ROW_MEMBERS, "AllianceMemberText");
        }
        if (std::string_view(list.state) == STATE_PERSONAL_INVITATION) scenerows::AddLabel(row, ROW_SENDER, "PersonName");
        if (!personal) {
          // An alliance row carries the player's id alone: its player view looks the player up and
          // the row names the applicant or the invited player.
          auto* player = child(row, ROW_PLAYER_VIEW)->AddComponent<UIModelPlayerProfileValuesView>();
          // The key is the same "PlayerId" that the alliance row handlers read, and the target is
          // the row's own context, where the "playerName" label added next belongs.
          player->PlayerIdKey = "PlayerId";
          player->Target = rowContext;
          scenerows::AddLabel(row, ROW_PLAYER_NAME, "playerName");
        }
        for (const auto& [control, handler] : list.controls) {
          // The listener is bound to the row's context and copies the member pointer in its
          // capture, because the lists table is local and gone once this function returns.
          buttonwiring::AddButton(child(row, control))->onClick.AddPersistentListener(rowContext, [handler = handler](UIModelContextBase& pRow) {
            // The content is looked up from the clicked row at click time instead of being
            // captured, so the handler runs on the instance that encloses that row. A row outside
            // such a parent ignores the click.
            if (auto* owner = pRow.gameObject()->GetComponentInParent<AllianceAppInvite>(true)) (owner->*handler)(pRow);
          });
        }
        auto* array = listObject->AddComponent<UIArray>();
        array->Template = row;
        // Pairs the notice type with this list's array, so the collection on the root ends up with
        // one entry for each list built.
        badges->Collections.push_back({list.noticeType, array});
      }
    }
    // Runs after the inner loop, when the state objects of this area already exist beneath it.
    area->AddComponent<StatefulObject>()->SetupValuesFromTarget(area);
  }
  // The order matters: FindParts collects the toggles in this same order, giving applications
  // index 0 and invitations index 1, the numbers the two buttons below pass to ChooseChannel.
  for (const char* toggle : {APPLICATIONS_TOGGLE, INVITATIONS_TOGGLE}) child(pRoot, toggle)->AddComponent<engine::Toggle>();
  buttonwiring::AddButton(child(pRoot, APPLICATIONS_BUTTON))->onClick.AddPersistentListener(content, [](AllianceAppInvite& pContent) {
    pContent.ChooseChannel(0);
  });
  buttonwiring::AddButton(child(pRoot, INVITATIONS_BUTTON))->onClick.AddPersistentListener(content, [](AllianceAppInvite& pContent) {
    pContent.ChooseChannel(1);
  });
  buttonwiring::AddButton(child(pRoot, ALLIANCE_TAB_BUTTON))
      ->onClick.AddPersistentListener(content, [](AllianceAppInvite& pContent) { pContent.OnClickBottomAllianceTab(); });
  buttonwiring::AddButton(child(pRoot, PERSONAL_TAB_BUTTON))
      ->onClick.AddPersistentListener(content, [](AllianceAppInvite& pContent) { pContent.OnClickBottomPersonalTab(); });
  engine::GameObject* widgetObject = child(pRoot, INVITE_WIDGET);
  auto* widget = widgetObject->AddComponent<AllianceApplicationsAndInviteWidget>();
  engine::GameObject* body = child(widgetObject, "Contents");
  child(body, INVITE_INPUT)->AddComponent<engine::InputField>();
  buttonwiring::AddButton(child(body, INVITE_BUTTON))
      ->onClick.AddPersistentListener(widget, [](AllianceApplicationsAndInviteWidget& pWidget) { pWidget.OnInvitePressed(); });
}

// Sets every toggle first, then switches the lists. ChooseChannel(1) turns toggle 0 off and toggle
// 1 on and shows the invitations; the bottom tabs later read those toggles to learn which channel
// is current.
void AllianceAppInvite::ChooseChannel(size_t pIndex) {
  for (size_t i = 0; i < toggleButtons.size(); ++i) {
    if (engine::Toggle* toggle = toggleButtons[i].Get()) toggle->SetIsOn(i == pIndex);
  }
  if (pIndex == 0) {
    ClickApplicationTab();
  } else {
    ClickInvitationsTab();
  }
}

// Fills only the handles that are still unset, so parts assigned beforehand are kept and a
// repeated call does no harm. A part that isn't found leaves its handle empty, and the users of
// these handles check for that.
void AllianceAppInvite::FindParts() {
  engine::Transform* root = transform();
  const auto find = [root](const char* pName) -> engine::GameObject* {
    engine::Transform* found = root->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  if (!modelContext) modelContext = gameObject()->GetComponent<UIModelContextBase>();
  if (!allianceTabState) {
    if (engine::GameObject* area = find(ALLIANCE_TAB_STATE)) allianceTabState = area->GetComponent<StatefulObject>();
  }
  if (!personalTabState) {
    if (engine::GameObject* area = find(PERSONAL_TAB_STATE)) personalTabState = area->GetComponent<StatefulObject>();
  }
  if (toggleButtons.empty()) {
    for (const char* name : {APPLICATIONS_TOGGLE, INVITATIONS_TOGGLE}) {
      engine::GameObject* toggle = find(name);
      // A missing toggle still takes a place in the list, as an empty handle. Skipping it would
      // move the invitations toggle to index 0 and make it stand for the applications.
      toggleButtons.emplace_back(toggle != nullptr ? toggle->GetComponent<engine::Toggle>() : nullptr);
    }
  }
  engine::GameObject* widgetObject = find(INVITE_WIDGET);
  auto* widget = widgetObject != nullptr ? widgetObject->GetComponent<AllianceApplicationsAndInviteWidget>() : nullptr;
  // The widget comes last because this return ends the search; parts looked up after it would be
  // lost whenever the widget is absent.
  if (widget == nullptr) return;
  if (engine::Transform* body = widgetObject->transform()->Find("Contents")) {
    if (!widget->Contents) widget->Contents = body->gameObject();
    if (engine::Transform* input = body->Find(INVITE_INPUT); input != nullptr && !widget->InviteInput) {
      widget->InviteInput = input->gameObject()->GetComponent<engine::InputField>();
    }
  }
  inviteWidget = widget;
}

// The order is fixed: SetData writes through the handles from FindParts and reads the services
// from Inject, and the widget's Setup needs the allianceInfo that SetData stores.
void AllianceAppInvite::Start() {
  FindParts();
  Inject();
  // The flag keeps the callback from being registered twice and tells OnDestroy whether there is
  // anything to unregister.
  if (dataCenter && !registered) {
    dataCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY, Callback::From(this, &AllianceAppInvite::OnAllianceSharedDataChanged));
    registered = true;
  }
  SetData();
  if (AllianceApplicationsAndInviteWidget* widget = inviteWidget.Get()) {
    // A player without an alliance is passed on as alliance id 0.
    widget->Setup(allianceInfo ? allianceInfo->AllianceId : 0);
  }
}

void AllianceAppInvite::OnDestroy() {
  // Done before the check below, so the widget is torn down even if no data callback was ever
  // registered.
  if (AllianceApplicationsAndInviteWidget* widget = inviteWidget.Get()) widget->TearDown();
  if (!registered || !dataCenter) return;
  // The callback is built anew from the same object and method as in Start; the two must stay in
  // step for the registration to be found.
  dataCenter->UnregisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY, Callback::From(this, &AllianceAppInvite::OnAllianceSharedDataChanged));
  registered = false;
}

// The delivered value is ignored because SetData fetches the current one itself. Any change of the
// shared data therefore also brings the view back to the applications channel.
void AllianceAppInvite::OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>&) { SetData(); }

bool AllianceAppInvite::HasPermission(AllianceMemberRank pRank, const char* pPrivilege) const {
  if (!conditionEvaluator || !gameData) return false;  // no rules: denied
  return AllianceGameData::HasPermission(pRank, pPrivilege, *conditionEvaluator, *gameData);
}

void AllianceAppInvite::SetValue(const std::string& pKey, const library::Value& pValue) {
  // With no model context the value is dropped without notice.
  if (UIModelContextBase* context = modelContext.Get()) context->SetValue(pKey, pValue);
}

// Publishes the display texts of a condition as one dictionary under pKey. The dictionary is
// written even when it is empty, so texts from an earlier call do not linger under the key when
// the game data or its packages are absent.
void AllianceAppInvite::WriteConditionPackage(const std::string& pKey, const std::string& pCondition) {
  auto contents = std::make_shared<library::StringDictionary>();
  if (gameData) {
    if (const auto packages = gameData->DisplayPackages()) {
      for (const auto& [key, text] : packages->GetFromConditionName(pCondition).contents) {
        // Absent texts are left out, since the dictionary is given plain strings only.
        if (text) contents->insert_or_assign(key, *text);
      }
    }
  }
  SetValue(pKey, library::Value(contents));
}

void AllianceAppInvite::SetData() {
  // 1. The shared data, trying the services again if no data center has been found so far. Without
  // shared data, steps 2 and 3 are skipped and step 4 works with the membership and permissions
  // from the last call.
  if (!dataCenter) Inject();
  allianceSharedData = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  if (allianceSharedData) {
    // 2. The permissions.
    allianceInfo = allianceSharedData->MyAllianceInfo();
    // The data center can be dereferenced here because the shared data could only have come from
    // it.
    const AllianceMemberRank rank = allianceSharedData->GetMyRank(*dataCenter);
    hasInvitePermission = HasPermission(rank, INVITE_PLAYERS);
    hasAcceptPermission = HasPermission(rank, ACCEPT_MEMBERS);
    const auto privileges = gameData ? gameData->Privileges() : nullptr;
    // The condition is the one the privilege table names for the privilege, while "IsLeader" below
    // passes its condition name directly.
    WriteConditionPackage("Invite", privileges ? privileges->GetCondition(INVITE_PLAYERS) : std::string());
    WriteConditionPackage("Accept", privileges ? privileges->GetCondition(ACCEPT_MEMBERS) : std::string());
    WriteConditionPackage("IsLeader", IS_ALLIANCE_LEADER);
    // 3. The sides offered.
    if (allianceInfo && (hasInvitePermission || hasAcceptPermission)) {
      // Either permission is enough: a member who may invite but not accept still gets the
      // alliance side.
      SetValue("SubTabs", library::Value(true));
      SetValue("ToggleAlliance", library::Value(true));
      if (StatefulObject* state = allianceTabState.Get()) state->SetState(STATE_ALLIANCE_APPLICATION);
    } else {
      SetValue("ToggleAlliance", library::Value(false));
      SetValue("SubTabs", library::Value(false));
      // For a player without an alliance the channel methods leave the alliance area untouched, so
      // this is the line that blanks it, for example after leaving an alliance.
      if (StatefulObject* state = allianceTabState.Get()) state->SetState(STATE_EMPTY);
      if (StatefulObject* state = personalTabState.Get()) state->SetState(STATE_PERSONAL_APPLICATION);
    }
  }
  // 4. Back to the applications channel.
  if (!toggleButtons.empty()) {
    if (engine::Toggle* toggle = toggleButtons[0].Get()) toggle->SetIsOn(true);
  }
  // Has the last word on the visible lists. A member with a permission sees the alliance's
  // applications, unless allianceLeaderPersonal is still set from an earlier tab click; then the
  // alliance area set in step 3 is emptied again and the personal applications show.
  ClickApplicationTab();
}

// A null name leaves that area in its present state, which is not the same as STATE_EMPTY, which
// switches it to the blank state.
void AllianceAppInvite::SetStates(const char* pPersonal, const char* pAlliance) {
  if (pPersonal != nullptr) {
    if (StatefulObject* state = personalTabState.Get()) state->SetState(pPersonal);
  }
  if (pAlliance != nullptr) {
    if (StatefulObject* state = allianceTabState.Get()) state->SetState(pAlliance);
  }
}

// Picks one of three layouts. No alliance: personal applications, alliance area untouched.
// Alliance side chosen and at least one permission held: the alliance's list, personal area blank.
// Otherwise, the personal list with the alliance area blank, so a member without permissions gets
// this layout on either bottom tab.
void AllianceAppInvite::ClickApplicationTab() {
  SetValue("ChannelState", library::Value(std::string("Application")));
  if (!allianceInfo) {
    SetStates(STATE_PERSONAL_APPLICATION, nullptr);
  } else if (!allianceLeaderPersonal && (hasInvitePermission || hasAcceptPermission)) {
    SetStates(STATE_EMPTY, STATE_ALLIANCE_APPLICATION);
  } else {
    SetStates(STATE_PERSONAL_APPLICATION, STATE_EMPTY);
  }
}

// Follows the same three cases as ClickApplicationTab with the invitation states; a change to the
// conditions belongs in both.
void AllianceAppInvite::ClickInvitationsTab() {
  SetValue("ChannelState", library::Value(std::string("Invitation")));
  if (!allianceInfo) {
    SetStates(STATE_PERSONAL_INVITATION, nullptr);
  } else if (!allianceLeaderPersonal && (hasInvitePermission || hasAcceptPermission)) {
    SetStates(STATE_EMPTY, STATE_ALLIANCE_INVITATION);
  } else {
    SetStates(STATE_PERSONAL_INVITATION, STATE_EMPTY);
  }
}

// An index past the end and a toggle that was not found both count as off, so callers need no
// checks of their own.
bool AllianceAppInvite::ToggleOn(size_t pIndex) const {
  if (pIndex >= toggleButtons.size()) return false;
  const engine::Toggle* toggle = toggleButtons[pIndex].Get();
  return toggle != nullptr && toggle->isOn();
}

void AllianceAppInvite::OnClickBottomAllianceTab() {
  // Must be set before the channel methods run, as they read it to choose the side.
  allianceLeaderPersonal = false;
  SetValue("ToggleAlliance", library::Value(false));
  // Keeps the current channel while changing sides: with the invitations toggle on, a member with
  // a permission goes to the alliance's invitations. If both toggles are on, applications win; if
  // neither is, the lists stay as they are.
  if (ToggleOn(0)) {
    ClickApplicationTab();
  } else if (ToggleOn(1)) {
    ClickInvitationsTab();
  }
}

void AllianceAppInvite::OnClickBottomPersonalTab() {
  // Sends the channel methods to their personal layout even for a member who holds the
  // permissions.
  allianceLeaderPersonal = true;
  SetValue("ToggleAlliance", library::Value(true));
  if (ToggleOn(0)) {
    ClickApplicationTab();
  } else if (ToggleOn(1)) {
    ClickInvitationsTab();
  }
}

// Returns whether the row supplied the id; the handlers below stop on false, so no request goes
// out with the initial 0.
bool AllianceAppInvite::ReadId(UIModelContextBase& pRow, const char* pKey, int64_t& pId) {
  return pRow.SearchWithKey(pKey, pId, true);
}

// The alliance handlers take the alliance from allianceInfo and only the player from the row, so
// they do nothing while the player has no alliance.
void AllianceAppInvite::AllianceApplicationAccept(UIModelContextBase& pRow) {
  int64_t player = 0;
  if (!allianceInfo || !alliancePendingJoinManager || !ReadId(pRow, "PlayerId", player)) return;
  alliancePendingJoinManager->AllianceAcceptApplication(allianceInfo->AllianceId, player);
}

void AllianceAppInvite::AllianceApplicationReject(UIModelContextBase& pRow) {
  int64_t player = 0;
  if (!allianceInfo || !alliancePendingJoinManager || !ReadId(pRow, "PlayerId", player)) return;
  alliancePendingJoinManager->AllianceRejectApplication(allianceInfo->AllianceId, player);
}

void AllianceAppInvite::AllianceInvitationRevoke(UIModelContextBase& pRow) {
  int64_t player = 0;
  if (!allianceInfo || !alliancePendingJoinManager || !ReadId(pRow, "PlayerId", player)) return;
  alliancePendingJoinManager->AllianceWithdrawInvite(allianceInfo->AllianceId, player);
}

// The personal handlers take the alliance id from the row and do not look at allianceInfo, because
// a player answering an invitation may not belong to any alliance.
void AllianceAppInvite::PersonalInvitationAccept(UIModelContextBase& pRow) {
  int64_t alliance = 0;
  if (!alliancePendingJoinManager || !ReadId(pRow, "AllianceId", alliance)) return;
  alliancePendingJoinManager->PlayerAcceptInvite(alliance);
}

void AllianceAppInvite::PersonalInvitationReject(UIModelContextBase& pRow) {
  int64_t alliance = 0;
  if (!alliancePendingJoinManager || !ReadId(pRow, "AllianceId", alliance)) return;
  alliancePendingJoinManager->PlayerRejectInvite(alliance);
}

void AllianceAppInvite::PersonalApplicationWithdraw(UIModelContextBase& pRow) {
  int64_t alliance = 0;
  if (!alliancePendingJoinManager || !ReadId(pRow, "AllianceId", alliance)) return;
  alliancePendingJoinManager->PlayerWithrawApplication(alliance);
}

// Opens the profile of the row's alliance, not the player's own. Nothing opens when there is no
// window manager, no id in the row or no current stack.
void AllianceAppInvite::OnClickAlliiance(UIModelContextBase& pRow) {
  int64_t alliance = 0;
  if (!windowUIManager || !ReadId(pRow, "AllianceId", alliance)) return;
  if (WindowUIStack* stack = windowUIManager->CurrentStack()) stack->ShuffleOpen(std::make_shared<AllianceProfileUIData>(alliance));
}

}  // namespace vyk::quillon
