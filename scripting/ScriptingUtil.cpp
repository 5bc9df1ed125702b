/*
 * Turns Lua values into plain host values and ties button and toggle events to scripting tags that
 * appear later. PushIncludeMeta does the look-up on the raw Lua stack, and the two GetIncludeMeta
 * forms wrap it. ToModelViewFormat recurses with one table budget shared by the whole call.
 * Registering for future tags hands back a FutureTagsListener, which records the listeners added
 * to controls; the caller keeps it alive and later passes it, with the same vector, to
 * UnRegisterActionForFutureScriptingTags.
 */
#include "scripting/ScriptingUtil.h"

#include <algorithm>
#include <stdexcept>

#include "core/SaturatingCast.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Toggle.h"

namespace vyk::quillon {

// --- FutureTagsListener -------------------------------------------------------------------------

void FutureTagsListener::Listen(engine::Selectable* pControl, const Callback& pCallback) {
  // Null has to be refused before IsListening: the reference to a destroyed control reads as null
  // and would match it.
  if (pControl == nullptr || IsListening(pControl)) return;
  uint64_t id = 0;
  if (auto* button = dynamic_cast<engine::Button*>(pControl)) {
    id = button->onClick.AddListener([pCallback] { pCallback(true); });
  } else if (auto* toggle = dynamic_cast<engine::Toggle*>(pControl)) {
    id = toggle->onValueChanged.AddListener([pCallback](bool pValue) { pCallback(pValue); });
  } else {
    return;
  }
  added.push_back(Added{engine::Ref<engine::Selectable>(pControl), id});
}

bool FutureTagsListener::IsListening(engine::Selectable* pControl) const {
  return std::any_of(added.begin(), added.end(), [&](const Added& a) { return a.control.Get() == pControl; });
}

void FutureTagsListener::Forget(engine::Selectable* pControl) {
  for (auto it = added.begin(); it != added.end(); ++it) {
    if (it->control.Get() != pControl) continue;
    if (auto* button = dynamic_cast<engine::Button*>(pControl)) button->onClick.RemoveListener(it->listenerId);
    if (auto* toggle = dynamic_cast<engine::Toggle*>(pControl)) toggle->onValueChanged.RemoveListener(it->listenerId);
    added.erase(it);
    return;
  }
}

void FutureTagsListener::ForgetAll() {
  for (auto it = added.rbegin(); it != added.rend(); ++it) {
    engine::Selectable* control = it->control.Get();
    if (control == nullptr) continue;  // destroyed: its events are gone with it
    if (auto* button = dynamic_cast<engine::Button*>(control)) button->onClick.RemoveListener(it->listenerId);
    if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) toggle->onValueChanged.RemoveListener(it->listenerId);
  }
  added.clear();
}

// --- Lua values ---------------------------------------------------------------------------------

void ScriptingUtil::ActionOnList(const lua::LuaRef& pValue, const std::function<void(const lua::LuaRef&)>& pAction) {
  if (!pValue.IsTable()) return;
  // The length is read once, so an action that appends to the list does not prolong the walk.
  const int64_t length = pValue.ListLength();
  for (int64_t i = 1; i <= length; ++i) pAction(pValue.RawGet(static_cast<double>(i)));
}

std::vector<data::Obtainable> ScriptingUtil::ConvertToObtainables(const lua::LuaRef& pValue) {
  std::vector<data::Obtainable> result;
  ActionOnList(pValue, [&](const lua::LuaRef& pItem) {
    if (!pItem.IsTable()) return;
    const auto type = pItem.RawGet("type").AsNumber();
    const auto subType = pItem.RawGet("subType").AsNumber();
    const auto amount = pItem.RawGet("amount").AsNumber();
    if (!type || !subType || !amount) return;
    result.push_back(data::Obtainable{library::SaturatingCast<int32_t>(*type), library::SaturatingCast<int32_t>(*subType),
                                      library::SaturatingCast<int64_t>(*amount)});
  });
  return result;
}

// Leaves exactly one extra value on the stack on each path. When t lacks the key and its metatable
// has __index = base, where the key holds 5, the working slots go from t, nil to t, meta, base,
// then base, then base, 5, and end as 5.
void ScriptingUtil::PushIncludeMeta(lua_State* pState, int pIndex, std::string_view pKey) {
  lua_State* L = pState;
  if (!lua_istable(L, pIndex)) {
    lua_pushnil(L);
    return;
  }
  lua_checkstack(L, 4);
  lua_pushvalue(L, pIndex);  // the table looked in
  lua_pushlstring(L, pKey.data(), pKey.size());
  lua_rawget(L, -2);  // table, value
  // Only nil continues the search, so a stored false counts as found. With a cycle of __index
  // tables the depth limit ends the loop with nil on top.
  for (int depth = 0; lua_isnil(L, -1) && depth < MAX_DEPTH; ++depth) {
    lua_pop(L, 1);  // table
    if (lua_getmetatable(L, -1) == 0) {
      lua_pushnil(L);
      break;
    }
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);  // table, meta, index
    // An __index that is a function, or is absent, ends the search with nil, without a call into
    // script code.
    if (!lua_istable(L, -1)) {
      lua_pop(L, 2);
      lua_pushnil(L);
      break;
    }
    lua_replace(L, -3);  // index, meta
    lua_pop(L, 1);       // index
    lua_pushlstring(L, pKey.data(), pKey.size());
    lua_rawget(L, -2);  // index, value
  }
  lua_remove(L, -2);  // value
}

lua::LuaRef ScriptingUtil::GetIncludeMeta(const lua::LuaRef& pTable, const std::string& pKey) {
  lua_State* L = pTable.PushTable();
  if (!L) return lua::LuaRef();
  PushIncludeMeta(L, -1, pKey);
  lua::LuaRef value = lua::LuaRef::PopFrom(pTable.Interpreter(), L);
  lua_pop(L, 1);
  return value;
}

std::optional<double> ScriptingUtil::GetIncludeMetaNumber(const lua::LuaRef& pTable, std::string_view pKey) {
  lua_State* L = pTable.PushTable();
  if (!L) return std::nullopt;
  PushIncludeMeta(L, -1, pKey);
  std::optional<double> number;
  // lua_type is strict here, where lua_isnumber would also accept a numeric string such as "5".
  if (lua_type(L, -1) == LUA_TNUMBER) number = lua_tonumber(L, -1);
  lua_pop(L, 2);
  return number;
}

library::Value ScriptingUtil::ToModelViewFormat(const lua::LuaRef& pValue) {
  int64_t tablesLeft = MAX_CONVERTED_TABLES;
  return ToModelViewFormat(pValue, 0, tablesLeft);
}

library::Value ScriptingUtil::ToModelViewFormat(const lua::LuaRef& pValue, int pDepth, int64_t& pTablesLeft) {
  switch (pValue.Type()) {
    case LUA_TBOOLEAN:
      return library::Value(pValue.AsBoolean());
    case LUA_TNUMBER:
      return library::Value(*pValue.AsNumber());
    case LUA_TSTRING:
      return library::Value(*pValue.AsString());
    case LUA_TTABLE:
      break;
    default:
      return {};
  }
  // Depth starts at 0, so 100 nested levels convert and a table at depth 100 becomes null. The
  // budget is charged before the children are visited, so a table counts even if its result is
  // dropped later.
  if (pDepth >= MAX_DEPTH || pTablesLeft <= 0) return {};
  --pTablesLeft;
  const int64_t length = pValue.ListLength();
  // A table without list entries, an empty one included, becomes a dictionary. {hp=5} gives a
  // dictionary with hp, while {{a=1}, hp=5} has length 1 and takes the list branch, where hp is
  // skipped.
  if (length < 1) {
    auto dictionary = std::make_shared<library::ValueDictionary>();
    pValue.ForEach([&](const lua::LuaRef& pKey, const lua::LuaRef& pItem) {
      const auto key = pKey.AsString();
      if (!key) return;
      const int type = pItem.Type();
      // Functions and host objects leave no key at all, unlike a table beyond the limits, whose
      // key stays with a null value.
      if (type != LUA_TSTRING && type != LUA_TNUMBER && type != LUA_TTABLE && type != LUA_TBOOLEAN) return;
      (*dictionary)[*key] = ToModelViewFormat(pItem, pDepth + 1, pTablesLeft);
    });
    return library::Value(dictionary);
  }
  // The list starts at full length with null entries, and items are placed by key, so positions
  // survive: {{a=1}, 7, {b=2}} gives a dictionary, null, a dictionary.
  auto list = std::make_shared<library::ValueList>(static_cast<size_t>(length));
  pValue.ForEach([&](const lua::LuaRef& pKey, const lua::LuaRef& pItem) {
    const auto key = pKey.AsNumber();
    if (!key) return;
    const auto index = library::SaturatingCast<int64_t>(*key);
    if (index < 1 || index > length) return;
    library::Value converted = ToModelViewFormat(pItem, pDepth + 1, pTablesLeft);
    if (converted.AsDictionary()) (*list)[static_cast<size_t>(index - 1)] = std::move(converted);
  });
  return library::Value(list);
}

std::vector<library::ValueDictionaryPtr> ScriptingUtil::ConvertToGenericListModelViewFormat(const library::Value& pSource) {
  const auto& list = pSource.AsList();
  if (!list) throw std::invalid_argument("The model-view value is not a list.");
  std::vector<library::ValueDictionaryPtr> result;
  result.reserve(list->size());
  // Null entries are kept, so the result has the source's length and callers must test each
  // pointer.
  for (const auto& entry : *list) result.push_back(entry.AsDictionary());
  return result;
}

// --- tags that register later -------------------------------------------------------------------

std::shared_ptr<FutureTagsListener> ScriptingUtil::RegisterActionForFutureScriptingTags(
    const std::string& pScriptingTagId, std::vector<engine::Selectable*>& pRegisteredSelectables,
    FutureTagsListener::Callback pButtonPressedCallback) {
  auto state = std::make_shared<FutureTagsListener>();
  // The callback is stored inside state, so capturing state strongly would make it own itself and
  // never be freed.
  std::weak_ptr<FutureTagsListener> weak = state;
  // The vector is held by address, so it must stay in place until
  // UnRegisterActionForFutureScriptingTags is called.
  std::vector<engine::Selectable*>* selectables = &pRegisteredSelectables;
  state->listener = ScriptingTag::RegistrationListener(
      [weak, selectables, pScriptingTagId, callback = std::move(pButtonPressedCallback)](bool pRegistered,
                                                                                          ScriptingTag* pTag) {
        auto self = weak.lock();
        if (!self || pTag == nullptr || pTag->gameObject() == nullptr) return;
        // This is a prefix test: with the id "shop", the tag "shop_buy" matches and "my_shop" does
        // not.
        if (pTag->ScriptingTagId().rfind(pScriptingTagId, 0) != 0) return;
        engine::Selectable* control = pTag->gameObject()->GetComponent<engine::Button>();
        if (control == nullptr) control = pTag->gameObject()->GetComponent<engine::Toggle>();
        if (control == nullptr) return;
        auto it = std::find(selectables->begin(), selectables->end(), control);
        if (pRegistered) {
          // A control already in the vector gets no listener from here, which also covers a
          // repeated registration.
          if (it != selectables->end()) return;
          selectables->push_back(control);
          self->Listen(control, callback);
        } else {
          if (it != selectables->end()) selectables->erase(it);
          self->Forget(control);
        }
      });
  ScriptingTag::AddRegistrationListener(state->listener);
  return state;
}

void ScriptingUtil::UnRegisterActionForFutureScriptingTags(const std::shared_ptr<FutureTagsListener>& pListener,
                                                           std::vector<engine::Selectable*>& pRegisteredSelectables) {
  if (pListener) {
    // Registration ends before the controls are released, so no tag can add a control in between.
    ScriptingTag::RemoveRegistrationListener(pListener->listener);
    pListener->ForgetAll();
  }
  pRegisteredSelectables.clear();
}

}  // namespace vyk::quillon
