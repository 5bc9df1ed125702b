/*
 * Turns an authored JSON text into live components on one scene object. Build creates the object,
 * switches it off and adds the binder, then passes the resource's text to Read, which checks the
 * whole document and returns either a complete Authored or a reason. The pairs go straight to the
 * binder. The popups leave Read as bare names, and Build resolves them one by one, so a bad popup
 * costs only itself while a bad document costs every entry. The object gets its active state back
 * last.
 */
#include "client/world/SceneScriptableEvents.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/devtools/ScriptableEventPopup.h"
#include "core/BoundedJson.h"
#include "core/ScriptableEvent.h"
#include "core/ScriptableEventNotificationBinder.h"
#include "core/ScriptableVariableDatabase.h"
#include "log/Debug.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {

using library::ScriptableEventParamBase;
using Json = nlohmann::json;

// Holds names only. Read does not check that they exist; Build looks both up when it places the
// popup.
struct PopupEntry {
  std::string templateName;
  std::string variableName;
};

// The result of one successful Read. A default-constructed value has two empty lists, and Build
// uses that when the resource is absent or unreadable.
struct Authored {
  std::vector<library::ScriptableEventNotificationBinder::Pair> pairs;
  std::vector<PopupEntry> popups;
};

// Makes a new event on each call, so two declarations of the same type never share one. The match
// is exact: "Int" gives an event, "int" gives null, which Read reports as an unknown type.
std::shared_ptr<ScriptableEventParamBase> MakeEvent(const std::string& pType) {
  static const std::map<std::string, std::function<std::shared_ptr<ScriptableEventParamBase>()>, std::less<>> makers{
      {"Basic", [] { return std::make_shared<library::BasicScriptableEvent>(); }},
      {"Int", [] { return std::make_shared<library::IntScriptableEvent>(); }},
      {"Long", [] { return std::make_shared<library::LongScriptableEvent>(); }},
      {"Float", [] { return std::make_shared<library::FloatScriptableEvent>(); }},
      {"String", [] { return std::make_shared<library::StringScriptableEvent>(); }},
      {"Object", [] { return std::make_shared<library::ObjectScriptableEvent>(); }},
  };
  const auto found = makers.find(pType);
  return found != makers.end() ? found->second() : nullptr;
}

// The string member pName of pEntry; nullopt when it is absent or not a string.
std::optional<std::string> StringMember(const Json& pEntry, const char* pName) {
  const auto found = pEntry.find(pName);
  // An empty string counts as present and is returned; a caller that needs a non-empty text has to
  // test for it.
  if (found == pEntry.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The list pName of pDocument (empty when absent); false when it is there but no list.
bool ListMember(const Json& pDocument, const char* pName, const Json*& pList) {
  // Static, because pList may point at it after the call has returned.
  static const Json empty = Json::array();
  const auto found = pDocument.find(pName);
  // Otherwise pList points into pDocument, which must outlive it. A member written as null is
  // present but no array, so it is refused and not taken as absent.
  pList = found == pDocument.end() ? &empty : &*found;
  return pList->is_array();
}

// The authored scene events of pText; nullopt (with the reason in pWhy) when it cannot be read.
std::optional<Authored> Read(std::string_view pText, std::string& pWhy) {
  Json document;
  try {
    document = library::BoundedJson::Parse<Json>(pText, SceneScriptableEvents::MAX_DEPTH);
  } catch (const Json::exception& e) {
    pWhy = e.what();
    return std::nullopt;
  }
  // Text such as [] or 5 is valid JSON and parses, so the root's kind needs its own test before
  // members are looked up.
  if (!document.is_object()) {
    pWhy = "it is no object";
    return std::nullopt;
  }
  const Json* events = nullptr;
  const Json* pairs = nullptr;
  const Json* popups = nullptr;
  if (!ListMember(document, "events", events) || !ListMember(document, "notificationEvents", pairs) ||
      !ListMember(document, "popups", popups)) {
    pWhy = "\"events\", \"notificationEvents\" and \"popups\" are lists";
    return std::nullopt;
  }
  // Events are collected before the pairs are read, so the order of the lists in the document does
  // not matter. An event that no pair names is released when Read returns.
  std::map<std::string, std::shared_ptr<ScriptableEventParamBase>, std::less<>> byName;
  for (const Json& entry : *events) {
    // An entry that is not an object, such as a bare number, yields no name and no type and so
    // ends in the same error as an entry lacking them.
    const auto name = entry.is_object() ? StringMember(entry, "name") : std::nullopt;
    const auto type = entry.is_object() ? StringMember(entry, "type") : std::nullopt;
    if (!name || name->empty() || !type) {
      pWhy = "an event has no name or no type";
      return std::nullopt;
    }
    auto event = MakeEvent(*type);
    if (!event) {
      pWhy = fmt::format("the event \"{}\" has the unknown type \"{}\"", *name, *type);
      return std::nullopt;
    }
    // The note may be left out, but one that is present must be a string; a null note makes the
    // whole document unreadable.
    if (entry.contains("note")) {
      const auto note = StringMember(entry, "note");
      if (!note) {
        pWhy = fmt::format("the note of the event \"{}\" is no text", *name);
        return std::nullopt;
      }
      event->m_note = *note;
    }
    // emplace leaves the first event in place and returns false for a repeated name. Refusing it
    // keeps the name used by a pair unambiguous.
    if (!byName.emplace(*name, std::move(event)).second) {
      pWhy = fmt::format("the event \"{}\" is declared twice", *name);
      return std::nullopt;
    }
  }
  Authored authored;
  for (const Json& entry : *pairs) {
    const auto key = entry.is_object() ? StringMember(entry, "key") : std::nullopt;
    const auto event = entry.is_object() ? StringMember(entry, "event") : std::nullopt;
    if (!key || !event) {
      pWhy = "a notification event has no key or no event";
      return std::nullopt;
    }
    // An empty event name passes the test above but always fails here, since no event can be
    // declared with an empty name.
    const auto found = byName.find(*event);
    if (found == byName.end()) {
      pWhy = fmt::format("the notification event of \"{}\" names the undeclared event \"{}\"", *key, *event);
      return std::nullopt;
    }
    // Several pairs may name one event; they then refer to the same object, not to copies of it.
    authored.pairs.push_back({*key, found->second});
  }
  for (const Json& entry : *popups) {
    const auto templateName = entry.is_object() ? StringMember(entry, "template") : std::nullopt;
    const auto variable = entry.is_object() ? StringMember(entry, "variable") : std::nullopt;
    if (!templateName || !variable) {
      pWhy = "a popup has no template or no variable";
      return std::nullopt;
    }
    authored.popups.push_back({*templateName, *variable});
  }
  return authored;
}

// Skips null and destroyed entries: for the entries null, destroyed, live, it returns the third.
// Null covers both an unknown name and a name whose variables are all gone.
std::shared_ptr<library::ScriptableVariableBase> FirstLiveVariable(const std::string& pName) {
  const auto* entries = library::ScriptableVariableDatabase::FindEntries(pName);
  if (entries == nullptr) return nullptr;
  for (const auto& variable : *entries) {
    if (variable && !variable->IsDestroyed()) return variable;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* SceneScriptableEvents::Build(engine::Transform* pParent) {
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
  object->transform()->SetParent(pParent, false);
  // The components take their settings before they wake with the object.
  const bool wasActive = object->activeSelf();
  object->SetActive(false);
  auto* binder = object->AddComponent<library::ScriptableEventNotificationBinder>();
  Authored authored;
  // A missing resource is passed over without a log line; only one that is there and fails in Read
  // is an error.
  if (const auto asset = engine::Resources::Load(RESOURCE_NAME)) {
    std::string why;
    if (auto read = Read(asset->text(), why)) {
      authored = std::move(*read);
    } else {
      Debug::LogError(DEBUG_FILTER, fmt::format("The scene's scriptable events cannot be read: {}", why));
    }
  }
  binder->pairs = std::move(authored.pairs);
  for (const PopupEntry& entry : authored.popups) {
    engine::GameObject* popupTemplate = engine::Resources::LoadTemplate(entry.templateName);
    auto variable = FirstLiveVariable(entry.variableName);
    // Both lookups have run by now. When both fail, the message names only the template.
    if (popupTemplate == nullptr || !variable) {
      Debug::LogError(DEBUG_FILTER, fmt::format("The scene's popup of the variable \"{}\" is left out: {}", entry.variableName,
                                                popupTemplate == nullptr ? "its template \"" + entry.templateName + "\" is not stored"
                                                                         : std::string("the variable is unknown")));
      continue;
    }
    // Each entry adds its own popup component, so one object can carry several.
    auto* popup = object->AddComponent<library::ScriptableEventPopup>();
    popup->template_ = popupTemplate;
    popup->Variable = std::move(variable);
  }
  object->SetActive(wasActive);
  return object;
}

}  // namespace vyk::quillon
