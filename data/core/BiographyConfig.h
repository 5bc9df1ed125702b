#pragma once
// BiographyConfig: the player's biography page: categories, each listing the events that add
// entries to a biography, with a condition and an action setting per event (JSON objects that
// convert to the settings types, such as AddBiographySetting). A plain record read from JSON by
// the default JSON reader (members matched regardless of case).
//
// Guarantees: FromJson and the setting conversions return the whole record or throw
// GameDataLoadError naming the fault. GetCategoryName answers the last category, in list
// order, that lists an event of that name, none when no category does; an event that no
// category lists is deletable. Index accessors answer null, "" or 0 outside the lists.
//
// Read-only after reading; any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonSettings.h"

namespace vyk::quillon {

struct EventSetting {
  std::string Name;
  std::string EventClass;  // the class that handles the event
  nlohmann::ordered_json Condition = nlohmann::ordered_json::object();
  nlohmann::ordered_json Action = nlohmann::ordered_json::object();
};

struct BiographyCategory {
  std::string Category;
  std::string Description;
  int32_t TextId = 0;
  std::vector<EventSetting> Events;
};

// The settings of the action that adds a biography entry.
struct AddBiographySetting {
  std::string Description;
  int32_t TextId = 0;
  std::vector<std::string> Parameters;
};

class BiographyConfig {
 public:
  static constexpr std::string_view CATEGORY_MEMORIAL = "Memorial";

  static BiographyConfig FromJson(std::string_view pJsonText);

  int32_t GetCategoryCount() const { return static_cast<int32_t>(Categories.size()); }
  const BiographyCategory* GetCategory(int32_t pCategoryIndex) const;
  int32_t GetEventCount(int32_t pCategoryIndex) const;
  const EventSetting* GetEvent(int32_t pCategoryIndex, int32_t pEventIndex) const;
  std::string GetEventName(int32_t pCategoryIndex, int32_t pEventIndex) const;
  std::string GetEventClassName(int32_t pCategoryIndex, int32_t pEventIndex) const;

  // The event's condition, respectively action, settings as T (throws GameDataLoadError for an
  // event outside the lists or settings that do not convert).
  template <class T>
  T GetConditionSetting(int32_t pCategoryIndex, int32_t pEventIndex) const {
    return Convert<T>(RequireEvent(pCategoryIndex, pEventIndex).Condition);
  }
  template <class T>
  T GetActionSetting(int32_t pCategoryIndex, int32_t pEventIndex) const {
    return Convert<T>(RequireEvent(pCategoryIndex, pEventIndex).Action);
  }

  std::optional<std::string> GetCategoryName(std::string_view pEventName) const;
  bool Deletable(std::string_view pEventName) const;

  std::vector<BiographyCategory> Categories;

 private:
  const EventSetting& RequireEvent(int32_t pCategoryIndex, int32_t pEventIndex) const;
  template <class T>
  static T Convert(const nlohmann::ordered_json& pSettings) {
    T value{};
    ConvertInto(pSettings, [&](const library::JsonContext& pContext) { pContext.Read(pSettings, value); });
    return value;
  }
  static void ConvertInto(const nlohmann::ordered_json& pSettings,
                          const std::function<void(const library::JsonContext&)>& pRead);
};

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, EventSetting& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BiographyCategory& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, AddBiographySetting& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BiographyConfig& pValue);

}  // namespace vyk::quillon
