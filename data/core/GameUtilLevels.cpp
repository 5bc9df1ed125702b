// GameUtil: the building level comparison and the helpers the windows call.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/CollectionErrors.h"
#include "core/SaturatingCast.h"
#include "records/BuildingDataStorage.h"
#include "records/ManufacturingDataStorage.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "data/text/GameText.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

constexpr std::string_view LOC_NAME_KEY = "LocNameReference";
// Package entry that decides how a boost's additive amount is written: the value NumberAsTime
// selects a time text, and any other value or none gives a plain amount.
constexpr std::string_view SHORT_FORMAT_KEY = "ShortFormat";
constexpr std::string_view NUMBER_AS_TIME = "NumberAsTime";

// The arguments are taken by value and moved into the row, so callers can pass temporaries without
// an extra copy. The three keys are fixed here, which keeps the rows of all the helpers below
// alike.
library::ValueDictionaryPtr Row(std::string pName, library::Value pValue, library::Value pNextValue) {
  auto row = std::make_shared<library::ValueDictionary>();
  (*row)["DifferenceName"] = library::Value(std::move(pName));
  (*row)["Value"] = std::move(pValue);
  (*row)["NextValue"] = std::move(pNextValue);
  return row;
}

std::string Text(std::string_view pId) { return GameText::Get(pId, true); }

// A boostable amount raised by the player's boosts (its own value without a data centre).
int64_t Boosted(const std::shared_ptr<data::BoostableLong>& pAmount, library::IDataCenter* pDataCenter) {
  if (!pAmount) return 0;
  if (pDataCenter == nullptr) return pAmount->Value;
  return BoostableUtil::GetValue(*pAmount, *pDataCenter);
}
// A missing amount counts as 0, so a missing amount and an explicit 0 compare as equal and produce
// no row.
int64_t BaseValue(const std::shared_ptr<data::BoostableLong>& pAmount) { return pAmount ? pAmount->Value : 0; }

// Walks the goods of the next level and looks each one up in the current level. A good found on
// one side only gives no row, so the table shows changed rates, not newly added or dropped goods.
void AddProductionRows(const data::BuildingLevelData& pLevel, const data::BuildingLevelData& pNext,
                       const DisplayPackageGameData& pPackages, library::IDataCenter* pDataCenter,
                       std::vector<library::ValueDictionaryPtr>& pRows) {
  const auto* produced = pNext.GetProductionPerHour();
  if (produced == nullptr) return;
  const auto* current = pLevel.GetProductionPerHour();
  for (const data::BoostableObtainable& good : *produced) {
    if (current == nullptr) continue;
    // The subtype alone names the good here; the type is not compared.
    auto match = std::find_if(current->begin(), current->end(),
                              [&](const data::BoostableObtainable& pOld) { return pOld.SubType == good.SubType; });
    // Base amounts decide whether there is a row, while boosted amounts are what it shows. Base
    // 100 against 100 is skipped even with boosts active; 100 against 120 gives a row whose two
    // texts are the boosted values of 100 and 120.
    if (match == current->end() || BaseValue(match->Amount) == BaseValue(good.Amount)) continue;
    const std::string name =
        Text(pPackages.GetFromObtainable(good.Type, good.SubType).Get(LOC_NAME_KEY)) + " " + Text("PRODUCED");
    pRows.push_back(Row(name, library::Value(GameText::GetAmountStringOf(Boosted(match->Amount, pDataCenter)) + "/h"),
                        library::Value(GameText::GetAmountStringOf(Boosted(good.Amount, pDataCenter)) + "/h")));
  }
}

// Pairs boosts by id and adds at most one row per boost of the next level. Both levels must have a
// boost list, and a boost the current level lacks is left out.
void AddBoostRows(const data::BuildingLevelData& pLevel, const data::BuildingLevelData& pNext,
                  const DisplayPackageGameData& pPackages, std::vector<library::ValueDictionaryPtr>& pRows) {
  const auto* next = pNext.GetBoosts();
  const auto* current = pLevel.GetBoosts();
  if (next == nullptr || current == nullptr) return;
  for (const data::Boost& boost : *next) {
    const data::DisplayPackageData& package = pPackages.GetFromBoostId(boost.id);
    const std::string name = Text(package.Get(LOC_NAME_KEY));
    auto match = std::find_if(current->begin(), current->end(), [&](const data::Boost& pOld) { return pOld.id == boost.id; });
    if (match == current->end()) continue;
    // The additive part is tested first and percent only when the additive parts are equal.
    // Additive 10 to 20 with percent 5 to 8 therefore gives one row, for 10 and 20; additive 0 on
    // both sides with percent 5 to 8 gives the percent row.
    if (match->additive != boost.additive) {
      const bool asTime = package.Get(SHORT_FORMAT_KEY) == NUMBER_AS_TIME;
      auto amount = [asTime](int64_t pValue) {
        return asTime ? GameText::GetTimeAmountStringFrom(pValue) : GameText::GetAmountStringOf(pValue);
      };
      pRows.push_back(Row(name, library::Value(amount(match->additive)), library::Value(amount(boost.additive))));
    } else if (match->percent != boost.percent) {
      pRows.push_back(Row(name, library::Value(GameText::GetAmountStringOf(static_cast<double>(match->percent)) + "%"),
                          library::Value(GameText::GetAmountStringOf(static_cast<double>(boost.percent)) + "%")));
    }
  }
}

// Compares the trees by position, not by name. With A, B now and A, C, D next, position 0 is
// skipped, position 1 gives B to C, and position 2 gives the "none" text to D. Trees past the end
// of a shorter next list add no row, and the same trees in another order count as changes.
void AddGiftTreeRows(const data::BuildingLevelData& pLevel, const data::BuildingLevelData& pNext,
                     const DisplayPackageGameData& pPackages, std::vector<library::ValueDictionaryPtr>& pRows) {
  const std::vector<std::string> current = pLevel.GetGiftTrees();
  const std::vector<std::string> next = pNext.GetGiftTrees();
  for (size_t i = 0; i < next.size(); ++i) {
    if (i < current.size()) {
      if (current[i] == next[i]) continue;
      pRows.push_back(Row(Text("GIFTS_TEXT"),
                          library::Value(DisplayPackageDataExtensions::GetColorizedName(pPackages.GetFromName(current[i]))),
                          library::Value(DisplayPackageDataExtensions::GetColorizedName(pPackages.GetFromName(next[i])))));
    } else {
      pRows.push_back(Row(Text("GIFTS_TEXT"), library::Value(Text("NONE_TEXT")),
                          library::Value(Text(pPackages.GetFromName(next[i]).Get(LOC_NAME_KEY)))));
    }
  }
}

// "<limit> in <time of the whole bulk order>", from the base values.
std::string BulkOrderText(const data::ManufacturingMerchandise& pMerchandise) {
  const int64_t limit = BaseValue(pMerchandise.BulkOrderLimit);
  // A missing cost counts as 0 seconds. A limit of 50 at 1.5 seconds per order gives 75 seconds
  // for the whole bulk.
  const double perOrder = pMerchandise.CostInSecondsPerOrder ? pMerchandise.CostInSecondsPerOrder->Value : 0.0;
  // The product is formed as a double and then narrowed with the saturating cast, because it can
  // leave the int32 range: 3,000,000 orders of 1,000 seconds make 3,000,000,000, above the maximum
  // of 2,147,483,647.
  const int32_t seconds = library::SaturatingCast<int32_t>(perOrder * static_cast<double>(limit));
  return GameText::GetAmountStringOf(limit) + " in " + GameText::GetTimeStringFrom(seconds);
}

// Follows the shop names of both levels to their shops and compares the merchandise by subtype.
// Both shops must be found; a building that gains its first shop at the next level gets no rows
// from here.
void AddManufacturingRows(const data::BuildingLevelData& pLevel, const data::BuildingLevelData& pNext,
                          const IGameData& pGameData, const DisplayPackageGameData& pPackages,
                          std::vector<library::ValueDictionaryPtr>& pRows) {
  const std::string nextShopName = pNext.ManufacturingReference.value_or("");
  // Held until the function returns, because the shop and merchandise pointers used below are raw
  // pointers obtained through it.
  const auto shops = pGameData.Manufacturing();
  if (nextShopName.empty() || !shops) return;
  const data::ManufacturingData* nextShop = shops->GetShop(nextShopName);
  if (nextShop == nullptr) return;
  const std::string currentShopName = pLevel.ManufacturingReference.value_or("");
  const data::ManufacturingData* currentShop = currentShopName.empty() ? nullptr : shops->GetShop(currentShopName);
  if (currentShop == nullptr) return;
  const auto currentGoods = currentShop->GetMerchandise();
  for (const data::ManufacturingMerchandise* merchandise : nextShop->GetMerchandise()) {
    // Merchandise without an obtainable has no subtype to match and no name to show, so it is
    // passed over here and in the search below.
    if (merchandise == nullptr || !merchandise->Obtainable) continue;
    const int32_t subType = merchandise->Obtainable->SubType;
    auto match = std::find_if(currentGoods.begin(), currentGoods.end(), [&](const data::ManufacturingMerchandise* pOld) {
      return pOld != nullptr && pOld->Obtainable && pOld->Obtainable->SubType == subType;
    });
    if (match == currentGoods.end()) continue;
    // The bulk limit alone decides whether a row appears. If the limit stays at 50 and only the
    // seconds per order change, there is no row, although the time is part of the text.
    if (BaseValue((*match)->BulkOrderLimit) == BaseValue(merchandise->BulkOrderLimit)) continue;
    const std::string name =
        Text("MANUFACTURE") + " " +
        DisplayPackageDataExtensions::GetColorizedName(
            pPackages.GetFromObtainable(merchandise->Obtainable->Type, merchandise->Obtainable->SubType));
    pRows.push_back(Row(name, library::Value(BulkOrderText(**match)), library::Value(BulkOrderText(*merchandise))));
  }
}

}  // namespace

// Builds the table in a fixed order: level, strength, production, boosts, gift trees,
// manufacturing. The first two rows are always present; the helpers append to the same vector and
// may add nothing. Either service pointer may be null, in which case a lookup stands in for it.
std::vector<library::ValueDictionaryPtr> GameUtil::GetStatDifferentialValues(const data::BuildingLevelData& levelData,
                                                                            const data::BuildingLevelData& nextLevelData,
                                                                            const IGameData* pGameData,
                                                                            library::IDataCenter* pDataCenter) {
  // Owns the resolved service for the length of the call, since pGameData is a plain pointer and
  // would otherwise have nothing keeping its object alive. A caller's own pointer is only
  // borrowed.
  std::shared_ptr<IGameData> heldData;
  if (pGameData == nullptr) {
    heldData = library::GameContainer::Resolve<IGameData>();
    pGameData = heldData.get();
  }
  // Declared outside the lookup call so that whatever it is given to hold lives until the rows are
  // finished.
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);

  std::vector<library::ValueDictionaryPtr> rows;
  rows.push_back(Row(Text("LEVEL_FULL_TEXT"), library::Value(levelData.LevelID), library::Value(nextLevelData.LevelID)));
  rows.push_back(Row(Text("PLAYER_STRENGTH_TEXT"), library::Value(GameText::GetAmountStringOf(levelData.Power)),
                     library::Value(GameText::GetAmountStringOf(nextLevelData.Power))));
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  // The remaining rows need the packages for their names, so without them the table ends after
  // level and strength. Passing this test also proves pGameData is not null, which the dereference
  // for the manufacturing rows relies on.
  if (!packages) return rows;
  AddProductionRows(levelData, nextLevelData, *packages, pDataCenter, rows);
  AddBoostRows(levelData, nextLevelData, *packages, rows);
  AddGiftTreeRows(levelData, nextLevelData, *packages, rows);
  AddManufacturingRows(levelData, nextLevelData, *pGameData, *packages, rows);
  return rows;
}

// Writes the three entries without first asking whether they exist, unlike the dictionary
// overload, which refuses to replace them.
void GameUtil::SetLevelupTableContext(int32_t level, const library::Value& data, library::IUIModelContext& context) {
  context.SetValue("DataType", library::Value(SimpleClassName(data)));
  context.SetValue("Level", library::Value(level));
  context.SetValue("Context", data);
}

void GameUtil::SetLevelupTableContext(int32_t level, const library::Value& data, library::ValueDictionary& context) {
  // All three keys are checked before any is written, so a throw leaves the dictionary as it was
  // rather than half filled.
  for (const char* key : {"DataType", "Level", "Context"}) {
    if (context.contains(std::string(key))) {
      throw library::ArgumentError(fmt::format("The level-up table context already holds the key \"{}\".", key));
    }
  }
  context["DataType"] = library::Value(SimpleClassName(data));
  context["Level"] = library::Value(level);
  context["Context"] = data;
}

// Finds a value by a slash-separated path through nested dictionaries, where a key may itself
// contain slashes. At each level the shortest key that exists wins, and the search does not go
// back to try a longer one: if "A" exists, an entry named "A/B" beside it is not considered for
// the path "A/B".
bool GameUtil::GetValueFromContextDictionary(std::string_view key, const library::ValueDictionary& context,
                                             library::Value& value) {
  // Cleared before anything else, so the caller gets a null value, not an old one, whenever the
  // result is false.
  value = library::Value();
  if (key.empty()) return false;
  if (key.find('/') == std::string_view::npos) {
    auto found = context.find(std::string(key));
    if (found == context.end()) return false;
    value = found->second;
    return true;
  }
  // Empty parts are kept: "a//b" splits into "a", "" and "b", and "a/" into "a" and "". Because
  // key is not empty, there is at least one part.
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t slash = key.find('/', start);
    parts.push_back(key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  size_t index = 0;
  std::string current(parts[0]);
  const library::ValueDictionary* map = &context;
  while (map != nullptr && index < parts.size()) {
    auto found = map->find(current);
    // Joins further parts to the key until it exists. For "A/B/C" with an entry "A/B" holding a
    // dictionary with "C": "A" is missing, "A/B" is found at index 1, then the search goes on with
    // "C" at index 2 and returns its value.
    while (found == map->end() && index + 1 < parts.size()) {
      ++index;
      current.append("/").append(parts[index]);
      found = map->find(current);
    }
    if (found == map->end()) return false;
    // The value is the answer only when every part has been used up; otherwise it has to be a
    // dictionary to search next.
    if (index + 1 == parts.size()) {
      value = found->second;
      return true;
    }
    const library::ValueDictionaryPtr& nested = found->second.AsDictionary();
    // A null dictionary in the middle of the path ends the loop, and the result is false.
    map = nested.get();
    ++index;
    current.assign(parts[index]);
  }
  return false;
}

namespace {
// Gives null both for a missing scroll rect and for a transform that is not a RectTransform.
// Callers test this result first, so their later reads through pScrollRect never meet a null
// pointer.
engine::RectTransform* ViewRect(engine::ScrollRect* pScrollRect) {
  return pScrollRect == nullptr ? nullptr : dynamic_cast<engine::RectTransform*>(pScrollRect->gameObject()->transform());
}
}  // namespace

// Scrolls so that a chosen point of the item lies at a chosen fraction of the view height.
// pItemTarget picks the point between the item's bottom (0) and top (1); pNormalizedPosition is
// measured from the top of the view.
void GameUtil::SetVerticalPositionOfScrollItemInView(float pNormalizedPosition, engine::ScrollRect* pScrollRect,
                                                     engine::RectTransform* pItemRoot, engine::RectTransform* pItem,
                                                     float pItemTarget) {
  engine::RectTransform* view = ViewRect(pScrollRect);
  if (view == nullptr || pItemRoot == nullptr || pItem == nullptr || !pScrollRect->vertical) return;
  const float contentHeight = pItemRoot->rect().height;
  const float viewHeight = view->rect().height;
  // Content that fits has nothing to scroll, and equal heights would make range 0, the divisor
  // below.
  if (contentHeight <= viewHeight) return;
  const float range = contentHeight - viewHeight;
  // The absolute value turns a y that runs negative down the content into a distance from its top.
  // With content 1000, view 400, y -500, item height 100 and pivot, target and position all 0.5, p
  // is 500 - 200 = 300.
  const float p = std::fabs(pItem->localPosition().y + pItem->rect().height * (pItemTarget - pItem->pivot().y)) -
                  viewHeight * pNormalizedPosition;
  // Position 1 is the top and 0 the bottom, hence the subtraction: p 300 in a range of 600 gives
  // 0.5. Clamping keeps items near either end from scrolling past the content.
  pScrollRect->SetVerticalNormalizedPosition(1.0f - std::clamp(p, 0.0f, range) / range);
}

void GameUtil::SetHorizonalPositionOfScrollItemInView(float pNormalizedPosition, engine::ScrollRect* pScrollRect,
                                                      engine::RectTransform* pItemRoot, engine::RectTransform* pItem,
                                                      float pItemTarget) {
  engine::RectTransform* view = ViewRect(pScrollRect);
  if (view == nullptr || pItemRoot == nullptr || pItem == nullptr || !pScrollRect->horizontal) return;
  const float contentWidth = pItemRoot->rect().width;
  const float viewWidth = view->rect().width;
  if (contentWidth <= viewWidth) return;
  const float range = contentWidth - viewWidth;
  // The item's place along the content from its left end; 0 is the left end of the scroll range.
  const float p = pItem->localPosition().x + pItem->rect().width * (pItemTarget - pItem->pivot().x) -
                  viewWidth * pNormalizedPosition;
  // Not inverted as in the vertical case, since 0 is already the left end. With content 1000, view
  // 400, an item centred at 100 and position 0.5, p is 100 - 200 = -100, which clamps to 0.
  pScrollRect->SetHorizontalNormalizedPosition(std::clamp(p, 0.0f, range) / range);
}

// Sets the layer on the object itself whatever its state, then descends into the active children.
// An inactive child is skipped with its whole subtree and keeps its old layer, and under an
// inactive root no child is active in the hierarchy, so only the root changes.
void GameUtil::ChangeLayer(engine::GameObject* pObject, int pLayer) {
  if (pObject == nullptr) return;
  pObject->SetLayer(pLayer);
  engine::Transform* transform = pObject->transform();
  for (int i = 0; i < transform->childCount(); ++i) {
    engine::GameObject* child = transform->GetChild(i)->gameObject();
    if (child != nullptr && child->activeInHierarchy()) ChangeLayer(child, pLayer);
  }
}

// Scales a screen position from the canvas's pixels to the units of its rect. With a rect of 1920
// by 1080 shown on 960 by 540 pixels, screen point (480, 270) becomes (960, 540). A missing object
// or canvas gives the zero vector, which callers cannot tell from a real position at the origin.
engine::Vector2 GameUtil::GetCanvasSpaceCoordOfTransform(const engine::Transform* pObj) {
  if (pObj == nullptr || pObj->gameObject() == nullptr) return {};
  const engine::Canvas* canvas = pObj->gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr || canvas->rectTransform() == nullptr) return {};
  const engine::Vector3 world = pObj->position();
  const engine::Vector3 screen =
      canvas->worldCamera() != nullptr ? canvas->worldCamera()->WorldToScreenPoint(world) : world;
  const engine::Vector2 size = canvas->rectTransform()->rect().size();
  const engine::Rect pixels = canvas->pixelRect();
  // Guards the divisions below against a canvas that has no pixel area.
  if (pixels.width <= 0 || pixels.height <= 0) return {};
  return {size.x * screen.x / pixels.width, size.y * screen.y / pixels.height};
}

}  // namespace vyk::quillon
