#pragma once
// GoToAccess: the scene component a "go to" button calls (GoTo) to take the player to where a
// target can be fulfilled: a condition set, a technology, an objective set, or a player
// variable boost. The target comes from the component's model context when it has one, else
// from its go-to type and reference.
//
// GoTo, with a model context:
//   - the context holds "Condition" (the key itself, no recursive search) as text: the
//     condition set of that reference goes to the navigation as the "Context" of a new
//     dictionary; a reference the conditions table does not know goes as a null "Context";
//   - else, without a key override: the model context itself goes to the navigation;
//   - else the value found under the override key (recursive search on) goes as the
//     "Context" of a new dictionary; when the key is not found nothing happens.
// GoTo, without a model context, by go-to type:
//   - Condition, Tech, Objective: the record of `reference` in its table goes as the
//     "Context" of a new dictionary; an unknown reference does nothing;
//   - PlayerVariableBoost: starts the script process GOTO_HANDLER_SCRIPT with the parameters
//     "requirementType" = "PlayerVariableBoost" and "requirement" = `reference`, and no
//     return callback.
//
// Failures never throw out of GoTo; each is logged as an error and nothing else happens:
//   - a request that needs a table when no game data was bound at start (an unknown target
//     is not assumed: the request is dropped, not sent with a null "Context");
//   - no navigation installed (GoToNavigation), or no scripting manager in the container;
//   - a go-to type outside the four known ones (corrupt scene data).
//
// The model context is either one the component holds (objectModelContext) or a model context
// component of its scene (sceneModelContext, such as the list row the button sits on): the
// latter is held by reference, and a copy of the scene points at its own copy of that context,
// so each row's copied button goes to its own row's target. The held one wins when both are set.
//
// The game data is resolved from the service container at start; the navigation and the
// scripting manager are looked up when GoTo runs, so they may be bound later.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/services/IGameData.h"
#include "app/services/IGoToNavigation.h"
#include "core/IUIModelContext.h"
#include "core/Value.h"
#include "log/Debug.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

enum class GoToType : int32_t {
  Condition = 0,
  Tech = 1,
  Objective = 2,
  PlayerVariableBoost = 3,
};

std::string_view EnumName(GoToType pType);

class GoToAccess : public engine::Cloneable<GoToAccess> {
 public:
  GoToAccess() = default;
  // A copy takes the editor settings; it resolves its game data when it starts.
  GoToAccess(const GoToAccess& pOther)
      : Cloneable(pOther),
        objectModelContext(pOther.objectModelContext),
        sceneModelContext(pOther.sceneModelContext),
        contextKeyOverride(pOther.contextKeyOverride),
        reference(pOther.reference),
        goToType(pOther.goToType) {}
  GoToAccess& operator=(const GoToAccess&) = delete;

  static constexpr std::string_view GOTO_HANDLER_SCRIPT = "Assets/ScriptsLua/Ashveld/Function/GoTo_Handler";
  static constexpr std::string_view CONDITION_KEY = "Condition";
  static constexpr std::string_view CONTEXT_KEY = "Context";
  static constexpr std::string_view REQUIREMENT_TYPE_PARAMETER = "requirementType";
  static constexpr std::string_view REQUIREMENT_PARAMETER = "requirement";

  // Editor settings.
  std::shared_ptr<library::IUIModelContext> objectModelContext;
  // A component of the scene that is a model context (anything else is no model context).
  engine::Ref<engine::Component> sceneModelContext;
  std::string contextKeyOverride;
  std::string reference;
  GoToType goToType = GoToType::Condition;

  // Bound to the button.
  void GoTo();

  const std::shared_ptr<IGameData>& GameData() const { return gameData; }
  // The model context GoTo reads: the held one, else the scene's, else null.
  std::shared_ptr<library::IUIModelContext> ModelContext() const;

  // A copy's scene model context is the copy of the original's, when the copy holds it.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(sceneModelContext, pMap); }

  std::string_view DebugFilter() const override { return DebugFilterConsts::UTILITY; }

 protected:
  void Start() override;

 private:
  void GoToWithModelContext(const std::shared_ptr<library::IUIModelContext>& pContext);
  void GoToByType();
  // The navigation with a new dictionary whose one entry "Context" is pTarget.
  static void HandleGoToTarget(const library::Value& pTarget);
  void StartPlayerVariableBoostScript() const;
  // The installed navigation, or null (logged).
  static std::shared_ptr<IGoToNavigation> Navigation();
  bool HasGameData(std::string_view pWhat, const std::string& pId) const;

  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon
