// The dynamic agent and template commands of the game library: walking agents of the player base
// spawned at tagged points, moved along tagged points and adopted from the scene, and template
// objects placed under tagged parents for a while. The agents service is looked up at every call.
#include <algorithm>
#include <charconv>

#include "app/runtime/FrameRoutines.h"
#include "app/services/ScriptingTag.h"
#include "data/core/BuildingGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "scripting/commands/GameCommandSupport.h"
#include "scripting/commands/IDynamicAgents.h"

namespace vyk::quillon::commands {

namespace {

using lua::LuaRef;

// Scripts reach the agents through the command classes below: Execute turns tags into scene
// objects with TaggedObjects, asks for the agents service and passes the objects on to it. An
// agent is known to scripts by an integer id, which the spawn commands return and the move,
// despawn and setting commands take back; -1 stands for no agent. A missing service ends an agent
// command with -1 or an empty value, while a bad list argument raises a CommandScriptError. The
// commands keep no state of their own between calls. AddDynamicAgentCommands hands the classes to
// the factories.
constexpr const char* AGENTS = "dynamic agents service";

// The objects tagged at or below the tag, each once, in registry order.
std::vector<engine::GameObject*> TaggedObjects(const std::string& pTag) {
  std::vector<ScriptingTag*> tags;
  ScriptingTag::TryGet(pTag, tags);
  std::vector<engine::GameObject*> objects;
  for (ScriptingTag* tag : tags) {
    // One object can carry several matching tags, so the search drops repeats: tags on the objects
    // A, B, A give A, B. Without it such an object would be drawn more often by PickPoint and
    // handed over twice for registration.
    if (std::find(objects.begin(), objects.end(), tag->gameObject()) == objects.end()) objects.push_back(tag->gameObject());
  }
  return objects;
}

// A uniform draw over the points, or null for none. A single point is returned without using the
// generator. The upper bound of the distribution is inclusive, hence the size minus 1, which would
// wrap around on an empty list but for the first check.
engine::GameObject* PickPoint(const std::vector<engine::GameObject*>& pPoints) {
  if (pPoints.empty()) return nullptr;
  if (pPoints.size() == 1) return pPoints.front();
  return pPoints[std::uniform_int_distribution<size_t>(0, pPoints.size() - 1)(Generator())];
}

// The whole text as a decimal integer.
std::optional<int32_t> ParseInt(std::string_view pText) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  // The parser stops at the first character it cannot use, so the comparison with the end is what
  // refuses "12a", where 12 was read and one letter remains. "-3" passes; "+3", an empty text,
  // leading blanks and values beyond 32 bits do not.
  if (error != std::errc() || end != pText.data() + pText.size() || pText.empty()) return std::nullopt;
  return value;
}

// A Lua array of texts; a script error for anything else in it.
std::vector<std::string> TextList(const LuaRef& pList, const std::string& pCommand) {
  std::vector<std::string> texts;
  if (!pList.IsTable()) throw CommandScriptError(pCommand + " needs a table list of names");
  const int64_t length = pList.Length();
  // Lua arrays count from 1, so a list of two names is read at the keys 1 and 2. One entry that
  // yields no text fails the whole list, so callers never act on part of it.
  for (int64_t i = 1; i <= length; ++i) {
    const std::optional<std::string> text = pList.RawGet(static_cast<double>(i)).AsString();
    if (!text) throw CommandScriptError(pCommand + " needs a table list of names");
    texts.push_back(*text);
  }
  return texts;
}

// Base of the commands that talk to the agents service. Agents() can give null, and each command
// tests it before use. The members are reached through this-> because the base class depends on
// the template arguments, so plain names would not be found.
template <class... Args>
class AgentCommand : public CommandBaseSynchronous<Args...> {
 protected:
  std::shared_ptr<IDynamicAgents> Agents() { return FindService<IDynamicAgents>(*this->gameContext, AGENTS, this->GetCommandName()); }
  LuaRef Number(double pValue) { return this->commandExecutor->ScriptInstance()->Make(pValue); }
};

class CommandSpawnDynamicAgent final : public AgentCommand<std::string, std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "SpawnDynamicAgent"; }
  LuaRef Execute(std::string pType, std::string pSubType, std::string pPointTag) override {
    const std::vector<engine::GameObject*> points = TaggedObjects(pPointTag);
    const std::optional<int32_t> type = ParseInt(pType);
    // The subtype matters only beside a numeric type, where a text that is no integer counts as 0:
    // "3" and "x" become Spawn(3, 0, point). A type such as "guard" sends both texts on unchanged
    // instead.
    const int32_t subType = ParseInt(pSubType).value_or(0);
    auto agents = Agents();
    // The script reads -1 as "nothing was spawned"; otherwise it gets the id from Spawn. Past this
    // check the list has an entry, so PickPoint cannot return null.
    if (points.empty() || !agents) return Number(-1);
    engine::GameObject* point = PickPoint(points);
    return Number(type ? agents->Spawn(*type, subType, point) : agents->Spawn(pType, pSubType, point));
  }
};

class CommandSpawnDynamicAgentTemplate final : public AgentCommand<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "SpawnDynamicAgentTemplate"; }
  LuaRef Execute(std::string pTemplate, std::string pPointTag) override {
    const std::vector<engine::GameObject*> points = TaggedObjects(pPointTag);
    auto agents = Agents();
    // Fails with the same -1 as SpawnDynamicAgent, so a script can test both results in one way.
    if (points.empty() || !agents) return Number(-1);
    return Number(agents->Spawn(pTemplate, PickPoint(points), std::string()));
  }
};

class CommandSpawnTemplate final : public CommandBaseSynchronous<std::string, std::string, float> {
 public:
  std::string GetCommandName() const override { return "SpawnTemplate"; }
  LuaRef Execute(std::string pTemplate, std::string pParentTag, float pLifetime) override {
    const std::vector<engine::GameObject*> parents = TaggedObjects(pParentTag);
    engine::GameObject* original = engine::Resources::LoadTemplate(pTemplate);
    // Nothing is created unless both the template and a parent exist. The script gets an empty
    // value in either case and so holds no handle to the instance.
    if (original == nullptr || parents.empty()) return {};
    engine::GameObject* instance = engine::Instantiate(original, parents.front()->transform(), false);
    // Places the instance at the origin of its parent, with the parent's orientation; the scale is
    // not touched.
    instance->transform()->SetLocalPosition(engine::Vector3{});
    instance->transform()->SetLocalRotation(engine::Quaternion::identity());
    // A lifetime of 0 or less leaves the object in place. With 5 it is destroyed about five
    // seconds later.
    if (pLifetime > 0 && gameContext->MainLoopUtility) {
      // The object may be gone before its time is up, for instance together with its parent. The
      // routine therefore holds a Ref and asks it for the live object when due; a raw pointer
      // could dangle by then.
      engine::Ref<engine::GameObject> placed(instance);
      gameContext->MainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterTime(pLifetime, [placed] {
        if (engine::GameObject* live = placed.Get()) engine::Destroy(live);
      }));
    }
    return {};
  }
};

class CommandDespawnDynamicAgent final : public AgentCommand<int32_t> {
 public:
  std::string GetCommandName() const override { return "DespawnDynamicAgent"; }
  LuaRef Execute(int32_t pId) override {
    if (auto agents = Agents()) agents->Despawn(pId);
    return {};
  }
};

class CommandMoveDynamicAgentToPoint final : public AgentCommand<int32_t, std::string> {
 public:
  std::string GetCommandName() const override { return "MoveDynamicAgentToPoint"; }
  LuaRef Execute(int32_t pId, std::string pPointTag) override {
    auto agents = Agents();
    if (!agents) return {};
    const std::vector<engine::GameObject*> points = TaggedObjects(pPointTag);
    if (points.empty()) {
      // A tag without objects removes the agent instead of leaving it where it is, so a misspelt
      // tag despawns it too.
      agents->Despawn(pId);
    } else {
      // Takes the first point in registry order, not a random one as the spawn commands do.
      agents->MoveTo(pId, points.front());
    }
    return {};
  }
};

class CommandSetDynamicAgentToMultiplePoints final : public AgentCommand<int32_t, LuaRef, bool> {
 public:
  std::string GetCommandName() const override { return "SetDynamicAgentToMultiplePoints"; }
  LuaRef Execute(int32_t pId, LuaRef pTags, bool patrol) override {
    std::vector<engine::GameObject*> points;
    // Each tag is resolved before the service is called, so a bad entry throws while the agent has
    // not yet been given a new path. The points follow the order of the list, and a repeated tag
    // gives a repeated stop: gate, well, gate makes three points.
    for (const std::string& tag : TextList(pTags, GetCommandName())) {
      const std::vector<engine::GameObject*> tagged = TaggedObjects(tag);
      if (tagged.empty()) throw CommandScriptError(GetCommandName() + ": no object is tagged [" + tag + "]");
      points.push_back(tagged.front());
    }
    if (auto agents = Agents()) agents->MoveTo(pId, points, patrol);
    return {};
  }
};

class CommandSetDynamicAgentWalkableAreas final : public AgentCommand<int32_t, LuaRef> {
 public:
  std::string GetCommandName() const override { return "SetDynamicAgentWalkableAreas "; }
  LuaRef Execute(int32_t pId, LuaRef pAreas) override {
    // Checked ahead of the service lookup, so a malformed list is a script error even when there
    // is no service.
    const std::vector<std::string> areas = TextList(pAreas, "SetDynamicAgentWalkableAreas");
    auto agents = Agents();
    if (!agents) return {};
    // An unknown id is a script error here; the other commands that take an id pass it on without
    // asking HasAgent.
    if (!agents->HasAgent(pId)) {
      throw CommandScriptError("SetDynamicAgentWalkableAreas: no agent has the id " + std::to_string(pId));
    }
    agents->SetWalkableAreas(pId, areas);
    return {};
  }
};

class CommandSetDynamicAgentAutoDespawn final : public AgentCommand<int32_t, bool> {
 public:
  std::string GetCommandName() const override { return "SetDynamicAgentAutoDespawn"; }
  LuaRef Execute(int32_t pId, bool pAutoDespawn) override {
    if (auto agents = Agents()) agents->SetAutoDespawnWhenFinishPath(pId, pAutoDespawn);
    return {};
  }
};

class CommandSetDespawnIfPathNotFound final : public AgentCommand<int32_t, bool> {
 public:
  std::string GetCommandName() const override { return "SetDespawnIfPathNotFound"; }
  LuaRef Execute(int32_t pId, bool pDespawn) override {
    if (auto agents = Agents()) agents->SetDespawnIfPathNotFound(pId, pDespawn);
    return {};
  }
};

class CommandRegisterPreSpawnedDynamicAgent final : public AgentCommand<std::string> {
 public:
  std::string GetCommandName() const override { return "RegisterPreSpawnedDynamicAgent"; }
  LuaRef Execute(std::string pTag) override {
    auto agents = Agents();
    if (!agents) return {};
    // Returns no ids; a script can ask for them afterwards with
    // GetDynamicAgentUniqueIDFromScriptingTag.
    for (engine::GameObject* object : TaggedObjects(pTag)) agents->InitializePreSpawnedDynamicAgent(object);
    return {};
  }
};

class CommandGetDynamicAgentUniqueIDFromScriptingTag final : public AgentCommand<std::string> {
 public:
  std::string GetCommandName() const override { return "GetDynamicAgentUniqueIDFromScriptingTag"; }
  LuaRef Execute(std::string pTag) override {
    auto agents = Agents();
    if (agents) {
      for (engine::GameObject* object : TaggedObjects(pTag)) {
        const int32_t id = agents->GetAgentId(object);
        // An object that is no agent answers -1 and is passed over, and the first real id wins:
        // answers of -1, 7 and 9 give the script 7.
        if (id != -1) return Number(id);
      }
    }
    // Reached without a service, without a tagged object or without an agent among them; the
    // script cannot tell these cases apart.
    return Number(-1);
  }
};

class CommandGetDynamicSpawnOrArrivalPointFromBuilding final : public CommandBaseSynchronous<std::string, bool> {
 public:
  std::string GetCommandName() const override { return "GetDynamicSpawnOrArrivalPointFromBuilding"; }
  LuaRef Execute(std::string pBuildingId, bool pSpawnPoint) override {
    constexpr std::string_view PREFIX = "building_slot_";
    const std::string_view id(pBuildingId);
    // The prefix has 14 characters, so "building_slot_12" leaves "12" and means slot 12. The
    // prefix test also keeps substr from throwing on shorter texts. Without the prefix, or without
    // a plain integer after it, the slot is 0 and is searched for like any other.
    const int32_t slot = id.starts_with(PREFIX) ? ParseInt(id.substr(PREFIX.size())).value_or(0) : 0;
    auto base = gameContext->DataCenter ? gameContext->DataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)
                                        : nullptr;
    auto table = gameContext->GameData ? gameContext->GameData->Building() : nullptr;
    if (!base || !table) return {};
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
    base->GetAllBuildings(buildings);
    for (const auto& building : buildings) {
      if (!building || building->SlotId() != slot) continue;
      const data::BuildingData* row = table->GetBuildingByType(building->BuildingType());
      // The first building in the slot decides: if its type has no row, the search ends with an
      // empty value.
      if (row == nullptr) return {};
      // A debug name of "Mill" gives "MillSpawnPoint" or "MillArrivalPoint"; a row without a name
      // gives the bare suffix.
      return commandExecutor->ScriptInstance()->Make(row->DebugName.value_or("") + (pSpawnPoint ? "SpawnPoint" : "ArrivalPoint"));
    }
    return {};
  }
};

}  // namespace

// The command classes are local to this source file, so a new one reaches the factories only
// through an Offer line here.
void AddDynamicAgentCommands(CommandFactories& pFactories) {
  Offer<CommandSpawnTemplate>(pFactories);
  Offer<CommandSpawnDynamicAgent>(pFactories);
  Offer<CommandSpawnDynamicAgentTemplate>(pFactories);
  Offer<CommandMoveDynamicAgentToPoint>(pFactories);
  Offer<CommandSetDynamicAgentAutoDespawn>(pFactories);
  Offer<CommandSetDynamicAgentToMultiplePoints>(pFactories);
  Offer<CommandSetDynamicAgentWalkableAreas>(pFactories);
  Offer<CommandDespawnDynamicAgent>(pFactories);
  Offer<CommandSetDespawnIfPathNotFound>(pFactories);
  Offer<CommandGetDynamicSpawnOrArrivalPointFromBuilding>(pFactories);
  Offer<CommandRegisterPreSpawnedDynamicAgent>(pFactories);
  Offer<CommandGetDynamicAgentUniqueIDFromScriptingTag>(pFactories);
}

}  // namespace vyk::quillon::commands
