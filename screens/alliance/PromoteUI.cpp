/*
 * Drives a rank window with two modes: without a target player it shows the alliance and what each
 * rank may do, with one it also offers to change that member's rank. BuildTemplate makes the
 * object tree under fixed names and BindParts finds those names again in the window's copy, so the
 * two must agree. Setup binds, wires and passes the current alliance record to
 * OnAllianceDataChanged, which handles later changes too. Choosing a tab leads to RankSelected,
 * which refreshes the privilege list and the change button from the viewer's rank and the selected
 * rank. ChangeRankToSelected then asks for confirmation, requests the change or reports a missing
 * permission.
 */
#include "screens/alliance/PromoteUI.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "core/IMainLoopUtility.h"
#include "core/TextMarkup.h"
#include "data/core/AllianceGameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceNotifications.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/library/UIUtils.h"
#include "platform/engine/Image.h"

namespace vyk::quillon {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

engine::Text* Label(engine::GameObject* pParent, const char* pName) {
  return Child(pParent, pName)->AddComponent<engine::Text>();
}

// The first descendant of the name, depth first (inactive ones too).
engine::Transform* FindDeep(engine::Transform* pRoot, std::string_view pName) {
  // Each child's own name is tested before its descendants are searched, and the root itself is
  // never a match. Where a name occurs twice, the earlier branch wins, so callers must start from
  // a root under which the name is unique.
  for (int i = 0; i < pRoot->childCount(); ++i) {
    engine::Transform* child = pRoot->GetChild(i);
    if (child->gameObject()->name() == pName) return child;
    if (engine::Transform* found = FindDeep(child, pName)) return found;
  }
  return nullptr;
}

// An unset or dead reference is skipped without a word, here and in SetText, so a scene that lacks
// a part still opens with the rest filled in.
void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

void SetText(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

// The scene names of the rank tabs and of a style's rank name labels, rank 5 first.
constexpr const char* RANK_TAB_NAMES[5] = {"Rank5Tab", "Rank4Tab", "Rank3Tab", "Rank2Tab", "Rank1Tab"};
// Both tables are indexed with 5 - rank, so their order must stay from rank 5 down to rank 1.
constexpr const char* RANK_LABEL_NAMES[5] = {"Rank5Label", "Rank4Label", "Rank3Label", "Rank2Label", "Rank1Label"};

// Text another player wrote, shown as it stands (no live mark-up).
std::string Plain(std::string_view pText) { return library::TextMarkup::EscapeTags(pText); }

}  // namespace

// The package carries text ids, not texts: both are looked up through GameText when the row is
// filled.
void PrivilegeInfoItem::Set(const data::DisplayPackageData& pPackage) {
  SetText(NameText, GameText::Get(pPackage.Get("LocNameReference")));
  SetText(DescriptionText, GameText::Get(pPackage.Get("LocDescriptionReference")));
}

// Rank 1 and every number outside 2 to 5 end at Rank1Tab. A caller holding an unchecked rank must
// test the range first, as SetSelectedRank does, or rank 0 would pass for rank 1.
engine::Ref<UITab>& PromoteUI::RankTab(int32_t pRank) {
  switch (pRank) {
    case 5: return Rank5Tab;
    case 4: return Rank4Tab;
    case 3: return Rank3Tab;
    case 2: return Rank2Tab;
    default: return Rank1Tab;
  }
}

// Builds the tree once for the scene and sets the references of this template only. A part added
// here that the code uses later needs a matching lookup in BindParts, under the same name.
void PromoteUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* window = pRoot->AddComponent<PromoteUI>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  engine::GameObject* main = Child(pRoot, "MainRoot");
  window->MainRoot = main;

  engine::GameObject* styles = Child(pRoot, "RankStyleChangeWidget");
  auto* widget = styles->AddComponent<RankStyleChangeWidget>();
  widget->TabGroup = styles->AddComponent<UITabGroup>();
  // Pointers to the three reference members let one loop fill Style1 to Style3; the order matches
  // the names below.
  engine::Ref<RankStyle>* entries[] = {&widget->Style1, &widget->Style2, &widget->Style3};
  const char* entryNames[] = {"Style1", "Style2", "Style3"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* entry = Child(styles, entryNames[i]);
    auto* style = entry->AddComponent<RankStyle>();
    style->Tab = entry->AddComponent<UITab>();
    // The link is made in both directions: the tab knows its group and the group lists the tab.
    // BindParts has to restore both.
    style->Tab->Group = widget->TabGroup;
    widget->TabGroup->Tabs.emplace_back(style->Tab.Get());
    buttonwiring::AddButton(entry);
    style->StyleNameOn = Label(entry, "StyleNameOn");
    style->StyleNameOff = Label(entry, "StyleNameOff");
    // The style's name in its chosen look on the chosen entry, in its plain look on the others.
    style->Tab->TabAssets = {{style->StyleNameOn->gameObject(), UITab::TabState::Active},
                             {style->StyleNameOff->gameObject(), UITab::TabState::InActive}};
    for (int rank = 5; rank >= 1; --rank) {
      style->RankLabel(rank) = Label(entry, RANK_LABEL_NAMES[5 - rank]);
    }
    *entries[i] = style;
  }
  buttonwiring::AddButton(Child(styles, "ConfirmButton"));
  window->StyleWidget = widget;

  engine::GameObject* settings = Child(main, "SettingsButtonRoot");
  window->SettingsButtonRoot = settings;
  buttonwiring::AddButton(Child(settings, "SettingsButton"));
  engine::GameObject* buttons = Child(main, "ButtonsRoot");
  window->ButtonsRoot = buttons;
  window->ChangeButtonRoot = Child(buttons, "ChangeButton");
  buttonwiring::AddButton(window->ChangeButtonRoot);
  // The change button's "off" look is a control too: pressed, it tells the player what is missing.
  window->ChangeButtonOffRoot = Child(buttons, "ChangeButtonOff");
  buttonwiring::AddButton(window->ChangeButtonOffRoot);

  engine::GameObject* alliance = Child(main, "AllianceInfoRoot");
  window->AllianceInfoRoot = alliance;
  window->AlliancePowerText = Label(alliance, "PowerText");
  window->AllianceBannerImage = Child(alliance, "BannerImage")->AddComponent<engine::Image>();
  // The banner is only a picture, so it is taken out of pointer hits and cannot catch a press
  // meant for a control.
  window->AllianceBannerImage->SetRaycastTarget(false);
  window->AllianceNameText = Label(alliance, "NameText");
  engine::GameObject* player = Child(main, "PlayerInfoRoot");
  window->PlayerInfoRoot = player;
  window->RankNumberText = Label(player, "RankNumberText");
  Child(player, "PlayerIcon");
  window->PlayerHeaderText = Label(player, "HeaderText");
  window->PlayerPowerText = Label(player, "PowerText");

  engine::GameObject* tabs = Child(main, "RankTabs");
  window->RankTabGroup = tabs->AddComponent<UITabGroup>();
  for (int rank = 5; rank >= 1; --rank) {
    // Rank 5 reads index 0, "Rank5Tab", and rank 2 reads index 3, "Rank2Tab".
    engine::GameObject* tabObject = Child(tabs, RANK_TAB_NAMES[5 - rank]);
    auto* tab = tabObject->AddComponent<UITab>();
    buttonwiring::AddButton(tabObject);
    Child(tabObject, "On");
    tab->TabAssets.push_back({tabObject->transform()->Find("On")->gameObject(), UITab::TabState::Active});
    tab->Group = window->RankTabGroup;
    window->RankTabGroup->Tabs.emplace_back(tab);
    window->RankTab(rank) = tab;
  }
  window->RankNameText = Label(main, "RankNameText");
  engine::GameObject* scroll = Child(main, "PrivilegeScroll");
  window->PrivilegeScroll = scroll->AddComponent<engine::ScrollRect>();
  engine::GameObject* items = Child(scroll, "Items");
  window->PrivilegeItemRoot = items;
  // The row template stands under the rows' parent, where the list lays its copies a row apart.
  engine::GameObject* item = Child(items, "PrivilegeInfoItem");
  // The template row stays inactive so that it is not seen as an entry; SetPrivilegeListForRank
  // switches each filled row on.
  item->SetActive(false);
  auto* itemComponent = item->AddComponent<PrivilegeInfoItem>();
  itemComponent->NameText = Label(item, "NameText");
  itemComponent->DescriptionText = Label(item, "DescriptionText");
  window->PrivilegeItemTemplate = itemComponent;
}

// Gives null both when the name is not found and when the object has no such component, so one
// check by the caller covers the two cases.
template <class T>
T* Part(engine::Transform* pRoot, std::string_view pName) {
  engine::Transform* found = FindDeep(pRoot, pName);
  return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* PartObject(engine::Transform* pRoot, std::string_view pName) {
  engine::Transform* found = FindDeep(pRoot, pName);
  return found ? found->gameObject() : nullptr;
}

void PromoteUI::BindParts() {
  // The window is a copy of its scene's template: its parts are looked up on itself by name.
  engine::Transform* root = transform();
  MainRoot = PartObject(root, "MainRoot");
  SettingsButtonRoot = PartObject(root, "SettingsButtonRoot");
  ButtonsRoot = PartObject(root, "ButtonsRoot");
  ChangeButtonRoot = PartObject(root, "ChangeButton");
  ChangeButtonOffRoot = PartObject(root, "ChangeButtonOff");
  AllianceInfoRoot = PartObject(root, "AllianceInfoRoot");
  PlayerInfoRoot = PartObject(root, "PlayerInfoRoot");
  PrivilegeItemRoot = PartObject(root, "Items");
  // The search starts at the panel, not at the window, because "PowerText" exists under both the
  // alliance and the player panel. From the window's root the alliance's label would be found for
  // both.
  if (engine::GameObject* alliance = AllianceInfoRoot.Get()) {
    AlliancePowerText = Part<engine::Text>(alliance->transform(), "PowerText");
    AllianceBannerImage = Part<engine::Image>(alliance->transform(), "BannerImage");
    AllianceNameText = Part<engine::Text>(alliance->transform(), "NameText");
  }
  if (engine::GameObject* player = PlayerInfoRoot.Get()) {
    RankNumberText = Part<engine::Text>(player->transform(), "RankNumberText");
    PlayerHeaderText = Part<engine::Text>(player->transform(), "HeaderText");
    PlayerPowerText = Part<engine::Text>(player->transform(), "PowerText");
  }
  RankTabGroup = Part<UITabGroup>(root, "RankTabs");
  for (int rank = 5; rank >= 1; --rank) {
    UITab* tab = Part<UITab>(root, RANK_TAB_NAMES[5 - rank]);
    RankTab(rank) = tab;
    if (tab == nullptr) continue;
    tab->Group = RankTabGroup;
    // Entry 0 is the "On" object that BuildTemplate pushed. It is pointed at this window's own
    // child, so that choosing a tab changes the look here and not in the template.
    if (!tab->TabAssets.empty()) tab->TabAssets[0].sceneObject = PartObject(tab->transform(), "On");
  }
  if (UITabGroup* group = RankTabGroup.Get()) {
    // The list is emptied before it is filled, so binding again does not enter a tab twice. The
    // order stays rank 5 first, as in the template.
    group->Tabs.clear();
    for (int32_t rank = 5; rank >= 1; --rank) group->Tabs.emplace_back(RankTab(rank).Get());
  }
  RankNameText = Part<engine::Text>(root, "RankNameText");
  PrivilegeScroll = Part<engine::ScrollRect>(root, "PrivilegeScroll");
  PrivilegeItemTemplate = Part<PrivilegeInfoItem>(root, "PrivilegeInfoItem");
  if (PrivilegeInfoItem* item = PrivilegeItemTemplate.Get()) {
    // "NameText" is also the name of the alliance's label, which comes earlier in the tree, so the
    // lookup has to start at the row template.
    item->NameText = Part<engine::Text>(item->transform(), "NameText");
    item->DescriptionText = Part<engine::Text>(item->transform(), "DescriptionText");
  }
  StyleWidget = Part<RankStyleChangeWidget>(root, "RankStyleChangeWidget");
  if (RankStyleChangeWidget* widget = StyleWidget.Get()) {
    engine::Transform* styles = widget->transform();
    widget->TabGroup = widget->gameObject()->GetComponent<UITabGroup>();
    engine::Ref<RankStyle>* entries[] = {&widget->Style1, &widget->Style2, &widget->Style3};
    const char* names[] = {"Style1", "Style2", "Style3"};
    if (widget->TabGroup.Get()) widget->TabGroup->Tabs.clear();
    for (int i = 0; i < 3; ++i) {
      RankStyle* style = Part<RankStyle>(styles, names[i]);
      *entries[i] = style;
      if (style == nullptr) continue;
      style->Tab = style->gameObject()->GetComponent<UITab>();
      if (style->Tab.Get()) {
        style->Tab->Group = widget->TabGroup;
        if (widget->TabGroup.Get()) widget->TabGroup->Tabs.emplace_back(style->Tab.Get());
      }
      style->StyleNameOn = Part<engine::Text>(style->transform(), "StyleNameOn");
      style->StyleNameOff = Part<engine::Text>(style->transform(), "StyleNameOff");
      // The two entries are told apart by position alone: 0 is the chosen look and 1 the plain
      // one, in the order BuildTemplate gave them. With any other number of entries they are left
      // as they are.
      if (UITab* tab = style->Tab.Get(); tab != nullptr && tab->TabAssets.size() == 2) {
        tab->TabAssets[0].sceneObject = style->StyleNameOn.Get() ? style->StyleNameOn->gameObject() : nullptr;
        tab->TabAssets[1].sceneObject = style->StyleNameOff.Get() ? style->StyleNameOff->gameObject() : nullptr;
      }
      for (int rank = 5; rank >= 1; --rank) {
        style->RankLabel(rank) = Part<engine::Text>(style->transform(), RANK_LABEL_NAMES[5 - rank]);
      }
    }
  }
}

void PromoteUI::RegisterScene() {
  engine::SceneManager::RegisterScene(PromoteUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(PromoteUIData::SCENE_NAME));
  });
}

void PromoteUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container the condition evaluator and the prompts stay unset: the permission checks
  // then answer no and OpenPrompt does nothing.
  if (container == nullptr) return;
  conditions = container->TryResolve<ILevelConditionEvaluator>();
  prompts = container->TryResolve<IGamePrompts>();
}

const AllianceGameData* PromoteUI::AllianceData() const {
  return gameData() ? gameData()->Alliance().get() : nullptr;
}

bool PromoteUI::HasPermission(const char* pPrivilege) const {
  if (!conditions || !gameData()) return false;  // no rules: denied
  return AllianceGameData::HasPermission(myAllianceRank, pPrivilege, *conditions, *gameData());
}

// Compares the viewer's rank with the target's rank as handed to Setup. The selected tab plays no
// part, so ChangeRankToSelected has to test the selected rank on its own.
bool PromoteUI::CanPromoteOrDemoteTarget() const {
  if (!conditions || !gameData()) return false;
  return AllianceGameData::CanPromoteOrDemoteTarget(
      myAllianceRank, static_cast<AllianceMemberRank>(targetPlayerAllianceRank), *conditions, *gameData());
}

// May run again on the same window: it drops the earlier subscription, binds and wires anew and
// only then takes over the data. The parts and the tab callbacks must be in place before the
// record is applied, because applying it already writes labels and selects a tab.
void PromoteUI::Setup(PromoteUIData& pData) {
  Unsubscribe();
  BindParts();
  // The controls.
  auto wire = [this](const char* pPath, std::function<void()> pAction) {
    engine::Transform* found = FindDeep(transform(), pPath);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    // Old listeners are removed first, so after a second Setup one press still runs the action
    // once. A name that is missing or has no button is passed over.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(pAction));
  };
  wire("SettingsButton", [this] { OnSettingsButtonClicked(); });
  wire("ChangeButton", [this] { ChangeRankToSelected(); });
  // Both looks of the button run the same method, which checks the permissions itself and so ends
  // in the explaining prompt when the change is not allowed.
  wire("ChangeButtonOff", [this] { ChangeRankToSelected(); });
  wire("ConfirmButton", [this] {
    if (StyleWidget.Get()) StyleWidget->ChangeStyleToSelected();
  });
  if (RankStyleChangeWidget* widget = StyleWidget.Get()) {
    widget->Init(AllianceData(), [this](int32_t pStyle) { ChangeRankStyle(pStyle); });
    for (RankStyle* style : {widget->Style1.Get(), widget->Style2.Get(), widget->Style3.Get()}) {
      if (style != nullptr) wire(style->gameObject()->name().c_str(), [style] { style->Tab->SelectTab(); });
    }
  }
  // 1. The rank tabs select their rank.
  if (UITabGroup* group = RankTabGroup.Get()) group->Init();
  for (int32_t rank = 5; rank >= 1; --rank) {
    UITab* tab = RankTab(rank).Get();
    if (tab == nullptr) continue;
    // The callback does the work of a selection, while the button only calls SelectTab. A press
    // and a selection made by code therefore take the same path to RankSelected.
    tab->SetCallback([this, rank] { RankSelected(rank); });
    wire(tab->gameObject()->name().c_str(), [tab] { tab->SelectTab(); });
  }
  // 2. The privilege list.
  engine::GameObject* itemRoot = PrivilegeItemRoot.Get();
  privileges = std::make_shared<UICollection<PrivilegeInfoItem>>(PrivilegeItemTemplate.Get(),
                                                                 itemRoot ? itemRoot->transform() : nullptr);
  // 3.-4. The window data.
  allianceID = pData.AllianceID;
  targetPlayerID = pData.TargetPlayerID;
  targetPlayerAllianceRank = pData.TargetPlayerAllianceRank;
  // The window opens on the target's present rank, so pressing the change button at once asks for
  // no change.
  currentRankSelected = targetPlayerAllianceRank;
  const auto record =
      dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  targetPlayer = record ? record->GetMemberInfo(targetPlayerID) : nullptr;
  // 5.-7. The panels.
  SetActive(MainRoot, true);
  if (StyleWidget.Get()) StyleWidget->Hide();
  const bool noTarget = targetPlayerID == PromoteUIData::NO_TARGET;
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get(noTarget ? "ALLIANCE_RANKS_TITLE" : "CHANGE_RANK_TEXT"), [this] { OnCloseClicked(); });
  }
  // The alliance panel and the player panel exclude each other, and the change buttons appear only
  // with a target, since without one there is nobody whose rank could change.
  SetActive(AllianceInfoRoot, noTarget);
  SetActive(PlayerInfoRoot, !noTarget);
  SetActive(ButtonsRoot, !noTarget);
  // 8. Follow the alliance record.
  OnAllianceDataChanged(record);
  // The current record was applied by the direct call above; the registration brings the later
  // changes. The flag records it, so that Unsubscribe removes it once and does nothing when there
  // was none.
  if (dataCenter()) {
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY, library::DataContainer<AllianceSharedData>::Callback::From(this, &PromoteUI::OnAllianceDataChanged));
    subscribed = true;
  }
  AshveldUI::Setup(pData);
}

void PromoteUI::Unsubscribe() {
  if (!subscribed || !dataCenter()) return;
  // The same object and method as at registration have to be passed, since together they name the
  // callback to remove.
  dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY, library::DataContainer<AllianceSharedData>::Callback::From(this, &PromoteUI::OnAllianceDataChanged));
  subscribed = false;
}

void PromoteUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

// Runs from Setup and on every change of the record. With no record, or with the viewer in no
// alliance, there is nothing to show and the window closes.
void PromoteUI::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  const std::shared_ptr<AllianceInfo> mine = pData ? pData->MyAllianceInfo() : nullptr;
  if (!mine) {
    CloseWindow();
    return;
  }
  // The viewer's rank and the theme must be stored before anything below: HasPermission, the
  // rank's name and the change button all read them.
  myAllianceRank = dataCenter() ? pData->GetMyRank(*dataCenter()) : AllianceMemberRank::None;
  currentTheme = mine->StyleId;
  if (targetPlayerID == PromoteUIData::NO_TARGET) {
    SetAllianceInfo(*mine);
    const bool mayRename = HasPermission(RENAME_RANKS);
    SetActive(SettingsButtonRoot, mayRename);
    // The viewer may lose the right to rename while the style panel is open, so the panel is
    // closed together with its button.
    if (!mayRename && StyleWidget.Get() && StyleWidget->isShowing()) StyleWidget->Hide();
  } else {
    // The member is looked up afresh each time, which picks up a new name or power. A member who
    // is no longer in the record closes the window.
    targetPlayer = pData->GetMemberInfo(targetPlayerID);
    if (!targetPlayer) {
      CloseWindow();
      return;
    }
    SetPlayerInfo(*targetPlayer, mine->Tag);
    SetActive(SettingsButtonRoot, false);
  }
  // The tab the viewer had chosen is selected again, so a change of the record refreshes the list
  // without jumping back to the target's rank.
  SetSelectedRank(currentRankSelected);
}

void PromoteUI::SetPlayerInfo(const AllianceMemberInfo& pMember, const std::string& pAllianceTag) {
  SetText(RankNumberText, GameText::Get(GameTextID::GetRankNumberTextID(static_cast<AllianceMemberRank>(pMember.Rank))));
  SetText(PlayerHeaderText, GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::TAG), Plain(pAllianceTag)},
                                                       {static_cast<int32_t>(HeaderElement::NAME), Plain(pMember.UserName)}}));
  SetText(PlayerPowerText, GameText::GetAmountStringOf(pMember.UserPower));
}

void PromoteUI::SetAllianceInfo(const AllianceInfo& pAlliance) {
  SetText(AlliancePowerText, GameText::GetAmountStringOf(pAlliance.AlliancePower));
  const AllianceGameData* alliance = AllianceData();
  // The banner's picture, by the sprite name of the alliance's banner; hidden when it names none.
  if (engine::Image* banner = AllianceBannerImage.Get()) {
    const std::string sprite = alliance ? alliance->GetBannerSpriteName(pAlliance.BannerId) : std::string();
    // An empty name is never looked up, and the image is also switched off when the sprite could
    // not be set, so no wrong or blank banner is left showing.
    banner->SetEnabled(!sprite.empty() && UIUtils::ChangeImageSprite(banner, sprite));
  }
  SetText(AllianceNameText, GameText::GetAllianceHeader(Plain(pAlliance.Tag), Plain(pAlliance.Name)));
}

// A rank from 1 to 5 goes through its tab, whose callback reaches RankSelected. Any other rank, or
// a missing tab, calls it directly, so the list and the button are refreshed either way: rank 0
// lights no tab but still updates both.
void PromoteUI::SetSelectedRank(int32_t pRank) {
  if (pRank >= 1 && pRank <= 5) {
    if (UITab* tab = RankTab(pRank).Get()) {
      tab->SelectTab();
      return;
    }
  }
  RankSelected(pRank);
}

void PromoteUI::RankSelected(int32_t pRank) {
  currentRankSelected = pRank;
  SetPrivilegeListForRank(pRank);
  UpdateChangeButton();
}

void PromoteUI::SetPrivilegeListForRank(int32_t pRank) {
  const AllianceGameData* alliance = AllianceData();
  SetText(RankNameText, alliance ? GameText::Get(alliance->GetRankTextID(currentTheme, pRank)) : std::string());
  std::vector<data::DisplayPackageData> listed;
  // Without the rules the list stays empty and is still mapped, so the window claims no privilege
  // it cannot check.
  if (conditions && gameData()) {
    listed = AllianceGameData::GetAllDisplayedPermissionsForRank(static_cast<AllianceMemberRank>(pRank), *conditions,
                                                                 *gameData());
  }
  if (privileges) {
    privileges->MapData<data::DisplayPackageData>(
        listed, [](PrivilegeInfoItem* pItem, const data::DisplayPackageData& pPackage, int32_t) {
          if (pItem == nullptr) return;
          pItem->Set(pPackage);
          pItem->gameObject()->SetActive(true);
        });
  }
  ResetPrivilegeScrollRect();
}

size_t PromoteUI::ListedPrivilegeCount() const {
  size_t count = 0;
  if (!privileges) return count;
  // Counts the rows whose object still exists, whether active or not.
  for (const auto& item : privileges->ItemList) count += item.Get() != nullptr ? 1 : 0;
  return count;
}

void PromoteUI::ResetPrivilegeScrollRect() {
  auto reset = [](engine::ScrollRect* pScroll) {
    pScroll->SetVerticalNormalizedPosition(1);
    pScroll->StopMovement();
  };
  // An active window is reset at once. Otherwise the reset is left to the main loop and waits for
  // the end of the frame.
  if (gameObject()->activeInHierarchy()) {
    if (engine::ScrollRect* scroll = PrivilegeScroll.Get()) reset(scroll);
    return;
  }
  di::Container* container = library::GameContainer::Container();
  auto loop = container ? container->TryResolve<library::IMainLoopUtility>() : nullptr;
  if (!loop) return;
  // The scroll reference and the function are passed as parameters, not captured: a coroutine
  // keeps copies of its parameters, while captures would die with this temporary lambda at the
  // first wait. The reference is asked again afterwards, because the window may be gone by then.
  loop->StartRoutine([](engine::Ref<engine::ScrollRect> pScroll, decltype(reset) pReset) -> engine::Routine {
    co_await engine::WaitForEndOfFrame{};
    if (engine::ScrollRect* scroll = pScroll.Get()) pReset(scroll);
  }(PrivilegeScroll, reset));
}

// Rank 5 is the leader's, so selecting it means handing over the leadership and needs its own
// permission. The answer changes with the selected tab.
bool PromoteUI::IsExchangeLeader() const { return HasPermission(TRANSFER_LEADERSHIP) && currentRankSelected == 5; }

void PromoteUI::UpdateChangeButton() {
  // The button can be live while the selected rank is out of reach, because only the two ranks are
  // compared here; ChangeRankToSelected then answers with the prompt.
  const bool live = CanPromoteOrDemoteTarget() || IsExchangeLeader();
  SetActive(ChangeButtonRoot, live);
  SetActive(ChangeButtonOffRoot, !live);
}

void PromoteUI::OpenPrompt(const std::string& pTitle, const std::string& pContent,
                           std::vector<GamePromptButton> pButtons) {
  if (prompts) prompts->OpenPrompt(pTitle, pContent, std::move(pButtons));
}

void PromoteUI::ChangeRankToSelected() {
  // The handover is tested first: rank 5 is never below the viewer's own rank, so the check
  // further down would turn a leader away.
  if (IsExchangeLeader()) {
    const std::string name = targetPlayer ? Plain(targetPlayer->UserName) : std::string();
    const std::string header =
        GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::NAME), name}});
    std::vector<GamePromptButton> buttons;
    buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
    buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this] { OnLeaderTransferConfirm(); });
    OpenPrompt(GameText::Get("TRANSFER_LEADER_CONFIRM_TITLE"), GameText::FormatGet("TRANSFER_LEADER_CONFIRM_TEXT", header),
               std::move(buttons));
    return;
  }
  // A rank is given only below the player's own and above none: the rank window offers every tab,
  // and a rank at or above the player's would be written into the roster before any answer.
  const bool rankInReach = currentRankSelected >= 1 && currentRankSelected < static_cast<int32_t>(myAllianceRank);
  // Example: a viewer of rank 4 may give ranks 1 to 3. Selecting 4 fails 4 < 4, and 0 fails the
  // lower bound; both end in the permission prompt.
  if (CanPromoteOrDemoteTarget() && rankInReach) {
    // Selecting the rank the member had when the window opened sends nothing and just closes the
    // window.
    if (currentRankSelected != targetPlayerAllianceRank) {
      // A function set here takes the place of the alliance manager; the manager is resolved only
      // when there is none.
      if (changeMemberRank) {
        changeMemberRank(allianceID, targetPlayerID, currentRankSelected);
      } else if (di::Container* container = library::GameContainer::Container()) {
        if (auto manager = container->TryResolve<AllianceManager>()) {
          if (auto task = manager->ChangeMemberRank(allianceID, targetPlayerID, currentRankSelected)) {
            // The service restores the rank when the server refuses; the window is gone by then.
            task->RecoverInMainThreadWith([](std::exception_ptr) {
              Debug::LogWarning("Alliance", "The server refused the rank change");
            });
          }
        }
      }
    }
    OnCloseClicked();
    return;
  }
  OpenPrompt(GameText::Get("NEEDS_PERMISSION_TITLE"), GameText::Get("NEEDS_PERMISSION_CONTENT"), {});
}

void PromoteUI::OnLeaderTransferConfirm() {
  // Only the request goes out, with the alliance and the chosen member; the transfer is left to
  // whoever listens. The window is not closed here.
  if (notificationCenter()) {
    notificationCenter()->Notify(AllianceNotifications::TRANSFORM_ALLIANCE_LEADER_REQUEST, allianceID, targetPlayerID);
  }
}

void PromoteUI::OnSettingsButtonClicked() {
  if (StyleWidget.Get()) StyleWidget->Show();
}

void PromoteUI::OnCloseClicked() {
  // Closing works in two steps: while the style panel is open, it alone is hidden, and the next
  // call closes the window. The title bar and a finished rank change both come through here.
  if (StyleWidget.Get() && StyleWidget->isShowing()) {
    StyleWidget->Hide();
    return;
  }
  CloseWindow();
}

void PromoteUI::ChangeRankStyle(int32_t) { GameUtil::OpenUnderConstructionPopup(prompts.get()); }

}  // namespace vyk::quillon
