/*
 * Runs the alliance profile window, for the player's own alliance with its edit submenus and for
 * another alliance with its join control. BuildTemplate makes the scene objects by name, and
 * BindParts, called from Setup, finds them by the same names. RequestData then leads to SetData
 * and SetInfo, which write keys into the model context that the bound views read. Edits check
 * MayEdit and send a notification without touching the stored alliance, and a change of the shared
 * alliance data loads it again. The fields isRequesting, hasBeenDestroyed and generation decide
 * which requests and replies count.
 */
#include "screens/alliance/AllianceProfileUI.h"

#include <algorithm>
#include <charconv>

#include "app/runtime/GameContainer.h"
#include "app/services/IGamePrompts.h"
#include "binding/views/BoundStates.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "core/BadWordFilter.h"
#include "core/Regex.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "log/Debug.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ITransactionTester.h"
#include "map/armies/IRallyManager.h"
#include "net/NetErrorCodes.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceCreateUI.h"
#include "screens/alliance/AllianceBannerEditorParts.h"
#include "screens/alliance/AllianceLanguageChooserParts.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/UIModelCommanderView.h"
#include "screens/armies/SceneRows.h"
#include "screens/economy/ShownValues.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/IAlliancePendingJoinManager.h"
#include "social/feed/FeedManager.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {

constexpr std::string_view LOG_FILTER = "Alliance";
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;

// Players' texts pass through here on their way to a label, so that tags typed into a name or
// message show as text and do not act as markup. Input fields get the raw text instead, because it
// is compared with the stored value and sent on.
std::string Plain(std::string_view pText) { return library::TextMarkup::EscapeTags(pText); }

// An unbound field reads as the empty string, so callers need no null test, but they cannot tell a
// missing field from an empty one.
std::string TextOf(const engine::Ref<engine::InputField>& pInput) {
  const engine::InputField* input = pInput.Get();
  return input ? input->text() : std::string();
}

// Sets the text without calling the field's change listeners, so filling the name or tag does not
// run CheckNameAndTag; a caller that needs the check must call it afterwards. The label is brought
// up to date by hand for the same reason.
void Fill(const engine::Ref<engine::InputField>& pInput, std::string pText) {
  if (engine::InputField* input = pInput.Get()) {
    input->SetTextWithoutNotify(std::move(pText));
    ShowTypedText(input);
  }
}

// White marks a valid text and red an invalid one. The colour goes on the child named "Text" that
// Input creates, and nothing happens if that child is missing.
void SetInputColour(const engine::Ref<engine::InputField>& pInput, bool pValid) {
  engine::InputField* input = pInput.Get();
  if (input == nullptr) return;
  if (auto* text = Part<engine::Text>(input->transform(), "Text")) {
    text->SetColor(pValid ? engine::Vector4{1, 1, 1, 1} : engine::Vector4{1, 0, 0, 1});
  }
}

// Whether the game variable's pattern finds a match (a missing or broken pattern matches nothing).
bool Matches(const IGameData* pGameData, const char* pVariable, const std::string& pText) {
  const auto variables = pGameData ? pGameData->GameVariables() : nullptr;
  const std::string pattern = variables ? variables->FetchVariable(pVariable) : std::string();
  // A variable that was not found comes back as a marker text, not as an empty one. It must be
  // caught here, or the marker itself would be used as the pattern.
  if (!variables || pattern == GameVariablesGameData::INVALID_VARIABLE) return false;
  try {
    return library::Regex(pattern).Find(pText).has_value();
  } catch (const library::RegexError& error) {
    // The exception ends here: the text then counts as invalid, which turns the field red and
    // keeps the change button off instead of breaking the window.
    Debug::LogError(LOG_FILTER, std::string("The game variable ") + pVariable + " is no valid pattern: " + error.what());
    return false;
  }
}

const char* RecruitTypeName(RecruitType pType) {
  switch (pType) {
    case RecruitType::Public: return "Public";
    case RecruitType::Private: return "Private";
    case RecruitType::Invitational: return "Invitational";
  }
  // Reached only by a value outside the three enumerators, which an enum can hold after a cast
  // from a number; such a value is named like a public alliance.
  return "Public";
}

// The label child has to be called "Text", since SetInputColour looks it up by that name.
engine::GameObject* Input(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* input = Child(pParent, pName);
  input->AddComponent<engine::InputField>();
  Label(input, "Text");
  return input;
}

// Creates the widget and its four layers but leaves the widget's pointers unset; BindBannerView
// fills them later by looking up the same four names, so the two functions must be changed
// together.
engine::GameObject* BannerView(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* view = Child(pParent, pName);
  view->AddComponent<AllianceCompositeBannerWidget>();
  for (const char* layer : {"Flag", "Background", "Midground", "Foreground"}) Child(view, layer)->AddComponent<UIIndirectImage>();
  return view;
}

void BindBannerView(AllianceCompositeBannerWidget* pView) {
  if (pView == nullptr) return;
  pView->BannerFlag = Part<UIIndirectImage>(pView->transform(), "Flag");
  pView->BannerBackground = Part<UIIndirectImage>(pView->transform(), "Background");
  pView->BannerMidground = Part<UIIndirectImage>(pView->transform(), "Midground");
  pView->BannerForeground = Part<UIIndirectImage>(pView->transform(), "Foreground");
}

// A stateful object with one child state per name.
void States(engine::GameObject* pParent, const char* pName, std::initializer_list<const char*> pStates) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* states = holder->AddComponent<StatefulObject>();
  // The children are made before SetupValuesFromTarget is given the holder, so that the states
  // already exist when it runs.
  for (const char* state : pStates) Child(holder, state);
  states->SetupValuesFromTarget(holder);
}

// The controls of every view: the home screen's navigation and the back control.
constexpr const char* BUTTONS[] = {"LeaderButton", "MembersButton", "RanksButton", "ResearchButton", "RequestsButton", "CloseButton"};

// The edit controls of each submenu: shown only with their submenu, and only on the player's own
// alliance (the settings button that leads to them shows there alone).
struct SubmenuControls {
  // Must equal one of the state names given to the "Submenus" object in BuildTemplate, because the
  // controls are created under the state found by this name.
  const char* submenu;
  // An initializer_list only points at its elements. They live as long as the table below because
  // its rows are initialised in place with static lifetime; a row built from lists made inside a
  // function would be left pointing at dead arrays.
  std::initializer_list<const char*> inputs;
  std::initializer_list<const char*> buttons;
};
const SubmenuControls SUBMENU_CONTROLS[] = {
    {"Settings", {}, {"PolicyOptionButton", "BoardOptionButton", "NameOptionButton", "LanguageOptionButton", "BannerOptionButton",
                      "PowerOptionButton"}},
    {"ChangePolicy", {}, {"PolicyPublicButton", "PolicyPrivateButton", "PolicyInvitationalButton", "PolicyConfirmButton"}},
    {"ChangeMessage", {"MessageInput"}, {"MessageConfirmButton"}},
    {"ChangeName", {"NameInput", "TagInput"}, {"NameConfirmButton"}},
    {"ChangePowerRequirement", {"PowerInput"}, {"PowerConfirmButton"}},
};

// pObject shows while the boolean pKey of the window's context holds.
void ShownWhile(engine::GameObject* pObject, const char* pKey) {
  auto* view = pObject->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = engine::Ref<engine::GameObject>(pObject);
}

// pObject shows while the boolean pKey holds, its view on a holder beside it (pHolderName), so the
// hidden object still hears its key.
void ShownBeside(engine::GameObject* pObject, const char* pHolderName, const char* pKey) {
  // The holder becomes a sibling, so pObject must already have a parent when this is called. Being
  // outside pObject, the holder stays active when pObject is hidden.
  auto* view = Child(pObject->transform()->parent()->gameObject(), pHolderName)->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = engine::Ref<engine::GameObject>(pObject);
}

}  // namespace

// --- scene ------------------------------------------------------------------------------------------

void AllianceProfileUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* window = pRoot->AddComponent<AllianceProfileUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  BannerView(pRoot, "CompositeBannerImage");
  BannerView(pRoot, "CompositeBannerImage2");
  for (const char* name : BUTTONS) buttonwiring::AddButton(Child(pRoot, name));
  // The open submenu ("SubmenuState"), each shown by its own object.
  StatefulObject* submenus = AddBoundStates(pRoot, "Submenus", "SubmenuState",
                                            {"None", "Settings", "ChangePolicy", "ChangeMessage", "ChangeName", "Languages",
                                             "Banners", "ChangePowerRequirement"});
  // The edit controls live in their submenus, which show only on the player's own alliance.
  ShownWhile(submenus->gameObject(), "ThisIsMyAlliance");
  for (const SubmenuControls& controls : SUBMENU_CONTROLS) {
    // The state object was created by AddBoundStates just above, so this lookup must come after
    // it. Controls placed under a state are shown and hidden together with it.
    engine::GameObject* submenu = PartObject(submenus->transform(), controls.submenu);
    for (const char* name : controls.inputs) Input(submenu, name);
    for (const char* name : controls.buttons) buttonwiring::AddButton(Child(submenu, name));
  }
  // The name and message options show only with their privileges ("ShowChangeNameButtonRoot",
  // "ShowChangeMessageButtonRoot").
  engine::GameObject* settingsMenu = PartObject(submenus->transform(), "Settings");
  ShownBeside(PartObject(settingsMenu->transform(), "NameOptionButton"), "NameOptionShown", "ShowChangeNameButtonRoot");
  ShownBeside(PartObject(settingsMenu->transform(), "BoardOptionButton"), "BoardOptionShown", "ShowChangeMessageButtonRoot");
  // What the typed name and tag cost ("NameCosts"), one row per cost: its icon and its amount.
  engine::GameObject* nameCosts = Child(PartObject(submenus->transform(), "ChangeName"), "NameCosts");
  engine::GameObject* nameCost = Child(nameCosts, "Cost");
  auto* nameCostContext = nameCost->AddComponent<SceneModelContext>();
  shownvalues::ShownIcon(nameCost, "Icon", "Display/Icon");
  scenerows::AddLabel(nameCost, "Amount", "Amount")->TextComponent->SetRaycastTarget(false);
  auto* nameCostList = nameCosts->AddComponent<UICollectionModelView>();
  nameCostList->Key = "NameCosts";
  nameCostList->ItemTemplate = engine::Ref<UIModelContextBase>(nameCostContext);
  // This row is only the template from which the list makes its rows, so it is hidden and does not
  // appear as a cost of its own.
  nameCost->SetActive(false);
  // The settings button, on the player's own alliance ("ShowSettingButtonRoot").
  engine::GameObject* settings = Child(pRoot, "SettingsButton");
  buttonwiring::AddButton(settings);
  ShownWhile(settings, "ShowSettingButtonRoot");
  // On the player's own alliance ("ThisIsMyAlliance" true), the message to all members, leaving
  // and disbanding; on another alliance's profile, the join or apply button (hidden for an
  // invitational alliance, "ShowMainButtonRoot") and leaving one's own alliance for this one.
  StatefulObject* membership = AddBoundStates(pRoot, "Membership", "ThisIsMyAlliance", {"False", "True"});
  engine::GameObject* own = PartObject(membership->transform(), "True");
  Input(own, "AllianceMessageInput");
  for (const char* name : {"SendMessageButton", "QuitButton", "DisbandButton"}) buttonwiring::AddButton(Child(own, name));
  // The state names "False" and "True" are the two values of the boolean key ThisIsMyAlliance, so
  // exactly one of the two sets of controls belongs to the alliance on show.
  engine::GameObject* other = PartObject(membership->transform(), "False");
  engine::GameObject* apply = Child(other, "ApplyButton");
  buttonwiring::AddButton(apply);
  ShownWhile(apply, "ShowMainButtonRoot");
  buttonwiring::AddButton(Child(other, "LeaveAndJoinButton"));
  // The child names matter beyond the display: BindParts pairs each policy with its state by name,
  // and the description state is the policy's name with "Description" added.
  States(pRoot, "PolicyState", {"Public", "Private", "Invitational"});
  States(pRoot, "PolicyDescriptionState", {"PublicDescription", "PrivateDescription", "InvitationalDescription"});
  // The language chooser and the banner editor, built like the creation window's, each shown with
  // its submenu.
  BuildLanguageChooser(PartObject(submenus->transform(), "Languages"));
  // The banner editor (its art by layer and its colour pickers), shown with its submenu.
  BuildBannerEditor(PartObject(submenus->transform(), "Banners"));
  // The commander's model, named by the window's "Commander".
  Child(pRoot, "CommanderModel")->AddComponent<UIModelCommanderView>()->Key = "Commander";
  // The alliance as the main view shows it: name, tag, language, power, member count, ranking,
  // the recruit policy's description, the power requirement (where it applies), and the leader
  // with the leader's message.
  engine::GameObject* info = Child(pRoot, "Info");
  ShownBeside(info, "InfoShown", "ShowMainRoot");
  for (const char* key : {"AllianceNameText", "AllianceTagText", "LeaderNameText", "LeaderMessageText"}) {
    UIModelLabelView* label = scenerows::AddLabel(info, key, key);
    label->AttemptLocalizeKey = false;  // players' texts, never text ids
    label->TextComponent->SetRaycastTarget(false);
  }
  for (const char* key : {"LanguageText", "PowerText", "MembersText", "RankingText", "AlliancePolicyText", "LeaderTitleText",
                          "LeaderPowerText", "LeaderLevelText"}) {
    scenerows::AddLabel(info, key, key)->TextComponent->SetRaycastTarget(false);
  }
  engine::GameObject* languageIcon = Child(info, "LanguageIcon");
  auto* languageView = languageIcon->AddComponent<UIModelSpriteView>();
  languageView->Key = "LanguageIcon";
  languageView->ImageComponent = languageIcon->AddComponent<engine::Image>();
  languageView->ImageComponent->SetRaycastTarget(false);
  engine::GameObject* powerRequired = Child(info, "PowerRequired");
  ShownBeside(powerRequired, "PowerRequiredShown", "ShowPowerRequiredRoot");
  scenerows::AddLabel(powerRequired, "PowerRequiredText", "PowerRequiredText")->TextComponent->SetRaycastTarget(false);
  engine::GameObject* topMembers = Child(pRoot, "TopMembers");
  engine::GameObject* topRow = Child(topMembers, "TopMemberRow");
  // Inactive as built. SetInfo fills the rows through MapData, whose callback writes the label
  // keys below and wires TopMemberButton, so the names here and the keys there must agree.
  topRow->SetActive(false);
  topRow->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(Child(topRow, "TopMemberButton"));
  for (const char* key : {"TopMemberLeaderboardPlacementText", "TopMemberNameText", "TopMemberPowerText"}) {
    scenerows::AddLabel(topRow, key, key)->TextComponent->SetRaycastTarget(false);
  }
  // The member's commander head shot.
  engine::GameObject* topIcon = Child(topRow, "TopMemberIcon");
  auto* topIconView = topIcon->AddComponent<UIModelSpriteView>();
  topIconView->Key = "TopMemberIcon";
  topIconView->ImageComponent = topIcon->AddComponent<engine::Image>();
  topIconView->ImageComponent->SetRaycastTarget(false);
  topMembers->AddComponent<UIArray>();
  // Scene values.
  window->TopMembersMaxCount = 5;
  // The same privilege names that the option handlers pass to OpenSubmenu. SetData looks each one
  // up in the rank's permissions, and the first one granted makes CanEditAny true.
  window->editButtonPermissionNames = {"Change_Name",        "Set_Message", "Change_Recruitment_Type",
                                       "Set_Language",       "Change_Flag", "Set_Power_Required"};
}

void AllianceProfileUI::RegisterScene() {
  // The scene is built only when the registered function is called. The lambda captures nothing,
  // so it can be kept for as long as the scene stays registered.
  engine::SceneManager::RegisterScene(AllianceProfileUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceProfileUIData::SCENE_NAME));
  });
}

// Runs on every Setup, so it must give the same result when repeated: lists are cleared before
// they are filled and listeners are removed before they are added. Parts are found by name below
// the root, and one that is not found stays a null reference, which later code tests for.
void AllianceProfileUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  ModelContext = gameObject()->GetComponent<UIModelContextBase>();
  CompositeBannerImage = Part<AllianceCompositeBannerWidget>(root, "CompositeBannerImage");
  CompositeBannerImage2 = Part<AllianceCompositeBannerWidget>(root, "CompositeBannerImage2");
  BindBannerView(CompositeBannerImage.Get());
  BindBannerView(CompositeBannerImage2.Get());
  NameInput = Part<engine::InputField>(root, "NameInput");
  TagInput = Part<engine::InputField>(root, "TagInput");
  MessageInput = Part<engine::InputField>(root, "MessageInput");
  PowerInput = Part<engine::InputField>(root, "PowerInput");
  TopMembers = Part<UIArray>(root, "TopMembers");
  PolicyState = Part<StatefulObject>(root, "PolicyState");
  PolicyDescriptionState = Part<StatefulObject>(root, "PolicyDescriptionState");
  // Without this, a second Setup on the same window would add the three pairs again.
  StatePolicyPairs.clear();
  if (PolicyState.Get() && PolicyDescriptionState.Get()) {
    const std::pair<const char*, RecruitType> policies[] = {
        {"Public", RecruitType::Public}, {"Private", RecruitType::Private}, {"Invitational", RecruitType::Invitational}};
    // Matched to the policies above by index, so both arrays must keep the same order and length;
    // a swap would show one policy with another's description.
    const char* texts[] = {"ALLIANCE_PUBLIC_DESCRIPTION", "ALLIANCE_PRIVATE_DESCRIPTION", "ALLIANCE_INVITATIONAL_DESCRIPTION"};
    for (size_t i = 0; i < 3; ++i) {
      // For i = 1 the pair holds the state "Private", the description state "PrivateDescription",
      // RecruitType::Private and the text id ALLIANCE_PRIVATE_DESCRIPTION.
      StatePolicyPairs.emplace_back(PartObject(PolicyState->transform(), policies[i].first),
                                    PartObject(PolicyDescriptionState->transform(), std::string(policies[i].first) + "Description"),
                                    policies[i].second, texts[i]);
    }
  }
  LanguageWidget = BindLanguageChooser(root);
  BannerSelector = BindBannerEditor(root);
  Wire(root, "LeaderButton", [this] { OnLeaderClicked(); });
  Wire(root, "MembersButton", [this] { OnMembersClicked(); });
  Wire(root, "RanksButton", [this] { OnAllianceRanksOptionClicked(); });
  Wire(root, "ResearchButton", [this] { OnAllianceResearchClicked(); });
  Wire(root, "RequestsButton", [this] { OnAllianceRequestsClicked(); });
  Wire(root, "SettingsButton", [this] { OnSettings(); });
  Wire(root, "CloseButton", [this] { ShutOverlay(); });
  Wire(root, "ApplyButton", [this] { OnApplyClicked(); });
  Wire(root, "QuitButton", [this] { OnQuitClicked(); });
  Wire(root, "DisbandButton", [this] { OnDisbandClicked(); });
  Wire(root, "LeaveAndJoinButton", [this] { OnLeaveAndJoinConfirm(); });
  // This field is not kept as a member but looked up at each click, and the handler accepts null
  // if it is not there.
  Wire(root, "SendMessageButton", [this] { OnSendMessageToAlliance(Part<engine::InputField>(transform(), "AllianceMessageInput")); });
  Wire(root, "PolicyOptionButton", [this] { OnAlliancePolicyOptionClicked(); });
  Wire(root, "BoardOptionButton", [this] { OnAllianceBoardOptionClicked(); });
  Wire(root, "NameOptionButton", [this] { OnAllianceNameOptionClicked(); });
  Wire(root, "LanguageOptionButton", [this] { OnChangeLanguageClicked(); });
  Wire(root, "BannerOptionButton", [this] { OnChangeBannerClicked(); });
  Wire(root, "PowerOptionButton", [this] { OnChangePowerRequirementClicked(); });
  // The state is read at the moment of the click, so it carries the last choice made with the
  // three policy buttons wired below.
  Wire(root, "PolicyConfirmButton", [this] { OnPolicyChangeConfirm(PolicyState.Get()); });
  Wire(root, "MessageConfirmButton", [this] { OnMessageChangeConfirm(); });
  Wire(root, "NameConfirmButton", [this] { OnNameChangeConfirm(); });
  Wire(root, "PowerConfirmButton", [this] { OnPowerRequirementChangeConfirm(); });
  // The policy choices switch the policy state; the confirmation reads it.
  for (const auto& [button, state] : {std::pair{"PolicyPublicButton", "Public"}, std::pair{"PolicyPrivateButton", "Private"},
                                      std::pair{"PolicyInvitationalButton", "Invitational"}}) {
    // Copied into a string of its own, which the lambda then owns by value; the loop's variables
    // are gone by the time the button is clicked.
    const std::string name = state;
    Wire(root, button, [this, name] {
      // Only moves the visible state. Nothing is sent until PolicyConfirmButton is clicked, and
      // SetMain puts the state back to the alliance's actual policy.
      if (StatefulObject* states = PolicyState.Get()) states->SetState(name);
    });
  }
  Wire(root, "LanguageConfirmButton", [this] {
    if (AllianceLanguageWidget* languages = LanguageWidget.Get()) languages->OnConfirm();
  });
  Wire(root, "BannerConfirmButton", [this] {
    if (AllianceBannerWidget* banners = BannerSelector.Get()) banners->OnConfirm();
  });
  WireBannerEditorModes(root);
  for (const auto& [input, tag] : {std::pair{&NameInput, false}, std::pair{&TagInput, true}}) {
    if (engine::InputField* field = input->Get()) {
      // Setup can run more than once on the same fields; without this each keystroke would run the
      // check once for every Setup so far.
      field->onValueChanged.RemoveAllListeners();
      const bool isTag = tag;
      field->onValueChanged.AddListener([this, isTag](const std::string& pText) {
        if (isTag) {
          OnTagInputChanged(pText);
        } else {
          OnNameInputChanged(pText);
        }
      });
    }
  }
  // Each field's label shows what it holds, as typed.
  for (const engine::Ref<engine::InputField>* input : {&NameInput, &TagInput, &MessageInput, &PowerInput}) {
    // Comes after the loop that clears the name and tag listeners, so that nothing it attaches to
    // those fields is wiped again.
    ShowTypedTextFromNowOn(input->Get());
  }
}

// --- window -------------------------------------------------------------------------------------

void AllianceProfileUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container the service pointers stay as they are. Each of them can be null, also when
  // a single service cannot be resolved, and every use in this window tests for that first.
  if (container == nullptr) return;
  allianceManager = container->TryResolve<AllianceManager>();
  alliancePendingJoinManager = container->TryResolve<IAlliancePendingJoinManager>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
  feedManager = container->TryResolve<feed::FeedManager>();
  rallyManager = container->TryResolve<IRallyManager>();
  prompts = container->TryResolve<IGamePrompts>();
  transactionTester = container->TryResolve<ITransactionTester>();
}

std::shared_ptr<AllianceSharedData> AllianceProfileUI::SharedData() const {
  // The container is looked up before its data is asked for, so the callers get a plain null while
  // there is no alliance data.
  if (!dataCenter() || !dataCenter()->FindContainer(AllianceSharedData::KEY)) return nullptr;
  return dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY);
}

// Gives 0 when the user is not known. A caller that compares the result with another id has to
// rule out 0 first, as OnApplyClicked does.
int64_t AllianceProfileUI::LocalUserId() const {
  if (!dataCenter() || !dataCenter()->FindContainer(UserSharedData::KEY)) return 0;
  auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

bool AllianceProfileUI::Permitted(const char* pPrivilege) const {
  // Judged by myRank, so the answer is only right once SetData has stored the rank. Without the
  // evaluator or the game data every privilege is refused.
  return conditionEvaluator && gameData() && AllianceGameData::HasPermission(myRank, pPrivilege, *conditionEvaluator, *gameData());
}

// True only when the alliance is loaded, the player holds a rank, and the requested id, the loaded
// alliance and the player's own alliance all agree. While a request is running allianceInfo is
// null, so this is false and edits are refused until the reply has come.
bool AllianceProfileUI::ShowsOwnAlliance() const {
  return allianceInfo && myAllianceInfo && myRank != AllianceMemberRank::None && allianceID == myAllianceInfo->AllianceId &&
         allianceInfo->AllianceId == allianceID;
}

// The one test for edits. It is made when a submenu opens and again when the edit is confirmed,
// because the rank or the alliance can change in between.
bool AllianceProfileUI::MayEdit(const char* pPrivilege) const { return ShowsOwnAlliance() && Permitted(pPrivilege); }

void AllianceProfileUI::Setup(AllianceProfileUIData& pData) {
  // Each opening gets its own number. A reply still on its way from the previous opening carries
  // the old number and is dropped by the callback in RequestData.
  ++generation;
  Subscribe(false);
  // These flags must be reset before RequestData below: either of hasBeenDestroyed and
  // isRequesting, left true from an earlier use, would make it return at once and the window would
  // stay empty.
  hasBeenDestroyed = false;
  isRequesting = false;
  isInitalRequestingData = false;
  // A null allianceInfo is what makes the coming request count as the initial one, which hides the
  // main view until the data is there.
  allianceInfo.reset();
  myAllianceInfo.reset();
  allianceMembers.clear();
  myRank = AllianceMemberRank::None;
  // Has to come before the widgets are used below, since it sets the references they are reached
  // through.
  BindParts();
  // 1.-2.
  allianceID = pData.AllianceID;
  if (TitleBar* title = Title.Get()) {
    // The title bar's back action goes through CloseWindow, which steps back one submenu at a time
    // before it really closes.
    title->SetData(GameText::Get(TITLE_TEXT), [this] { CloseWindow(); });
    Set("Title", TitleBar::Title());
  }
  // 3.
  const auto alliance = gameData() ? gameData()->Alliance() : nullptr;
  if (AllianceLanguageWidget* languages = LanguageWidget.Get()) {
    languages->Init([this](const GameText::LanguageData* pLanguage) { OnLanguageSelected(pLanguage); });
    languages->Hide();
  }
  if (AllianceBannerWidget* banners = BannerSelector.Get()) {
    banners->Init(alliance, [this](int32_t pBanner, int32_t pColor) { OnBannerSelected(pBanner, pColor); });
    banners->Hide();
  }
  if (StatefulObject* states = PolicyState.Get()) states->SetToDefaultState();
  if (StatefulObject* states = PolicyDescriptionState.Get()) states->SetToDefaultState();
  for (const auto* view : {&CompositeBannerImage, &CompositeBannerImage2}) {
    if (AllianceCompositeBannerWidget* banner = view->Get()) banner->Init(alliance);
  }
  // 4.-6.
  RequestData(allianceID);
  Subscribe(true);
  AshveldUI::Setup(pData);
}

void AllianceProfileUI::Subscribe(bool pOn) {
  // Makes repeated calls harmless, so Setup and TearDown can both unsubscribe without knowing
  // whether the window was subscribed.
  if (subscribed == pOn) return;
  subscribed = pOn;
  // Built from the same object and method for both directions, so that unregistering names the
  // callback that was registered.
  const auto callback = AllianceCallback::From(this, &AllianceProfileUI::OnAllianceSharedDataChanged);
  const auto errors = IErrorResponseManager::Callback::From(this, &AllianceProfileUI::OnAllianceServerError);
  if (pOn) {
    if (dataCenter()) dataCenter()->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, callback);
    if (errorResponseManager()) errorResponseManager()->RegisterCallback(errors);
  } else {
    if (dataCenter()) dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, callback);
    if (errorResponseManager()) errorResponseManager()->UnregisterCallback(errors);
  }
}

void AllianceProfileUI::TearDown() {
  // Set together with the new generation before anything else is undone: the flag stops new
  // requests and SetData, and the number turns away replies that are still on their way.
  hasBeenDestroyed = true;
  ++generation;
  Subscribe(false);
  AshveldUI::TearDown();
}

// The new data itself is not used. RequestData reads it again through SharedData, or fetches it
// when the profile shows another alliance.
void AllianceProfileUI::OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>&) { RequestData(allianceID); }

void AllianceProfileUI::OnAllianceServerError(const ErrorResponse& pError) {
  using network::servermessages::NetErrorCodes;
  if (pError.ErrorCode == static_cast<int32_t>(NetErrorCodes::JOIN_ALLIANCE_MEMBER_FAILED) ||
      pError.ErrorCode == static_cast<int32_t>(NetErrorCodes::GET_ALLIANCE_DATA_FAILED)) {
    CloseWindow();
  }
}

void AllianceProfileUI::RequestData(int64_t pId) {
  // Only one request runs at a time; a change that arrives meanwhile starts no second one.
  if (isRequesting || hasBeenDestroyed) return;
  // Only a load without data on show hides the main view and closes the submenu. A refresh leaves
  // both as they are, so an update of the player's own alliance does not throw them out of an open
  // submenu.
  if (!allianceInfo) {
    isInitalRequestingData = true;
    Set("ShowMainRoot", false);
    Set("SubmenuState", std::string("None"));
  }
  isRequesting = true;
  // From here until SetData stores the reply the window counts as not loaded, and handlers that
  // test allianceInfo do nothing or refuse.
  allianceInfo.reset();
  auto shared = SharedData();
  // The player's own alliance is served from the shared data, so SetData runs before this call
  // returns. Any other alliance needs a fetch, and its reply may come later.
  if (shared && pId == shared->MyAllianceId() && shared->MyAllianceInfo()) {
    auto members = std::make_shared<MemberList>();
    for (const auto& [id, member] : shared->MyAllianceMemberInfo()) members->push_back(member);
    SetData(shared->MyAllianceInfo(), members);
    return;
  }
  engine::Ref<AllianceProfileUI> self(this);
  const uint64_t opening = generation;
  auto callback = [self, opening](std::shared_ptr<AllianceInfo> pAlliance, std::shared_ptr<MemberList> pMembers) {
    AllianceProfileUI* live = self.Get();
    // Two tests protect a late reply: the reference covers a window that is gone, and the number
    // covers a window that has been set up again, perhaps for a different alliance.
    if (live != nullptr && live->generation == opening) live->SetData(std::move(pAlliance), std::move(pMembers));
  };
  // When this function is set it takes the place of the alliance manager and must answer through
  // the same callback.
  if (allianceFetch) {
    allianceFetch(pId, callback);
  } else if (allianceManager) {
    allianceManager->GetAllianceData(pId, callback);
  } else {
    // With nothing to ask, the missing alliance is reported like an empty reply, which closes the
    // window and also clears isRequesting.
    SetData(nullptr, nullptr);
  }
}

// Takes the reply of RequestData, works out whether the alliance is the player's own, sets the
// keys that depend on this and lets SetInfo fill in the rest. A null alliance closes the window,
// while a null member list is treated as an empty one.
void AllianceProfileUI::SetData(std::shared_ptr<AllianceInfo> pAlliance, std::shared_ptr<MemberList> pMembers) {
  // 1.
  if (hasBeenDestroyed) return;
  if (!pAlliance) {
    isRequesting = false;
    hasBeenDestroyed = true;
    // Calls the base class directly, because the window's own CloseWindow, finding no alliance,
    // would only ask for the data again and leave the window open.
    AshveldUI::CloseWindow();
    return;
  }
  // 2.-3.
  allianceInfo = pAlliance;
  auto shared = SharedData();
  myAllianceInfo = shared ? shared->MyAllianceInfo() : nullptr;
  std::shared_ptr<AllianceMemberInfo> me;
  if (shared) {
    const auto& mine = shared->MyAllianceMemberInfo();
    // TryGet gives null when the player is not among the members, and me then stays null; such a
    // player is treated as an outsider further down, even if the alliance ids agree.
    if (const auto* found = mine.TryGet(LocalUserId())) me = *found;
  }
  MemberList members;
  if (pMembers) {
    for (const auto& member : *pMembers) {
      // Null entries are dropped here because the leader search, the sort and SetInfo dereference
      // every entry. Working on a list of its own also keeps the sort away from the caller's list.
      if (member) members.push_back(member);
    }
  }
  // A plain pointer into a member owned by the list. It stays valid through the sort below, which
  // moves the shared pointers and not the members they point to.
  const AllianceMemberInfo* leader = nullptr;
  for (const auto& member : members) {
    if (member->UserId == pAlliance->LeaderId) {
      leader = member.get();
      break;
    }
  }
  // 4.
  if (!myAllianceInfo && windowUIManager()) {
    if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->CloseAll("StackablePopup");
  }
  // 5. A reply without its leader is shown all the same, without the leader's keys.
  if (leader == nullptr) Debug::LogWarning(LOG_FILTER, "Alliance " + std::to_string(pAlliance->AllianceId) + " came without its leader.");
  // 6.
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a->UserPower > b->UserPower; });
  allianceMembers = members;
  // 7.-8.
  if (myAllianceInfo && me && allianceID == myAllianceInfo->AllianceId) {
    const auto rank = static_cast<AllianceMemberRank>(me->Rank);
    // Must be stored before the calls below, as Permitted judges by myRank; SetInfo sets it again
    // only at the end.
    myRank = rank;
    const bool mailAll = Permitted("Mail_All");
    const bool disband = Permitted("Disband");
    const bool changeName = Permitted("Change_Name");
    const bool setMessage = Permitted("Set_Message");
    library::OrderedMap<std::string, Value> permissions;
    if (conditionEvaluator && gameData()) permissions = AllianceGameData::GetAllPermissionsForRank(rank, *conditionEvaluator, *gameData());
    bool canEditAny = false;
    for (const std::string& name : editButtonPermissionNames) {
      const Value* granted = permissions.TryGet(name);
      bool value = false;
      // A permission that is missing or cannot be read as a boolean counts as not granted.
      if (granted != nullptr && granted->TryConvertTo(value) && value) {
        canEditAny = true;
        break;
      }
    }
    Set("CanEditAny", canEditAny);
    Set("ShowSettingButtonRoot", true);
    Set("ShowMainButtonRoot", true);
    // A requirement of 0 is no requirement and stays hidden, and an invitational alliance hides it
    // whatever the number. A public alliance with 5000 shows it.
    Set("ShowPowerRequiredRoot", myAllianceInfo->PowerRequired > 0 && myAllianceInfo->RecruitType != RecruitType::Invitational);
    Set("MainButtonState", std::string(mailAll ? "GlobalButton" : "GlobalButtonOff"));
    Set("DisbandButtonState", std::string(disband ? "DisbandAllianceOn" : "DisbandAllianceOff"));
    Set("ShowChangeNameButtonRoot", changeName);
    Set("ShowChangeMessageButtonRoot", setMessage);
    Set("ThisIsMyAlliance", true);
    Set("MyRankInThisAlliance", static_cast<int32_t>(rank));
    if (UIModelContextBase* context = ModelContext.Get()) context->SetValue("Permissions", Value(std::make_shared<library::ValueDictionary>(permissions)));
    if (AllianceLanguageWidget* languages = LanguageWidget.Get()) languages->SetCurrent(pAlliance->LanguageID);
    if (AllianceBannerWidget* banners = BannerSelector.Get()) banners->SetCurrent(myAllianceInfo->BannerId, myAllianceInfo->ColorId);
    // This branch does not call SetMain, so a refresh of the player's own alliance keeps the open
    // submenu. SetMain follows further down only for the initial load.
    SetInfo(*myAllianceInfo, leader, members, rank);
  } else {
    Set("ShowSettingButtonRoot", false);
    Set("ShowMainButtonRoot", pAlliance->RecruitType != RecruitType::Invitational);
    Set("ShowPowerRequiredRoot", pAlliance->PowerRequired > 0 && pAlliance->RecruitType != RecruitType::Invitational);
    // Only a public alliance can be joined at once; the others get the apply state. For an
    // invitational one the key above has hidden the button anyway.
    Set("MainButtonState", std::string(pAlliance->RecruitType == RecruitType::Public ? "JoinButton" : "ApplyButton"));
    Set("ShowChangeNameButtonRoot", false);
    Set("ShowChangeMessageButtonRoot", false);
    Set("ThisIsMyAlliance", false);
    Set("MyRankInThisAlliance", int32_t{0});
    SetInfo(*pAlliance, leader, members, AllianceMemberRank::None);
    // Another alliance has no submenus to keep open, so each reply goes back to the main view.
    SetMain();
  }
  // 9.-10.
  if (isInitalRequestingData) {
    isInitalRequestingData = false;
    SetMain();
  }
  // Cleared last, so that a data change set off while the view is being filled does not start
  // another request inside this one.
  isRequesting = false;
}

// Both banner images always show the same banner. The colour and the elements are set first, and
// the refresh follows once both are in place.
void AllianceProfileUI::SetBanner(int32_t pBannerId, int32_t pColorId) {
  for (const auto* view : {&CompositeBannerImage, &CompositeBannerImage2}) {
    if (AllianceCompositeBannerWidget* banner = view->Get()) {
      banner->SetColorFromInt(pColorId);
      banner->UpdateBannerElements(pBannerId);
      banner->RefreshBannerVisuals();
    }
  }
}

void AllianceProfileUI::SetInfo(const AllianceInfo& pAlliance, const AllianceMemberInfo* pLeader, const MemberList& pMembers,
                                AllianceMemberRank pRank) {
  // For another alliance the rank passed in is None, which also removes a rank left over from an
  // earlier load and so switches the edit rights off.
  myRank = pRank;
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  const auto allianceTable = gameData() ? gameData()->Alliance() : nullptr;
  Set("AllianceID", pAlliance.AllianceId);
  Set("AllianceNameText", Plain(pAlliance.Name));
  Set("AllianceTagText", Plain(GameText::GetAllianceHeader(pAlliance.Tag, "")));
  Set("PowerText", GameText::GetAmountStringOf(pAlliance.AlliancePower));
  Set("PowerRequiredText", GameText::GetAmountStringOf(pAlliance.PowerRequired));
  const auto language = GameText::GetLanguageData(pAlliance.LanguageID);
  Set("LanguageIcon", language ? language->Image.value_or("") : std::string());
  Set("LanguageText", language ? language->Text.value_or("") : std::string());
  Set("MembersText", GameText::FormatGet("DIVIDE_SYMBOL", pAlliance.MemberCount, pAlliance.MaxPlayerCapacity));
  Set("RankingText", std::string("0"));
  Set("LeaderMessageText", Plain(pAlliance.Description));
  if (pLeader != nullptr) {
    const data::CommanderAppearanceData* appearance = commanders ? commanders->GetAppearanceForCommander(pLeader->UserIconId) : nullptr;
    if (UIModelContextBase* context = ModelContext.Get()) {
      // The context gets its own copy of the record, so it does not depend on the lifetime of the
      // game data table. Without an appearance an empty value is stored in its place.
      context->SetValue("LeaderIcon", appearance ? Value::Record(std::make_shared<data::CommanderAppearanceData>(*appearance)) : Value());
    }
    // The title depends on the alliance's style as well as on the rank, so it is looked up per
    // alliance. An empty text id is not passed on for translation but gives an empty title.
    const std::string rankText =
        allianceTable ? allianceTable->GetRankTextID(pAlliance.StyleId, static_cast<int32_t>(AllianceMemberRank::Leader)) : std::string();
    Set("LeaderTitleText", rankText.empty() ? std::string() : GameText::Get(rankText));
    Set("LeaderNameText", Plain(pLeader->UserName));
    Set("LeaderPowerText", GameText::GetAmountStringOf(pLeader->UserPower));
    Set("LeaderLevelText", GameText::GetAmountStringOf(pLeader->UserLevel));
    Set("LeaderPlayerID", pLeader->UserId);
    // A negative icon id writes no model name at all.
    if (pLeader->UserIconId >= 0) Set("Commander", commanders ? commanders->GetModelNameForCommander(pLeader->UserIconId) : std::string());
  }
  SetBanner(pAlliance.BannerId, pAlliance.ColorId);
  // The fields get the raw texts, unlike the labels above. With escaped text in them, an untouched
  // name containing a tag would differ from the stored one and look like an edit.
  Fill(NameInput, pAlliance.Name);
  Fill(TagInput, pAlliance.Tag);
  Fill(PowerInput, std::to_string(pAlliance.PowerRequired));
  Fill(MessageInput, pAlliance.Description);
  auto top = std::make_shared<library::ValueList>();
  // The limit is tested before the cast, as a negative number would turn into a huge size. With a
  // limit of 5, three members give 3 rows and twelve give 5; a limit of 0 gives none.
  const size_t count = TopMembersMaxCount < 1 ? 0 : std::min(pMembers.size(), static_cast<size_t>(TopMembersMaxCount));
  std::vector<library::OrderedMap<std::string, Value>> rows;
  for (size_t i = 0; i < count; ++i) {
    const AllianceMemberInfo& member = *pMembers[i];
    // The reference is good only for this pass, since the next emplace_back may move the rows to
    // new memory.
    library::OrderedMap<std::string, Value>& entry = rows.emplace_back();
    entry.insert_or_assign("TopMemberNameText", Value::Literal(Plain(member.UserName)));
    entry.insert_or_assign("TopMemberPlayerID", Value(member.UserId));
    // The index starts at 0 and the placement at 1. It is the place by power within this alliance,
    // because SetData has sorted the list.
    entry.insert_or_assign("TopMemberLeaderboardPlacementText", Value(std::to_string(i + 1)));
    entry.insert_or_assign("TopMemberPowerText", Value(GameText::GetAmountStringOf(member.UserPower)));
    entry.insert_or_assign("TopMemberIcon", Value(commanders ? commanders->GetHeadShotIconNameForCommander(member.UserIconId) : std::string()));
    // Each entry is stored twice: a copy goes into the context's list, and the one in rows feeds
    // the visible rows through MapData.
    top->emplace_back(std::make_shared<library::ValueDictionary>(entry));
  }
  if (UIModelContextBase* context = ModelContext.Get()) context->SetValue("TopMembersList", Value(std::move(top)));
  if (UIArray* list = TopMembers.Get()) {
    list->MapData<library::OrderedMap<std::string, Value>, UIModelContextBase>(
        rows, [this](UIModelContextBase* pRow, const library::OrderedMap<std::string, Value>& pEntry, int32_t) {
          if (pRow == nullptr) return;
          for (const auto& [key, value] : pEntry) pRow->SetValue(key, value);
          // The click handler keeps a reference and not the bare row pointer, so the row is looked
          // up again at the click and can turn out to be null.
          engine::Ref<UIModelContextBase> row(pRow);
          Wire(pRow->transform(), "TopMemberButton", [this, row] { OnTopMemberClicked(row.Get()); });
        });
  }
}

void AllianceProfileUI::SetTitle(const char* pTextId) {
  if (TitleBar* title = Title.Get()) title->SetTitle(GameText::Get(pTextId));
}

// Returns to the main view and puts the policy states back to the policy of the loaded alliance. A
// choice made in the policy submenu but not confirmed is lost here: in a private alliance,
// clicking Public and then going back ends with Private again.
void AllianceProfileUI::SetMain() {
  SetTitle(TITLE_TEXT);
  Set("ShowMainRoot", true);
  Set("SubmenuState", std::string("None"));
  if (!allianceInfo) return;
  for (const StatePolicyPair& pair : StatePolicyPairs) {
    // The first pair with the alliance's policy wins. If none matches, the states and both policy
    // keys keep what they held.
    if (pair.Policy != allianceInfo->RecruitType) continue;
    if (StatefulObject* states = PolicyState.Get(); states && pair.State.Get()) states->SetState(pair.State->name());
    if (StatefulObject* states = PolicyDescriptionState.Get(); states && pair.DescriptionState.Get()) {
      states->SetState(pair.DescriptionState->name());
    }
    Set("AlliancePolicy", std::string(RecruitTypeName(allianceInfo->RecruitType)));
    Set("AlliancePolicyText", pair.policyLocID);
    break;
  }
}

// Changes only the title and the two view keys. The policy states stay as chosen until SetMain or
// a new opening of the policy submenu sets them again.
void AllianceProfileUI::SetSettings() {
  SetTitle(TITLE_TEXT);
  Set("ShowMainRoot", true);
  Set("SubmenuState", std::string("Settings"));
}

void AllianceProfileUI::OnSettings() { SetSettings(); }

// The open submenu is kept nowhere but in the model context, the same key that the views are bound
// to, so the two cannot drift apart.
std::string AllianceProfileUI::Submenu() {
  std::string state;
  if (UIModelContextBase* context = ModelContext.Get()) context->SearchWithKey("SubmenuState", state, false);
  return state;
}

void AllianceProfileUI::CloseWindow() {
  // Without a loaded alliance a close request asks for the data instead; RequestData ignores it
  // while a request is already running.
  if (!allianceInfo) {
    RequestData(allianceID);
    return;
  }
  const std::string submenu = Submenu();
  if (submenu == "Settings") {
    SetMain();
  } else if (submenu == "None") {
    AshveldUI::CloseWindow();
  } else {
    // An edit submenu goes back one level and not out. From ChangeName it takes three steps to
    // leave: first to Settings, then to the main view, then the window closes.
    SetSettings();
  }
}

// --- prompts ------------------------------------------------------------------------------------

void AllianceProfileUI::OpenPrompt(const std::string& pTitle, const std::string& pText) {
  // Takes finished texts and passes no buttons of its own, while OpenOkPrompt takes text ids and
  // adds a confirm button that runs no callback.
  if (prompts) prompts->OpenPrompt(pTitle, pText, {});
}

void AllianceProfileUI::OpenOkPrompt(const char* pTitle, const char* pText) {
  if (!prompts) return;
  std::vector<GamePromptButton> buttons;
  buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"));
  prompts->OpenPrompt(GameText::Get(pTitle), GameText::Get(pText), std::move(buttons));
}

// --- edit options -------------------------------------------------------------------------------

bool AllianceProfileUI::OpenSubmenu(const char* pPrivilege, const char* pSubmenu, const char* pTitle, bool pShowMain) {
  // Tested before anything is changed, so a refusal leaves the current view as it is. The result
  // tells the caller whether its submenu is open and may be filled.
  if (!MayEdit(pPrivilege)) {
    OpenPrompt(GameText::Get("NEEDS_PERMISSION_TITLE"), GameText::Get("NEEDS_PERMISSION_CONTENT"));
    return false;
  }
  Set("SubmenuState", std::string(pSubmenu));
  SetTitle(pTitle);
  Set("ShowMainRoot", pShowMain);
  return true;
}

void AllianceProfileUI::OnAlliancePolicyOptionClicked() {
  // The submenu always opens on the alliance's current policy, so a choice left unconfirmed from
  // an earlier visit does not show up as the starting point.
  if (!OpenSubmenu("Change_Recruitment_Type", "ChangePolicy", "ALLIANCE_NAME_TEXT", true) || !allianceInfo) return;
  for (const StatePolicyPair& pair : StatePolicyPairs) {
    if (pair.Policy != allianceInfo->RecruitType) continue;
    if (StatefulObject* states = PolicyState.Get(); states && pair.State.Get()) states->SetState(pair.State->name());
    if (StatefulObject* states = PolicyDescriptionState.Get(); states && pair.DescriptionState.Get()) {
      states->SetState(pair.DescriptionState->name());
    }
    // State objects are named after the policies, so the name can serve as the key's value, just
    // as SetMain writes it through RecruitTypeName.
    if (pair.State.Get()) Set("AlliancePolicy", pair.State->name());
    break;
  }
}

void AllianceProfileUI::OnAllianceBoardOptionClicked() {
  if (OpenSubmenu("Set_Message", "ChangeMessage", "ALLIANCE_BOARD_TEXT", true) && allianceInfo) Fill(MessageInput, allianceInfo->Description);
}

void AllianceProfileUI::OnAllianceNameOptionClicked() {
  if (!OpenSubmenu("Change_Name", "ChangeName", "ALLIANCE_NAME_TEXT", false) || !allianceInfo) return;
  Fill(NameInput, allianceInfo->Name);
  Fill(TagInput, allianceInfo->Tag);
  // Fill does not call the change listeners, so the check is run by hand. With both texts equal to
  // the stored ones it turns the change button off and empties the cost list.
  CheckNameAndTag();
}

void AllianceProfileUI::OnChangeLanguageClicked() {
  if (!OpenSubmenu("Set_Language", "Languages", "ALLIANCE_LANGUAGE_TEXT", false)) return;
  // The chooser's list opens with the alliance's language selected.
  if (AllianceLanguageWidget* languages = LanguageWidget.Get()) languages->Show();
}

void AllianceProfileUI::OnChangeBannerClicked() {
  if (!OpenSubmenu("Change_Flag", "Banners", "ALLIANCE_BANNER_TEXT", false)) return;
  if (AllianceBannerWidget* banners = BannerSelector.Get(); banners && allianceInfo) {
    // Put back to the stored banner on every opening, before the editor is shown, so that it does
    // not start from a choice left behind earlier.
    banners->SetCurrent(allianceInfo->BannerId, allianceInfo->ColorId);
    banners->Show();
  }
}

void AllianceProfileUI::OnChangePowerRequirementClicked() {
  if (OpenSubmenu("Set_Power_Required", "ChangePowerRequirement", TITLE_TEXT, false) && allianceInfo) Fill(PowerInput, std::to_string(allianceInfo->PowerRequired));
}

// --- name and tag -------------------------------------------------------------------------------

void AllianceProfileUI::OnNameInputChanged(const std::string&) { CheckNameAndTag(); }

void AllianceProfileUI::OnTagInputChanged(const std::string&) { CheckNameAndTag(); }

void AllianceProfileUI::CheckNameAndTag() {
  const std::string name = TextOf(NameInput);
  const std::string tag = TextOf(TagInput);
  const bool nameValid = Matches(gameData().get(), AllianceCreateUI::NAME_PATTERN_VARIABLE, name);
  const bool tagValid = Matches(gameData().get(), AllianceCreateUI::TAG_PATTERN_VARIABLE, tag);
  SetInputColour(NameInput, nameValid);
  SetInputColour(TagInput, tagValid);
  // The button needs at least one change and two valid texts. A new tag with the old name turns it
  // on if both match their patterns, while a valid new tag beside an invalid name keeps it off.
  const bool unchanged = allianceInfo && name == allianceInfo->Name && tag == allianceInfo->Tag;
  Set("ChangeNameButtonState", std::string(unchanged || !nameValid || !tagValid ? "ChangeButtonOff" : "ChangeButton"));
  UpdateNameAndTagCost();
}

// Compares what is typed now with the stored alliance and gathers the cost list of each changed
// text, the name's first. If both changed, the lists are joined without adding up equal
// currencies: one entry each gives two rows.
std::vector<data::Obtainable> AllianceProfileUI::GetNameAndTagCost() const {
  std::vector<data::Obtainable> costs;
  if (!allianceInfo) return costs;
  const bool nameChanged = TextOf(NameInput) != allianceInfo->Name;
  const bool tagChanged = TextOf(TagInput) != allianceInfo->Tag;
  const auto table = gameData() ? gameData()->CostsGeneric() : nullptr;
  const auto add = [&](const char* pName) {
    const std::vector<data::Obtainable>* list = table ? table->Get(pName) : nullptr;
    // A cost name that the table does not have adds nothing.
    if (list != nullptr) costs.insert(costs.end(), list->begin(), list->end());
  };
  if (nameChanged) add("AllianceNameChange");
  if (tagChanged) add("AllianceTagChange");
  return costs;
}

void AllianceProfileUI::UpdateNameAndTagCost() {
  // Rebuilt from scratch on each change, so going back to the old texts leaves no cost rows
  // behind.
  nameCostContexts.clear();
  auto list = std::make_shared<library::ValueList>();
  for (const data::Obtainable& cost : GetNameAndTagCost()) {
    library::OrderedMap<std::string, Value> entry;
    entry.insert_or_assign("Display", UIModelContextBase::RawContents(ObtainableExtensions::GetDisplayPackage(cost, gameData().get())));
    entry.insert_or_assign("Amount", Value(static_cast<int64_t>(cost.Amount)));
    // This copy has to be made before the next line moves the entry away.
    nameCostContexts.push_back(entry);
    list->emplace_back(std::make_shared<library::ValueDictionary>(std::move(entry)));
  }
  if (UIModelContextBase* context = ModelContext.Get()) context->SetValue("NameCosts", Value(std::move(list)));
}

void AllianceProfileUI::OnNameChangeConfirm() {
  if (!MayEdit("Change_Name")) {
    SetMain();
    return;
  }
  const std::string name = TextOf(NameInput);
  const std::string tag = TextOf(TagInput);
  // Either text can cause the refusal. The submenu then stays open with the typed texts, so they
  // can be corrected, whereas every other way out of this method returns to the main view.
  if (library::BadWordFilter::ContainsBadWords(name) || library::BadWordFilter::ContainsBadWords(tag)) {
    OpenPrompt(GameText::Get("ALLIANCE_TAG_CONTAINS_BAD_WORD_TITLE"), GameText::Get("ALLIANCE_CONTAINS_BAD_WORD_TEXT"));
    return;
  }
  if (allianceInfo) {
    const bool nameChanged = name != allianceInfo->Name;
    const bool tagChanged = tag != allianceInfo->Tag;
    const std::vector<data::Obtainable> costs = GetNameAndTagCost();
    // Nothing is sent unless a text has changed, there is a cost for it and the transaction test
    // passes. The test stands late in the chain, so it does not run for an unchanged name and tag.
    if ((nameChanged || tagChanged) && !costs.empty() && transactionTester && transactionTester->TestTransaction(costs, true) &&
        notificationCenter()) {
      // Name and tag are separate requests, and only the changed one goes out; changing just the
      // tag sends one notification.
      if (nameChanged) notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_NAME_REQUEST, name);
      if (tagChanged) notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_TAG_REQUEST, tag);
    }
  }
  SetMain();
}

// --- other edits --------------------------------------------------------------------------------

void AllianceProfileUI::OnMessageChangeConfirm() {
  const std::string message = TextOf(MessageInput);
  if (allianceInfo && MayEdit("Set_Message") && message != allianceInfo->Description) {
    // Bad words are replaced here and do not stop the edit as they do for the name. The filtered
    // text goes back into the field, so that it shows what was sent.
    const std::string filtered = library::BadWordFilter::ReplaceBadWords(message);
    Fill(MessageInput, filtered);
    if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_LEADER_MESSAGE_REQUEST, filtered);
    // Shown at once, without waiting for the new alliance data. The request carries the text as it
    // is, and only the label gets the escaped form.
    Set("LeaderMessageText", Plain(filtered));
  }
  SetMain();
}

void AllianceProfileUI::OnPowerRequirementChangeConfirm() {
  const std::string text = TextOf(PowerInput);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number. "1500" passes; an empty text, "1500x", which stops before
  // its end, and a number too large for 64 bits do not. "-5" does parse and is turned away by the
  // range test below.
  const bool parsed = !text.empty() && error == std::errc() && end == text.data() + text.size();
  if (parsed && value >= 0 && allianceInfo && MayEdit("Set_Power_Required") && value != allianceInfo->PowerRequired && notificationCenter()) {
    notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_POWER_REQUIRED_REQUEST, value);
  }
  SetMain();
}

void AllianceProfileUI::OnPolicyChangeConfirm(StatefulObject* pStateObject) {
  const StatefulObject::StateEntry* current = pStateObject ? pStateObject->CurrentState() : nullptr;
  if (current != nullptr && allianceInfo && MayEdit("Change_Recruitment_Type")) {
    for (const StatePolicyPair& pair : StatePolicyPairs) {
      // The chosen policy is found by comparing state objects and not names, so it must be one of
      // the objects that BindParts put into the pairs.
      if (pair.State.Get() != current->StateObject.Get()) continue;
      if (pair.Policy != allianceInfo->RecruitType && notificationCenter()) {
        notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_RECRUIT_TYPE_REQUEST, pair.Policy);
      }
      break;
    }
  }
  // Goes back to the settings whether or not something was sent, unlike the name, message and
  // power edits, which end in the main view.
  SetSettings();
}

void AllianceProfileUI::OnLanguageSelected(const GameText::LanguageData* pLanguage) {
  // A null language or a missing privilege changes nothing, so the display never shows a language
  // that was not also allowed to be requested.
  if (pLanguage == nullptr || !MayEdit("Set_Language")) return;
  Set("LanguageIcon", pLanguage->Image.value_or(""));
  Set("LanguageText", pLanguage->Text.value_or(""));
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_LANGUAGE_REQUEST, pLanguage->LanguageID);
}

void AllianceProfileUI::OnBannerSelected(int32_t pBannerId, int32_t pColorId) {
  if (!MayEdit("Change_Flag")) return;
  // The new banner is shown right away, while allianceInfo keeps the old ids until new alliance
  // data is loaded.
  SetBanner(pBannerId, pColorId);
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::UPDATE_ALLIANCE_BANNER_REQUEST, pBannerId, pColorId);
}

// --- membership ---------------------------------------------------------------------------------

bool AllianceProfileUI::Guarded() const { return library::Time::Default().RealTime() < nextClickTimeStamp; }

void AllianceProfileUI::OnApplyClicked() {
  const float now = library::Time::Default().RealTime();
  // A leader has to hand over the lead before joining elsewhere and gets a notice instead of an
  // application. The test for 0 keeps an unknown user from being taken for the leader of an
  // alliance whose leader id is 0.
  if (myAllianceInfo && LocalUserId() != 0 && LocalUserId() == myAllianceInfo->LeaderId) {
    nextClickTimeStamp = now + CLICK_GUARD_SECONDS;
    OpenOkPrompt("MUST_TRANSFER_LEADER_CONFIRM_TITLE", "MUST_TRANSFER_LEADER_CONFIRM_TEXT");
    return;
  }
  if (Guarded()) return;
  // Joining a public alliance and applying to a private one take this same call; the two button
  // states differ only in what they show.
  if (alliancePendingJoinManager) alliancePendingJoinManager->PlayerSendApplication(allianceID);
  nextClickTimeStamp = now + CLICK_GUARD_SECONDS;
}

void AllianceProfileUI::OnQuitClicked() {
  if (Guarded() || !ShowsOwnAlliance()) return;
  // A member who is in a rally only gets a notice. Otherwise the prompt asks first, and only its
  // confirm button runs OnLeaveConfirm.
  if (rallyManager && rallyManager->IsMemberInAnyRally(LocalUserId())) {
    OpenOkPrompt("QUIT_ALLIANCE_INRALLY_TITLE", "QUIT_ALLIANCE_INRALLY_TEXT");
  } else if (prompts) {
    std::vector<GamePromptButton> buttons;
    buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
    buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this] { OnLeaveConfirm(); });
    prompts->OpenPrompt(GameText::Get("QUIT_ALLIANCE_CONFIRM_TITLE"), GameText::Get("QUIT_ALLIANCE_CONFIRM_TEXT"), std::move(buttons));
  }
  // Set after either prompt, so a quick second click does not open another one on top.
  nextClickTimeStamp = library::Time::Default().RealTime() + CLICK_GUARD_SECONDS;
}

void AllianceProfileUI::OnDisbandClicked() {
  // Only the player's own alliance is disbanded from its profile.
  if (Guarded() || !ShowsOwnAlliance()) return;
  // The same steps as for quitting: a rally blocks it with a notice, and only the confirm button
  // runs OnDisbandConfirm.
  if (rallyManager && rallyManager->IsMemberInAnyRally(LocalUserId())) {
    OpenOkPrompt("DISBAND_ALLIANCE_INRALLY_TITLE", "DISBAND_ALLIANCE_INRALLY_TEXT");
  } else if (prompts) {
    std::vector<GamePromptButton> buttons;
    buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
    buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this] { OnDisbandConfirm(); });
    prompts->OpenPrompt(GameText::Get("DISBAND_ALLIANCE_CONFIRM_TITLE"), GameText::Get("DISBAND_ALLIANCE_CONFIRM_TEXT"), std::move(buttons));
  }
  nextClickTimeStamp = library::Time::Default().RealTime() + CLICK_GUARD_SECONDS;
}

// Sends the request first and then clears away the windows that belong to having an alliance: the
// alliance and chat windows are closed if they are open, and this window is replaced by the one
// for joining or creating.
void AllianceProfileUI::OnLeaveConfirm() {
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::QUIT_ALLIANCE_MEMBER_REQUEST);
  if (!windowUIManager()) return;
  WindowUIStack* stack = windowUIManager()->CurrentStack();
  if (stack == nullptr) return;
  for (const char* scene : {AllianceUIData::SCENE_NAME, ChatUIData::SCENE_NAME}) {
    if (IWindowUI* window = WindowUIStackHelper::FindWindow(scene, stack->GetStackLayers())) stack->CloseWindow(window);
  }
  // Comes last, because it replaces this very window.
  stack->ShuffleReplace(this, std::make_shared<JoinCreateAllianceUIData>());
}

// Only sends the request; unlike leaving, it closes and replaces no windows.
void AllianceProfileUI::OnDisbandConfirm() {
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::DISBAND_ALLIANCE_REQUEST, allianceID);
}

void AllianceProfileUI::OnLeaveAndJoinConfirm() {
  if (Guarded()) return;
  // The quit request goes out before the application, so the player gives up the old alliance
  // before asking to enter the new one.
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::QUIT_ALLIANCE_MEMBER_REQUEST);
  if (alliancePendingJoinManager) alliancePendingJoinManager->PlayerSendApplication(allianceID);
  nextClickTimeStamp = library::Time::Default().RealTime() + CLICK_GUARD_SECONDS;
}

void AllianceProfileUI::OnSendMessageToAlliance(engine::InputField* pInputField) {
  if (pInputField == nullptr) return;
  // An empty text is not posted, and the field is cleared in either case.
  if (!pInputField->text().empty() && feedManager) feedManager->PostAllianceMembersMessage(pInputField->text());
  pInputField->SetText("");
}

// --- navigation ---------------------------------------------------------------------------------

void AllianceProfileUI::OpenPlayerProfile(int64_t pPlayerId) {
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<PlayerProfileUIData>(pPlayerId));
}

void AllianceProfileUI::OnLeaderClicked() {
  int64_t id = 0;
  // SetInfo writes this id only when the leader was found among the members. If the key was never
  // set, the search fails and no profile opens.
  if (UIModelContextBase* context = ModelContext.Get(); context && context->SearchWithKey("LeaderPlayerID", id, true)) OpenPlayerProfile(id);
}

void AllianceProfileUI::OnTopMemberClicked(UIModelContextBase* pItemContext) {
  int64_t id = 0;
  // The row can be null here, as the click handler looks it up through a reference.
  if (pItemContext != nullptr && pItemContext->SearchWithKey("TopMemberPlayerID", id, true)) OpenPlayerProfile(id);
}

void AllianceProfileUI::OnMembersClicked() {
  if (!windowUIManager() || !allianceInfo) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    // The window gets its own copy of the member list, sorted by power, so a later refresh here
    // does not change the list it was opened with. The members themselves are shared and not
    // copied.
    stack->OpenWindow(std::make_shared<AllianceMemberUINewData>(std::shared_ptr<const AllianceInfo>(allianceInfo),
                                                                std::make_shared<const MemberList>(allianceMembers)));
  }
}

void AllianceProfileUI::OnAllianceRanksOptionClicked() {
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    // On another alliance's profile myRank is None, so the window opened here is told that the
    // player has no rank in it.
    stack->OpenWindow(std::make_shared<PromoteUIData>(allianceID, static_cast<int32_t>(myRank)));
  }
}

void AllianceProfileUI::OnAllianceResearchClicked() {
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<AllianceResearchUIData>());
}

void AllianceProfileUI::OnAllianceRequestsClicked() {
  if (!windowUIManager()) return;
  WindowUIStack* stack = windowUIManager()->CurrentStack();
  if (stack == nullptr) return;
  auto shared = SharedData();
  // Decided by whether the player has an alliance at all, not by the alliance on show: with one
  // the donation requests open, without one the alliance chat.
  if (shared && shared->MyAllianceInfo()) {
    stack->ShuffleOpen(std::make_shared<AllianceDonationRequestUIData>());
  } else {
    stack->ShuffleOpen(std::make_shared<ChatUIData>(ChatUIData::ALLIANCE_CHAT));
  }
}

}  // namespace vyk::quillon
