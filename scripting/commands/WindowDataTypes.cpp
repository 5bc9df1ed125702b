/*
 * Turns a class name and a JSON text into the window data object of that class. A single table
 * maps qualified names to factories; it is filled with the built-in classes the first time it is
 * asked for, and Register adds to the same table afterwards. Create looks the name up, parses the
 * text, lets a "$type" member choose a different class and calls that class's factory. A built-in
 * factory reads its own constructor values and then passes the object through WithBase for the
 * shared members.
 */
#include "scripting/commands/WindowDataTypes.h"

#include "core/BoundedJson.h"
#include "core/JsonObjectExtensions.h"
#include "core/OrderedMap.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"

namespace vyk::quillon {

namespace {

using Json = WindowDataTypes::Json;

// A missing member and an explicit null both give the default, but a member of the wrong kind does
// not: get throws, and the exception leaves Create. For a default of 1, {"startRank":null} gives 1
// and {"startRank":"x"} throws.
template <class T>
T MemberOr(const Json& pMembers, const char* pName, T pDefault) {
  auto found = pMembers.find(pName);
  if (found == pMembers.end() || found->is_null()) return pDefault;
  return found->template get<T>();
}

// The members every window data has.
std::shared_ptr<WindowUIData> WithBase(std::shared_ptr<WindowUIData> pData, const Json& pMembers) {
  // The object's present values serve as defaults, so what the constructor chose stays when the
  // text says nothing. This runs after construction, so a "sceneName" or "layer" in the text
  // overrides the value the class set.
  pData->sceneName = MemberOr<std::string>(pMembers, "sceneName", pData->sceneName);
  pData->layer = MemberOr<std::string>(pMembers, "layer", pData->layer);
  pData->isBlocksGestures = MemberOr<bool>(pMembers, "isBlocksGestures", pData->isBlocksGestures);
  return pData;
}

// Differs from MemberOr in that a member of the wrong kind is treated as missing: a number or a
// list gives an empty dictionary, not an error.
library::ValueDictionaryPtr DictionaryOf(const Json& pMembers, const char* pName) {
  auto found = pMembers.find(pName);
  if (found == pMembers.end() || !found->is_object()) return std::make_shared<library::ValueDictionary>();
  return library::JsonObjectExtensions::ToDictionary(*found);
}

struct Table {
  library::OrderedMap<std::string, WindowDataTypes::Factory> factories;
};

// Keeps the first factory for a name. Known fills the table before Register can reach it, so a
// later registration cannot replace a built-in class.
void Add(Table& pTable, const std::string& pName, WindowDataTypes::Factory pFactory) {
  if (!pTable.factories.contains(pName)) pTable.factories.insert_or_assign(pName, std::move(pFactory));
}

Table& Known() {
  // Built on first use and not at program start, so a Register call made during another file's
  // static initialisation still finds the built-in classes in place.
  static Table table = [] {
    Table made;
    const std::string ns = "VYK.Quillon.";
    Add(made, ns + "NamedWindowUIData", [](const Json& m) {
      return WithBase(std::make_shared<NamedWindowUIData>(std::string(), std::string()), m);
    });
    Add(made, ns + "GeneralStoreUIData", [](const Json& m) {
      return WithBase(std::make_shared<GeneralStoreUIData>(MemberOr<std::string>(m, "storeName", "")), m);
    });
    Add(made, ns + "TransitionUIData", [](const Json& m) -> std::shared_ptr<WindowUIData> {
      const auto context = static_cast<TransitionContext>(MemberOr<int32_t>(m, "transition", 0));
      const bool close = MemberOr<bool>(m, "closeUISToHud", false);
      auto point = m.find("mapPoint");
      // The constructor with a cell is used only when mapPoint is an object, and a missing
      // coordinate reads as 0. {"mapPoint":{"x":3}} gives the cell (3, 0), while a null or absent
      // mapPoint gives data made without a cell.
      if (point != m.end() && point->is_object()) {
        const library::Point2D cell(MemberOr<int32_t>(*point, "x", 0), MemberOr<int32_t>(*point, "y", 0));
        return WithBase(std::make_shared<TransitionUIData>(context, close, cell), m);
      }
      return WithBase(std::make_shared<TransitionUIData>(context, close), m);
    });
    Add(made, ns + "VariableContentUIData", [](const Json& m) {
      // A camera template named by the script renders the content and takes its own context.
      auto cameraContext = m.contains("cameraOverrideContext") ? DictionaryOf(m, "cameraOverrideContext") : nullptr;
      // The camera context has three cases: an absent member gives a null pointer, an object gives
      // its dictionary, and anything else gives an empty dictionary. An absent content context, in
      // contrast, gives an empty dictionary.
      return WithBase(std::make_shared<VariableContentUIData>(MemberOr<std::string>(m, "layer", ""),
                                                              MemberOr<bool>(m, "isBlocksGestures", false),
                                                              MemberOr<std::string>(m, "cameraOverrideReference", ""),
                                                              std::move(cameraContext),
                                                              MemberOr<std::string>(m, "contentReference", ""),
                                                              DictionaryOf(m, "contentContext")),
                      m);
    });
    Add(made, ns + "ItemsCarouselUIData", [](const Json& m) {
      auto data = std::make_shared<ItemsCarouselUIData>(MemberOr<std::string>(m, "titleText", ""), nullptr,
                                                        MemberOr<int64_t>(m, "focusTarget", 0));
      data->ProviderName = MemberOr<std::string>(m, "providerName", "");
      return WithBase(data, m);
    });
    Add(made, ns + "SpeedUpsCarouselUIData", [](const Json& m) {
      return WithBase(std::make_shared<SpeedUpsCarouselUIData>(
                          MemberOr<std::string>(m, "titleText", ""),
                          static_cast<SpeedUpsCarouselUIData::SpeedUpTargetTypes>(MemberOr<int32_t>(m, "speedUpType", 0)),
                          MemberOr<int64_t>(m, "focusTarget", 0)),
                      m);
    });
    Add(made, ns + "BaseBuilderUIData", [](const Json& m) {
      auto id = m.find("buildingID");
      // Not read through MemberOr, because no id and an id of 0 go to different constructors. An
      // id that is not an integer, such as 1.5 or "7", counts as no id.
      if (id != m.end() && id->is_number_integer()) return WithBase(std::make_shared<BaseBuilderUIData>(id->get<int64_t>()), m);
      return WithBase(std::make_shared<BaseBuilderUIData>(), m);
    });
    Add(made, ns + "InfoUIData", [](const Json& m) {
      return WithBase(std::make_shared<InfoUIData>(MemberOr<int64_t>(m, "iD", 0), MemberOr<int32_t>(m, "buildingType", 0),
                                                   MemberOr<bool>(m, "isInfoState", true)),
                      m);
    });
    Add(made, ns + "MissionUIData", [](const Json& m) {
      return WithBase(std::make_shared<MissionUIData>(MemberOr<int64_t>(m, "buildingID", 0)), m);
    });
    Add(made, ns + "GenericListPopupUIData", [](const Json& m) {
      // These keys begin with a capital, and the lookup goes by exact spelling: "titleText" would
      // be passed over.
      return WithBase(std::make_shared<GenericListPopupUIData>(MemberOr<std::string>(m, "TitleText", ""),
                                                               MemberOr<std::string>(m, "DescriptionText", ""),
                                                               MemberOr<bool>(m, "ShowDefaultCloseButton", true)),
                      m);
    });
    Add(made, ns + "InventoryUIData", [](const Json& m) {
      return WithBase(std::make_shared<InventoryUIData>(MemberOr<std::vector<std::string>>(m, "providers", {})), m);
    });
    Add(made, ns + "ChatUIData", [](const Json& m) {
      return WithBase(std::make_shared<ChatUIData>(MemberOr<int32_t>(m, "chatType", 0)), m);
    });
    Add(made, ns + "ThingsToDoUIData", [](const Json& m) {
      auto state = m.find("initialState");
      std::optional<std::string> initial;
      if (state != m.end() && state->is_string()) initial = state->get<std::string>();
      return WithBase(std::make_shared<ThingsToDoUIData>(initial), m);
    });
    Add(made, ns + "LeaderboardUIData", [](const Json& m) {
      return WithBase(std::make_shared<LeaderboardUIData>(MemberOr<std::string>(m, "leaderboardUniqueId", ""),
                                                          MemberOr<int32_t>(m, "startRank", 1),
                                                          MemberOr<std::string>(m, "calendarReference", "")),
                      m);
    });
    Add(made, ns + "CalendarEventDetailsUIData", [](const Json& m) {
      return WithBase(std::make_shared<CalendarEventDetailsUIData>(MemberOr<std::string>(m, "calendarReference", "")), m);
    });
    Add(made, ns + "CodexUIData", [](const Json& m) {
      auto path = m.find("defaultPath");
      if (path != m.end() && path->is_array()) {
        return WithBase(std::make_shared<CodexUIData>(path->get<std::vector<std::string>>()), m);
      }
      return WithBase(std::make_shared<CodexUIData>(), m);
    });
    Add(made, ns + "PlayerProfileUIData", [](const Json& m) {
      return WithBase(std::make_shared<PlayerProfileUIData>(MemberOr<int64_t>(m, "playerID", 0)), m);
    });
    Add(made, ns + "AllianceProfileUIData", [](const Json& m) {
      return WithBase(std::make_shared<AllianceProfileUIData>(MemberOr<int64_t>(m, "allianceID", 0)), m);
    });
    Add(made, ns + "JoinCreateAllianceUIData",
        [](const Json& m) { return WithBase(std::make_shared<JoinCreateAllianceUIData>(), m); });
    return made;
  }();
  return table;
}

// "VYK.Quillon.X, Assembly-CSharp" names the class "VYK.Quillon.X".
std::string WithoutAssembly(std::string pName) {
  const size_t comma = pName.find(',');
  return comma == std::string::npos ? pName : pName.substr(0, comma);
}

}  // namespace

// Until a class is registered, Create gives null for its name. The factory is stored as it is,
// without WithBase around it, so it must itself read any shared member it wants to honour.
void WindowDataTypes::Register(const std::string& pQualifiedName, Factory pFactory) {
  Add(Known(), pQualifiedName, std::move(pFactory));
}

bool WindowDataTypes::IsKnown(std::string_view pQualifiedName) {
  return Known().factories.contains(std::string(pQualifiedName));
}

// The name is tested before the text is parsed, so an unknown class gives null even when the text
// is malformed. For a known class the text "null" also gives null, whereas a list or a number
// throws the type error.
std::shared_ptr<WindowUIData> WindowDataTypes::Create(const std::string& pQualifiedName, const std::string& pJsonText) {
  if (!IsKnown(pQualifiedName)) return nullptr;
  const Json members = library::BoundedJson::Parse<Json>(pJsonText);
  if (members.is_null()) return nullptr;
  if (!members.is_object()) throw nlohmann::json::type_error::create(302, "window data must be a JSON object", &members);
  std::string name = pQualifiedName;
  if (auto type = members.find("$type"); type != members.end() && type->is_string()) {
    // The type in the text wins over the name asked for: opening ChatUIData with "$type" set to
    // "VYK.Quillon.MissionUIData, Assembly-CSharp" makes a MissionUIData. If that type is unknown
    // the result is null, with no return to the requested class.
    name = WithoutAssembly(type->get<std::string>());
    if (!IsKnown(name)) return nullptr;
  }
  // The result of find is used without a test because both ways to this line have passed IsKnown
  // with the same name.
  return Known().factories.find(name)->second(members);
}

std::vector<std::string> WindowDataTypes::KnownNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Known().factories) names.push_back(name);
  return names;
}

}  // namespace vyk::quillon
