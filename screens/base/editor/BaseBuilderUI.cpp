#include "screens/base/editor/BaseBuilderUI.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "records/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

void BaseBuilderUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = engine::GameObject::CreateUI("TitleBar");
  bar->transform()->SetParent(pRoot->transform(), false);
  bar->AddComponent<TitleBar>();
  engine::GameObject* tray = engine::GameObject::CreateUI(TRAY_CONTEXT);
  tray->transform()->SetParent(pRoot->transform(), false);
  tray->AddComponent<SceneModelContext>();
  engine::GameObject* treeObject = engine::GameObject::CreateUI(FILTER_TREE);
  treeObject->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* row = engine::GameObject::CreateUI("Tabs");
  row->transform()->SetParent(treeObject->transform(), false);
  engine::GameObject* tab = engine::GameObject::CreateUI("Tab");
  tab->transform()->SetParent(row->transform(), false);
  tab->AddComponent<SceneModelContext>();
  tab->SetActive(false);
  row->AddComponent<UIArray>();
  auto* tree = treeObject->AddComponent<UIFilterTree>();
  tree->QuickSetup();
  tree->FilterSetupJson = TRAY_TABS;
  pRoot->AddComponent<BaseBuilderUI>();
}

void BaseBuilderUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BaseBuilderUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BaseBuilderUIData::SCENE_NAME));
  });
}

std::shared_ptr<ItemListDataProvider> BaseBuilderUI::MakeProvider(const std::string& pClassName) {
  if (pClassName == "BaseBuildingInventoryDataProvider") return std::make_shared<BaseBuildingInventoryDataProvider>();
  if (pClassName == "BasePropsInventoryDataProvider") return std::make_shared<BasePropsInventoryDataProvider>();
  return nullptr;
}

BaseBuilderUI* BaseBuilderUI::Instance() { return instance.Get(); }

UIModelContextBase* BaseBuilderUI::GetScreenModelContext() const { return GetComponent<UIModelContextBase>(); }

UIFilterTree* BaseBuilderUI::FilterTree() const {
  engine::Transform* tree = transform()->Find(FILTER_TREE);
  return tree != nullptr ? tree->gameObject()->GetComponent<UIFilterTree>() : nullptr;
}

UIModelContextBase* BaseBuilderUI::DataListContext() const {
  engine::Transform* tray = transform()->Find(TRAY_CONTEXT);
  return tray != nullptr ? tray->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

void BaseBuilderUI::ShowFilterTab(const std::string& pFilterTag) {
  BaseBuilderUI* window = Instance();
  if (window == nullptr) {
    CachedInitialFilterTab = pFilterTag;
    return;
  }
  if (!window->didInitialize) {
    if (BaseBuilderUIData* data = window->Data()) data->SetInitialTab(pFilterTag);
    return;
  }
  if (UIFilterTree* tree = window->FilterTree()) tree->FilterSelected(pFilterTag, 0);
}

std::vector<library::ValueDictionaryPtr> BaseBuilderUI::SortTray(std::vector<library::ValueDictionaryPtr> pItems, int32_t pBaseSupply) {
  const auto keyOf = [pBaseSupply](const library::ValueDictionaryPtr& pItem) {
    int32_t key = pBaseSupply;
    if (!pItem) return key;
    if (const auto count = pItem->find("InventoryCount"); count != pItem->end()) {
      const std::string text = count->second.ToString();
      int32_t parsed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (error == std::errc() && end == text.data() + text.size() && !text.empty()) key = parsed;
    }
    if (const auto tag = pItem->find("FilterTag"); tag != pItem->end()) {
      const std::string* text = tag->second.GetIf<std::string>();
      if (text != nullptr && text->size() == std::string_view(PROP_FILTER_TAG).size() &&
          std::equal(text->begin(), text->end(), PROP_FILTER_TAG, [](char pA, char pB) {
            return std::tolower(static_cast<unsigned char>(pA)) == std::tolower(static_cast<unsigned char>(pB));
          })) {
        key = static_cast<int32_t>(static_cast<uint32_t>(key) - 2147483647U);
      }
    }
    return key;
  };
  std::vector<std::pair<int32_t, library::ValueDictionaryPtr>> keyed;
  keyed.reserve(pItems.size());
  for (auto& item : pItems) keyed.emplace_back(keyOf(item), std::move(item));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& pA, const auto& pB) { return pA.first > pB.first; });
  std::vector<library::ValueDictionaryPtr> sorted;
  sorted.reserve(keyed.size());
  for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
  return sorted;
}

void BaseBuilderUI::RefreshDisplay() {
  // 4. (read first: the sort falls back on it)
  int64_t remaining = 0;
  if (gameData() && dataCenter()) remaining = PlayerVariableUtil::GetValue(BASE_SUPPLY_VARIABLE, *gameData(), *dataCenter());
  const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  const int64_t built = base ? base->GetBuildingCountForSlotType(StringUtil::GetStringHash(FLEXIBLE_SLOT_TYPE), dataCenter().get(), 0) : 0;
  // 1. and 2.
  std::vector<library::ValueDictionaryPtr> items = provider ? provider->FormattedDisplayData() : std::vector<library::ValueDictionaryPtr>{};
  UIFilterTree* tree = FilterTree();
  if (tree != nullptr) tree->Filter(items);
  items = SortTray(std::move(items), static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(remaining))));
  // 3.
  std::string shownTab = GameText::Get(GameTextID::ALL_TEXT);
  if (tree != nullptr && tree->ActiveFilters().size() == 1 && !tree->ActiveFilters()[0].empty() && tree->FilterRoot()) {
    for (const auto& filter : tree->FilterRoot()->subFilters) {
      if (filter && filter->filterTag == tree->ActiveFilters()[0]) shownTab = filter->ID;
    }
  }
  UIModelContextBase* list = DataListContext();
  if (list != nullptr) {
    list->ClearValues();
    list->SetValue("FilterTag", library::Value(shownTab));
    list->SetValue("HasEnoughColorID", library::Value(std::string(remaining < 1 ? "NegativeColor" : "PositiveColor")));
  }
  if (UIModelContextBase* screen = GetScreenModelContext()) {
    screen->SetValue("BuiltSupply", library::Value(built));
    screen->SetValue("TotalSupply", library::Value(remaining + built));
  }
  // 5.
  if (list != nullptr) {
    auto dataList = std::make_shared<library::ValueList>();
    for (const auto& item : items) dataList->emplace_back(item);
    list->SetValue("DataList", library::Value(dataList));
    list->SetValue("HasConstructablesInCurrentTab", library::Value(!items.empty()));
  }
  // 6.
  if (tree == nullptr) return;
  tree->RunActionOnTabsContexts([](UIModelContextBase* pTab) {
    if (pTab != nullptr) pTab->SetValue("BreadCrumbState", library::Value(false));
  });
  const auto* inventory = dynamic_cast<const BaseBuildingInventoryDataProvider*>(provider.get());
  if (inventory == nullptr) return;
  for (const std::string& tag : inventory->FilterTagsWithConstructables()) {
    engine::Transform* tab = tree->TryGetTabOfFilterTag(tag, 0);
    auto* context = tab != nullptr ? tab->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
    if (context != nullptr) context->SetValue("BreadCrumbState", library::Value(true));
  }
}

void BaseBuilderUI::DelayedStartup() {
  const BaseBuilderUIData* data = Data();
  if (provider || data == nullptr) return;
  provider = MakeProvider(data->provider);
  if (provider) {
    provider->OnDisplayDataUpdated.AddListener([this] { RefreshDisplay(); });
    provider->Setup(dataCenter(), gameData());
  }
  RefreshDisplay();
  UIFilterTree* tree = FilterTree();
  if (CachedInitialFilterTab.empty()) {
    const auto root = tree != nullptr ? tree->FilterRoot() : nullptr;
    if (root && !root->subFilters.empty() && root->subFilters.front()) {
      if (UIModelContextBase* screen = GetScreenModelContext()) screen->SetValue("ActiveTab", library::Value(root->subFilters.front()->ID));
      tree->FilterSelected(root->subFilters.front()->filterTag, 0);
    }
  } else if (tree != nullptr) {
    tree->FilterSelected(CachedInitialFilterTab, 0);
  }
  CachedInitialFilterTab.clear();
  didInitialize = true;
}

void BaseBuilderUI::TearDown() {
  if (UIFilterTree* tree = FilterTree(); tree != nullptr && filterListener != 0) {
    tree->OnFilterUpdate.RemoveListener(filterListener);
    filterListener = 0;
  }
  if (provider) {
    provider->OnDisplayDataUpdated.RemoveAllListeners();
    provider->Purge();
    provider.reset();
  }
  AshveldUI<BaseBuilderUIData>::TearDown();
}

void BaseBuilderUI::Setup(BaseBuilderUIData& pData) {
  instance = this;
  didInitialize = false;
  if (UIFilterTree* tree = FilterTree(); tree != nullptr && filterListener == 0) {
    tree->Setup();
    filterListener = tree->OnFilterUpdate.AddListener([this] { RefreshDisplay(); });
  }
  if (pData.DoOpenToSpecificTab) CachedInitialFilterTab = pData.InitialFilterTag;
  SetDelayedStartupTime(WindowStartupDelayToContentPopulation);
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get(BaseBuilderUIData::TITLE), [this] { CloseWindow(); });
  }
  const auto& centre = dataCenter();
  cameraSharedData = centre ? centre->GetData<CameraSharedData>(CameraSharedData::BASE_KEY) : nullptr;
  if (coverContext.Get() == nullptr) {
    const auto& manager = windowUIManager();
    const WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
    if (stack != nullptr) {
      coverContext = dynamic_cast<CoverContextUI*>(WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, stack->GetStackLayers()));
    }
  }
  AshveldUI<BaseBuilderUIData>::Setup(pData);
}

void BaseBuilderUI::OptimizeScreenView(bool pEnable) {
  engine::Camera* camera = cameraSharedData ? cameraSharedData->MainCamera() : nullptr;
  if (camera != nullptr) camera->gameObject()->SetActive(pEnable);
  if (CoverContextUI* cover = coverContext.Get()) cover->Enable(!pEnable);
}

}  // namespace vyk::quillon
