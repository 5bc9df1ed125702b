/*
 * Reads the biography configuration from JSON and answers questions about its categories and
 * events by index or by event name. The index accessors all go through GetCategory and GetEvent,
 * which hold the range checks. The typed setting conversions of the header go through RequireEvent
 * and then ConvertInto, and failures there surface as GameDataLoadError.
 */
#include "data/core/BiographyConfig.h"

#include <fmt/format.h>

#include "core/JsonHelpers.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, EventSetting& pValue) {
  pContext.ReadMember(pIn, "Name", pValue.Name);
  pContext.ReadMember(pIn, "EventClass", pValue.EventClass);
  pContext.ReadMember(pIn, "Condition", pValue.Condition);
  pContext.ReadMember(pIn, "Action", pValue.Action);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BiographyCategory& pValue) {
  pContext.ReadMember(pIn, "Category", pValue.Category);
  pContext.ReadMember(pIn, "Description", pValue.Description);
  pContext.ReadMember(pIn, "TextId", pValue.TextId);
  pContext.ReadMember(pIn, "Events", pValue.Events);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, AddBiographySetting& pValue) {
  pContext.ReadMember(pIn, "Description", pValue.Description);
  pContext.ReadMember(pIn, "TextId", pValue.TextId);
  pContext.ReadMember(pIn, "Parameters", pValue.Parameters);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BiographyConfig& pValue) {
  pContext.ReadMember(pIn, "Categories", pValue.Categories);
}

BiographyConfig BiographyConfig::FromJson(std::string_view pJsonText) {
  try {
    return library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<BiographyConfig>(pJsonText);
  } catch (const std::exception& failure) {
    throw GameDataLoadError(std::string("BiographyConfig: ") + failure.what());
  }
}

// The part of Convert that does not depend on the settings type: the callback knows the type and
// reads the value, while this function supplies the context and turns failures into
// GameDataLoadError.
void BiographyConfig::ConvertInto(const nlohmann::ordered_json& pSettings,
                                  const std::function<void(const library::JsonContext&)>& pRead) {
  try {
    // An event's Condition and Action start as empty objects, so settings left at that default
    // pass this check; an array, a string or a null does not.
    if (!pSettings.is_object()) throw library::JsonSettingsError("the settings are not an object");
    library::JsonContext context(library::JsonHelpers::DefaultSerializationHelper().Settings());
    pRead(context);
  } catch (const std::exception& failure) {
    throw GameDataLoadError(std::string("BiographyConfig: ") + failure.what());
  }
}

// With three categories, indexes 0 to 2 give a pointer, while -1 and 3 give null. The pointer
// leads into Categories, so it must not be kept across a change to that vector.
const BiographyCategory* BiographyConfig::GetCategory(int32_t pCategoryIndex) const {
  return pCategoryIndex >= 0 && static_cast<size_t>(pCategoryIndex) < Categories.size()
             ? &Categories[static_cast<size_t>(pCategoryIndex)]
             : nullptr;
}

// An index outside the list gives 0, the same answer as a category without events.
int32_t BiographyConfig::GetEventCount(int32_t pCategoryIndex) const {
  const auto* category = GetCategory(pCategoryIndex);
  return category ? static_cast<int32_t>(category->Events.size()) : 0;
}

const EventSetting* BiographyConfig::GetEvent(int32_t pCategoryIndex, int32_t pEventIndex) const {
  const auto* category = GetCategory(pCategoryIndex);
  // The category is tested first because the size check reads its Events.
  if (!category || pEventIndex < 0 || static_cast<size_t>(pEventIndex) >= category->Events.size()) return nullptr;
  return &category->Events[static_cast<size_t>(pEventIndex)];
}

// The throwing counterpart of GetEvent, for the setting conversions: they need a real event to
// read from and have no empty answer to fall back on.
const EventSetting& BiographyConfig::RequireEvent(int32_t pCategoryIndex, int32_t pEventIndex) const {
  const auto* event = GetEvent(pCategoryIndex, pEventIndex);
  if (!event) {
    throw GameDataLoadError(fmt::format("BiographyConfig: no event {} in category {}", pEventIndex, pCategoryIndex));
  }
  return *event;
}

std::string BiographyConfig::GetEventName(int32_t pCategoryIndex, int32_t pEventIndex) const {
  const auto* event = GetEvent(pCategoryIndex, pEventIndex);
  return event ? event->Name : std::string();
}

std::string BiographyConfig::GetEventClassName(int32_t pCategoryIndex, int32_t pEventIndex) const {
  const auto* event = GetEvent(pCategoryIndex, pEventIndex);
  return event ? event->EventClass : std::string();
}

std::optional<std::string> BiographyConfig::GetCategoryName(std::string_view pEventName) const {
  std::optional<std::string> found;
  for (const auto& category : Categories) {
    for (const auto& event : category.Events) {
      if (event.Name == pEventName) {
        found = category.Category;
        // This leaves only the inner loop. The search goes on with the next category, so a later
        // match overwrites this one: a name listed in the first and third categories gives the
        // third.
        break;
      }
    }
  }
  return found;
}

// An empty optional differs from a filled one, which is why an unlisted event counts as deletable.
// Since the last listing category decides, an event under "Memorial" and again under a later
// category of another name is deletable too. The comparison is exact, including case.
bool BiographyConfig::Deletable(std::string_view pEventName) const {
  return GetCategoryName(pEventName) != std::optional<std::string>(std::string(CATEGORY_MEMORIAL));
}

}  // namespace vyk::quillon
