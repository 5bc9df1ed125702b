#pragma once
// ScriptingUtil: helpers on Lua values (Lua lists, look-ups through "__index" tables, reward lists
// to obtainables, tables to the plain values model contexts take) and on scripting tags that
// register later.
//
// Guarantees:
//   - Non-table values give empty results (ActionOnList, ConvertToObtainables) or none
//     (ToModelViewFormat of nil, a function or a host object).
//   - GetIncludeMeta never calls a metamethod function; ToModelViewFormat and GetIncludeMeta stop
//     at a depth of MAX_DEPTH tables (a cyclic table gives none there), and ToModelViewFormat
//     converts at most MAX_CONVERTED_TABLES tables in one call (tables reached along several paths
//     count each time; later ones give none), so no walk of script data is unbounded or grows
//     exponentially.
//   - A Lua list's length is LuaRef::ListLength: a script's border (which it sets at will) never
//     sizes a list or a walk beyond twice the entries the table holds.
//   - After UnRegisterActionForFutureScriptingTags no event of the controls it listened to reaches
//     the callback any more.
//
// Model-view values are tagged values: bool, double, string, a dictionary of model-view values,
// a list of dictionaries (an entry may be null), or null.
//
// Main thread only.

#include <functional>
#include <optional>
#include <string_view>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/services/IInputBlockerManager.h"
#include "app/services/ScriptingTag.h"
#include "core/Value.h"
#include "records/Obtainable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Selectable.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

// The listeners that one button wait added to controls, and its registration listener.
class FutureTagsListener {
 public:
  using Callback = std::function<void(bool)>;
  ScriptingTag::RegistrationListener listener;
  // Adds a listener to the control (a button's click, a toggle's value change) unless it has one.
  void Listen(engine::Selectable* pControl, const Callback& pCallback);
  void Forget(engine::Selectable* pControl);
  void ForgetAll();
  bool IsListening(engine::Selectable* pControl) const;

 private:
  struct Added {
    engine::Ref<engine::Selectable> control;
    uint64_t listenerId = 0;
  };
  std::vector<Added> added;
};

class ScriptingUtil {
 public:
  static constexpr int MAX_DEPTH = 100;
  static constexpr int64_t MAX_CONVERTED_TABLES = 100000;

  static void ActionOnList(const lua::LuaRef& pValue, const std::function<void(const lua::LuaRef&)>& pAction);
  static std::vector<data::Obtainable> ConvertToObtainables(const lua::LuaRef& pValue);
  static lua::LuaRef GetIncludeMeta(const lua::LuaRef& pTable, const std::string& pKey);
  // The same look-up read as a number without a reference to the value: none when the value is
  // no number (or absent).
  static std::optional<double> GetIncludeMetaNumber(const lua::LuaRef& pTable, std::string_view pKey);
  // The same look-up on the stack: pushes the value found for the table at pIndex (nil when
  // none, or when pIndex holds no table).
  static void PushIncludeMeta(lua_State* pState, int pIndex, std::string_view pKey);
  static library::Value ToModelViewFormat(const lua::LuaRef& pValue);
  // std::invalid_argument when the source is not a list.
  static std::vector<library::ValueDictionaryPtr> ConvertToGenericListModelViewFormat(const library::Value& pSource);

  // Listens to buttons and toggles whose tag id begins with the id as they register, adding them
  // to pRegisteredSelectables (and removing them when they unregister).
  static std::shared_ptr<FutureTagsListener> RegisterActionForFutureScriptingTags(
      const std::string& pScriptingTagId, std::vector<engine::Selectable*>& pRegisteredSelectables,
      FutureTagsListener::Callback pButtonPressedCallback);
  static void UnRegisterActionForFutureScriptingTags(const std::shared_ptr<FutureTagsListener>& pListener,
                                                     std::vector<engine::Selectable*>& pRegisteredSelectables);

  // The one program-wide watcher of tags registered later whose id begins with pScriptingTagId:
  // each one's selectable control is forwarded through the input blocker for one click and, with
  // pFocus, becomes the blocker's cut-out (pPadding on every side). Without pBlocker the input
  // blocker service of the container is resolved at each registration (nothing happens while
  // none is bound). Installing replaces the previous watcher; Unfocus removes it
  // (ScriptingUtilFocus.cpp).
  static void FocusOnButtonFutures(const std::string& pScriptingTagId, float pPadding = 0, bool pFocus = true,
                                   std::shared_ptr<IInputBlockerManager> pBlocker = nullptr);
  static void UnfocusOnButtonFutures();
  // The registration listener of the pending focus; empty when there is none.
  static ScriptingTag::RegistrationListener currentFocusFutures();

 private:
  static library::Value ToModelViewFormat(const lua::LuaRef& pValue, int pDepth, int64_t& pTablesLeft);
};

}  // namespace vyk::quillon
