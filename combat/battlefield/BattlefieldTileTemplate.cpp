/*
 * Reads a battlefield tile from JSON and builds its object tree. FromJson turns the text into
 * plain data, throwing BattlefieldEnvironmentError with the tile's name on bad input, and then
 * checks that triggers refer to volumes and props that exist. Instantiate can be run on that data
 * to make the objects: paths, positioners, camera states, ground, props and volumes, in an order
 * that lets triggers be wired to what is already built. The tree is assembled while inactive and
 * switched on last.
 */
#include "combat/battlefield/BattlefieldTileTemplate.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "combat/battlefield/BattlefieldGroupPositioner.h"
#include "combat/battlefield/BattlefieldInteractible.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldSpawnVolume.h"
#include "combat/battlefield/BattlefieldTriggerVolume.h"
#include "combat/battlefield/Boid.h"
#include "assets/audio/VYKAudio.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceSceneObjectActive.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::json;
using engine::Vector3;

Vector3 ReadPoint(const Json& pValue, const std::string& pWhere) {
  // The types are checked before the values are read, so that bad data ends in this file's own
  // error with the tile's name and not in the JSON library's type error. Whole numbers are
  // accepted as well as fractions.
  if (!pValue.is_array() || pValue.size() != 3) throw BattlefieldEnvironmentError(pWhere + ": a point is not three numbers");
  for (const Json& number : pValue) {
    if (!number.is_number()) throw BattlefieldEnvironmentError(pWhere + ": a point is not three numbers");
  }
  return Vector3(pValue[0].get<float>(), pValue[1].get<float>(), pValue[2].get<float>());
}

// Null means the key is absent, which callers treat as an empty list or refuse themselves; a key
// that holds something else, even a JSON null, is an error. The result points into pObject and is
// valid only as long as that value lives.
const Json* List(const Json& pObject, const char* pName, const std::string& pWhere) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return nullptr;
  if (!found->is_array()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a list");
  return &*found;
}

// An absent key and an empty text look the same to the caller. Where the difference matters, as
// for a prop's dialogueSide, the caller asks for the key first.
std::string Text(const Json& pObject, const char* pName, const std::string& pWhere) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return {};
  if (!found->is_string()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a text");
  return found->get<std::string>();
}

// Matching is exact, case included. An absent kind arrives as an empty text and is refused like an
// unknown one, which makes the key mandatory.
BattlefieldTileTemplate::PropKind ReadKind(const std::string& pText, const std::string& pWhere) {
  if (pText == "Ground") return BattlefieldTileTemplate::PropKind::Ground;
  if (pText == "Crates") return BattlefieldTileTemplate::PropKind::Crates;
  if (pText == "Recipient") return BattlefieldTileTemplate::PropKind::Recipient;
  throw BattlefieldEnvironmentError(pWhere + ": unknown prop kind \"" + pText + "\"");
}

// Starts from the defaults of PropData and overwrites what the entry names, so optional keys can
// be left out; only the kind has to be there.
BattlefieldTileTemplate::PropData ReadProp(const Json& pEntry, const std::string& pWhere) {
  if (!pEntry.is_object()) throw BattlefieldEnvironmentError(pWhere + ": a prop is not an object");
  BattlefieldTileTemplate::PropData prop;
  prop.kind = ReadKind(Text(pEntry, "kind", pWhere), pWhere);
  prop.name = Text(pEntry, "name", pWhere);
  if (auto at = pEntry.find("position"); at != pEntry.end()) prop.position = ReadPoint(*at, pWhere);
  if (auto radius = pEntry.find("radius"); radius != pEntry.end()) {
    // The radius ends up in both the trigger sphere and the Boid of BuildProp, so 0 and negative
    // values are refused here.
    if (!radius->is_number() || !(radius->get<float>() > 0.0f)) {
      throw BattlefieldEnvironmentError(pWhere + ": a prop's radius is not a number above 0");
    }
    prop.radius = radius->get<float>();
  }
  if (auto parts = pEntry.find("parts"); parts != pEntry.end()) {
    // Compared as 64-bit before it is narrowed: 5000000000 cut to 32 bits would read as 705032704.
    // A fraction such as 3.0 is not an integer to the JSON library and is refused as well.
    if (!parts->is_number_integer() || parts->get<int64_t>() < 0 ||
        parts->get<int64_t>() > BattlefieldTileTemplate::MAX_PROP_PARTS) {
      throw BattlefieldEnvironmentError(pWhere + ": a prop's part count is not an integer in [0, " +
                                        std::to_string(BattlefieldTileTemplate::MAX_PROP_PARTS) + "]");
    }
    prop.parts = parts->get<int32_t>();
  }
  prop.sfx = Text(pEntry, "sfx", pWhere);
  const bool talks = pEntry.contains("dialoguePackage") || pEntry.contains("dialogueSide") || pEntry.contains("dialogueChance");
  // The mere presence of a dialogue key counts, even with an empty text, so a misplaced dialogue
  // is reported instead of being dropped silently.
  if (talks && prop.kind != BattlefieldTileTemplate::PropKind::Recipient) {
    throw BattlefieldEnvironmentError(pWhere + ": only a recipient prop has a dialogue");
  }
  prop.dialoguePackage = Text(pEntry, "dialoguePackage", pWhere);
  // Guarded because Text answers an absent key with an empty text, which would wipe out the
  // default side.
  if (pEntry.contains("dialogueSide")) prop.dialogueSide = Text(pEntry, "dialogueSide", pWhere);
  if (auto chance = pEntry.find("dialogueChance"); chance != pEntry.end()) {
    // The chance is a percentage with both ends allowed, unlike a path's weight, which has no
    // range check.
    if (!chance->is_number() || !(chance->get<float>() >= 0.0f && chance->get<float>() <= 100.0f)) {
      throw BattlefieldEnvironmentError(pWhere + ": a prop's dialogue chance is not a number in [0, 100]");
    }
    prop.dialogueChance = chance->get<float>();
  }
  return prop;
}

// Callers pass the field's current value as pDefault, so the defaults live in the data structs and
// not in the reading code.
float Number(const Json& pObject, const char* pName, float pDefault, const std::string& pWhere) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return pDefault;
  if (!found->is_number()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a number");
  return found->get<float>();
}

int32_t Integer(const Json& pObject, const char* pName, int32_t pDefault, const std::string& pWhere) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return pDefault;
  // The range is checked on the 64-bit value before narrowing: 3000000000 is above 2147483647 and
  // is refused instead of wrapping to a negative count.
  if (!found->is_number_integer() || found->get<int64_t>() < INT32_MIN || found->get<int64_t>() > INT32_MAX) {
    throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not an integer");
  }
  return found->get<int32_t>();
}

// Reads the keys shared by the kinds first; a spawn volume then returns early with its own
// settings, and the rest of the function serves the three trigger kinds.
BattlefieldTileTemplate::VolumeData ReadVolume(const Json& pEntry, const std::string& pWhere) {
  using VolumeKind = BattlefieldTileTemplate::VolumeKind;
  if (!pEntry.is_object()) throw BattlefieldEnvironmentError(pWhere + ": a volume is not an object");
  BattlefieldTileTemplate::VolumeData volume;
  const std::string kind = Text(pEntry, "kind", pWhere);
  if (kind == "Spawn") {
    volume.kind = VolumeKind::Spawn;
  } else if (kind == "SpawnTrigger") {
    volume.kind = VolumeKind::SpawnTrigger;
  } else if (kind == "FunctionTrigger") {
    volume.kind = VolumeKind::FunctionTrigger;
  } else if (kind == "SequenceTrigger") {
    volume.kind = VolumeKind::SequenceTrigger;
  } else {
    throw BattlefieldEnvironmentError(pWhere + ": unknown volume kind \"" + kind + "\"");
  }
  volume.name = Text(pEntry, "name", pWhere);
  // An unnamed volume takes its kind as its name, so a spawn trigger can refer to an unnamed spawn
  // volume as "Spawn".
  if (volume.name.empty()) volume.name = kind;
  if (auto at = pEntry.find("position"); at != pEntry.end()) volume.position = ReadPoint(*at, pWhere);
  if (auto size = pEntry.find("size"); size != pEntry.end()) {
    volume.size = ReadPoint(*size, pWhere);
    // Each axis needs an extent, since the size becomes the scatter box of a spawn volume or the
    // collider of a trigger.
    if (!(volume.size.x > 0.0f && volume.size.y > 0.0f && volume.size.z > 0.0f)) {
      throw BattlefieldEnvironmentError(pWhere + ": volume " + volume.name + "'s size is not above 0");
    }
  }
  if (volume.kind == VolumeKind::Spawn) {
    const Json* presets = List(pEntry, "presets", pWhere);
    // Without the key, presets stays null and the finished volume disables itself when it starts.
    if (presets != nullptr) {
      // Registered before the presets are parsed, so that the scenery names they may mention
      // already have templates.
      BattlefieldSpawnVolume::RegisterSceneryTemplates();
      try {
        // The parser takes a text with a "presets" key, so the bare list is wrapped in an object
        // and written out again: [a, b] becomes {"presets":[a, b]}.
        volume.presets = std::make_shared<const ObjectSpawnerPresets>(
            ObjectSpawnerPresets::FromJson(Json{{"presets", *presets}}.dump()));
      } catch (const ObjectSpawnerPresetsError& error) {
        // Rethrown as the tile's error type with the tile and volume named, so callers have one
        // type to catch for bad tile data.
        throw BattlefieldEnvironmentError(pWhere + ": volume " + volume.name + ": " + error.what());
      }
    }
    volume.spawnChance = Number(pEntry, "spawnChance", volume.spawnChance, pWhere);
    volume.minSpawnCount = Integer(pEntry, "minSpawnCount", volume.minSpawnCount, pWhere);
    volume.maxSpawnCount = Integer(pEntry, "maxSpawnCount", volume.maxSpawnCount, pWhere);
    volume.spawnDelay = Number(pEntry, "spawnDelay", volume.spawnDelay, pWhere);
    return volume;
  }
  const std::string trigger = Text(pEntry, "trigger", pWhere);
  // Leaving the key out means OnEnter.
  if (trigger.empty() || trigger == "OnEnter") {
    // These numbers are cast to BattlefieldTriggerVolume::TriggerType when the volume is built, so
    // they have to stay in step with that enum.
    volume.trigger = 0;
  } else if (trigger == "OnExit") {
    volume.trigger = 1;
  } else if (trigger == "OnStay") {
    volume.trigger = 2;
  } else {
    throw BattlefieldEnvironmentError(pWhere + ": unknown trigger type \"" + trigger + "\"");
  }
  volume.randomChance = Number(pEntry, "randomChance", volume.randomChance, pWhere);
  // Both references are kept as plain names for now: what they refer to may come later in the
  // data, so FromJson checks them once everything has been read.
  volume.spawnVolume = Text(pEntry, "spawnVolume", pWhere);
  volume.target = Text(pEntry, "target", pWhere);
  return volume;
}

// A sequence on its own child of pOwner that shows pShown for pSeconds.
SequenceDriver* BuildShowSequence(engine::Transform* pOwner, engine::GameObject* pShown, float pSeconds) {
  // The sequence gets a child object of its own, which keeps its driver apart from the components
  // on the owner.
  engine::GameObject* holder = engine::GameObject::Create("OnTrigger");
  holder->transform()->SetParent(pOwner, false);
  auto* sequence = holder->AddComponent<SequenceDriver>();
  auto* show = sequence->AddStep<SequenceSceneObjectActive>("Show");
  show->TargetObject = pShown;
  show->Active = true;
  sequence->AddStep<SequenceDelay>("Hold")->Seconds = pSeconds;
  // Ends with the object hidden, the state in which the callers create it, so the next run starts
  // from the same point.
  auto* hide = sequence->AddStep<SequenceSceneObjectActive>("Hide");
  hide->TargetObject = pShown;
  hide->Active = false;
  return sequence;
}

// Names the object of a prop that has no name in the data. FromJson checks trigger targets against
// the names in the data, so such a fallback name cannot satisfy a trigger by itself.
const char* KindName(BattlefieldTileTemplate::PropKind pKind) {
  switch (pKind) {
    case BattlefieldTileTemplate::PropKind::Ground:
      return "Ground";
    case BattlefieldTileTemplate::PropKind::Crates:
      return "Crates";
    case BattlefieldTileTemplate::PropKind::Recipient:
      return "Recipient";
  }
  return "Prop";
}

constexpr int PROP_LAYER = 2;  // the ray-ignoring layer
// The engine gives the layer as a mask and SetLayer takes an index: index 2 is mask 4. If the two
// ever drift apart, the build stops here.
static_assert(engine::Physics::IGNORE_RAYCAST_LAYER == 1 << PROP_LAYER);

// A prop: its trigger sphere, its place among the flock's obstacles and its kind's reaction.
engine::GameObject* BuildProp(const BattlefieldTileTemplate::PropData& pProp, engine::Transform* pTile) {
  // The object's name matters beyond display: BuildTriggerVolume finds a trigger's target by it.
  engine::GameObject* object = engine::GameObject::Create(pProp.name.empty() ? KindName(pProp.kind) : pProp.name);
  object->transform()->SetParent(pTile, false);
  object->transform()->SetLocalPosition(pProp.position);
  // Taps and ground probes pass through it: a tap sets off the prop nearest to the ground it hits.
  object->SetLayer(PROP_LAYER);
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(pProp.radius);
  // As a trigger the sphere reports contact without pushing anything away.
  sphere->SetIsTrigger(true);
  object->AddComponent<Boid>()->radius = pProp.radius;
  switch (pProp.kind) {
    case BattlefieldTileTemplate::PropKind::Ground: {
      engine::GameObject* burst = engine::GameObject::Create(BattlefieldTileTemplate::BURST_NAME);
      burst->transform()->SetParent(object->transform(), false);
      auto* particles = burst->AddComponent<engine::ParticleSystem>();
      // Without this the burst would repeat for as long as it plays instead of ending by itself.
      particles->main.loop = false;
      object->AddComponent<BattlefieldInteractibleGround>()->Particle = particles;
      break;
    }
    case BattlefieldTileTemplate::PropKind::Crates: {
      for (int32_t i = 0; i < pProp.parts; ++i) {
        engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i));
        part->transform()->SetParent(object->transform(), false);
        // Kinematic parts are not moved by gravity or collisions, so the stack holds still until
        // something releases it. A part count of 0 simply gives none.
        part->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      }
      object->AddComponent<BattlefieldInteractibleRigidbody>();
      break;
    }
    case BattlefieldTileTemplate::PropKind::Recipient: {
      // Once knocked and gone it is only switched off, so the pooled tile keeps it.
      object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      auto* recipient = object->AddComponent<BattlefieldCollisionRecipent>();
      recipient->DisplayPackageName = pProp.dialoguePackage;
      recipient->OnTriggerDialogueType = pProp.dialogueSide;
      recipient->OnTriggerDialogueChance = pProp.dialogueChance;
      object->AddComponent<BattlefieldRecyclable>();
      break;
    }
  }
  engine::GameObject* flash = engine::GameObject::Create(BattlefieldTileTemplate::FLASH_NAME);
  flash->transform()->SetParent(object->transform(), false);
  // Hidden from the start; the sequence built below shows it for FLASH_SECONDS and hides it again.
  flash->SetActive(false);
  // Asks for the base type, so whichever reaction the switch added is found as long as it is an
  // interactible; otherwise the sequence and sound are skipped.
  if (auto* interactible = object->GetComponent<BattlefieldInteractible>()) {
    interactible->OnTriggerSequence = BuildShowSequence(object->transform(), flash, BattlefieldTileTemplate::FLASH_SECONDS);
    if (!pProp.sfx.empty()) {
      VYKAudio* audio = VYKAudio::instance();
      interactible->OnTriggerSFX = audio != nullptr ? audio->GetAudioEvent(pProp.sfx) : nullptr;
      // The warning waits for an initialized audio system, because before that a missing event
      // says nothing about the database.
      if (!interactible->OnTriggerSFX && audio != nullptr && audio->IsInitialized()) {
        Debug::LogWarning("BattleReplay", "The prop " + object->name() + " names the sound " + pProp.sfx +
                                              ", which the audio database lacks.");
      }
    }
  }
  return object;
}

// Shared by spawn and trigger volumes, so both sit at a tile-local position on the layer that rays
// ignore and do not block taps meant for the ground.
engine::GameObject* VolumeObject(const BattlefieldTileTemplate::VolumeData& pVolume, engine::Transform* pTile) {
  engine::GameObject* object = engine::GameObject::Create(pVolume.name);
  object->transform()->SetParent(pTile, false);
  object->transform()->SetLocalPosition(pVolume.position);
  object->SetLayer(PROP_LAYER);
  return object;
}

BattlefieldSpawnVolume* BuildSpawnVolume(const BattlefieldTileTemplate::VolumeData& pVolume, engine::Transform* pTile) {
  auto* volume = VolumeObject(pVolume, pTile)->AddComponent<BattlefieldSpawnVolume>();
  volume->Volume = pVolume.size;
  volume->Preset = pVolume.presets;
  volume->SpawnChance = pVolume.spawnChance;
  volume->MinSpawnCount = pVolume.minSpawnCount;
  volume->MaxSpawnCount = pVolume.maxSpawnCount;
  volume->SpawnDelay = pVolume.spawnDelay;
  // The counts come from the data without an order check, so they are put right here: a minimum of
  // 3 with a maximum of 1 becomes 3 and 3.
  volume->OnValidate();
  return volume;
}

// Needs the finished spawn volumes and props, because it stores pointers to them. The kind decides
// which component is added, while the trigger type and chance are set through the common base at
// the end.
void BuildTriggerVolume(const BattlefieldTileTemplate::VolumeData& pVolume, engine::Transform* pTile,
                        const std::vector<std::pair<std::string, BattlefieldSpawnVolume*>>& pSpawnVolumes,
                        const std::vector<engine::GameObject*>& pProps) {
  using VolumeKind = BattlefieldTileTemplate::VolumeKind;
  engine::GameObject* object = VolumeObject(pVolume, pTile);
  object->AddComponent<engine::BoxShapeCollider>()->size = pVolume.size;
  BattlefieldTriggerVolume* trigger = nullptr;
  if (pVolume.kind == VolumeKind::SpawnTrigger) {
    auto* spawn = object->AddComponent<BattlefieldSpawnTriggerVolume>();
    // The search does not stop at a match, so among spawn volumes that share a name the last one
    // in the data is used.
    for (const auto& [name, volume] : pSpawnVolumes) {
      if (name == pVolume.spawnVolume) spawn->spawnVolume = volume;
    }
    trigger = spawn;
  } else if (pVolume.kind == VolumeKind::FunctionTrigger) {
    auto* function = object->AddComponent<BattlefieldFunctionTriggerVolume>();
    for (engine::GameObject* prop : pProps) {
      // Each interactible prop with the target's name gets a listener, so one trigger can set off
      // several props. A prop without an interactible component is passed over.
      auto* interactible = prop->name() == pVolume.target ? prop->GetComponent<BattlefieldInteractible>() : nullptr;
      if (interactible != nullptr) {
        function->action.AddPersistentListener(interactible, [](BattlefieldInteractible& pProp) { pProp.TryExecute(); });
      }
    }
    trigger = function;
  } else {
    auto* sequence = object->AddComponent<BattlefieldSequenceTriggerVolume>();
    engine::GameObject* signal = engine::GameObject::Create(BattlefieldTileTemplate::SIGNAL_NAME);
    signal->transform()->SetParent(object->transform(), false);
    // Created switched off for the same reason as a prop's flash: the sequence is what makes it
    // visible.
    signal->SetActive(false);
    sequence->Sequence = BuildShowSequence(object->transform(), signal, BattlefieldTileTemplate::SIGNAL_SECONDS);
    trigger = sequence;
  }
  trigger->triggerType = static_cast<BattlefieldTriggerVolume::TriggerType>(pVolume.trigger);
  trigger->RandomChance = pVolume.randomChance;
  // Called last, when the trigger type, the chance and the kind's own reference are in place.
  trigger->Reset();
}

}  // namespace

// Works in two stages: first each list is read entry by entry, then the references between volumes
// and props are checked. An absent list is allowed and leaves its part of the tile empty; the
// first fault throws, so a half-read tile is not returned.
BattlefieldTileTemplate BattlefieldTileTemplate::FromJson(std::string_view pText, std::string pName) {
  const std::string where = "tile " + pName;
  Json root = library::BoundedJson::TryParse<Json>(pText);
  // Text that cannot be parsed arrives as a discarded value rather than an exception, and a valid
  // array or number at the top level is refused too.
  if (root.is_discarded() || !root.is_object()) throw BattlefieldEnvironmentError(where + ": not a JSON object");
  BattlefieldTileTemplate tile;
  tile.name = std::move(pName);
  if (const Json* paths = List(root, "paths", where)) {
    for (const Json& entry : *paths) {
      if (!entry.is_object()) throw BattlefieldEnvironmentError(where + ": a path is not an object");
      PathData path;
      path.name = Text(entry, "name", where);
      if (const Json* tags = List(entry, "tags", where)) {
        for (const Json& tag : *tags) {
          if (!tag.is_string()) throw BattlefieldEnvironmentError(where + ": a tag is not a text");
          path.tags.push_back(tag.get<std::string>());
        }
      }
      // Without a weight the path keeps the default of PathData.
      if (auto weight = entry.find("weight"); weight != entry.end()) {
        if (!weight->is_number()) throw BattlefieldEnvironmentError(where + ": a weight is not a number");
        path.weight = weight->get<float>();
      }
      const Json* points = List(entry, "waypoints", where);
      // A path needs at least one waypoint; an absent list and an empty one are refused alike.
      if (!points || points->empty()) throw BattlefieldEnvironmentError(where + ": a path has no waypoints");
      for (const Json& point : *points) path.waypoints.push_back(ReadPoint(point, where));
      tile.paths.push_back(std::move(path));
    }
  }
  if (const Json* positioners = List(root, "positioners", where)) {
    for (const Json& entry : *positioners) {
      if (!entry.is_object()) throw BattlefieldEnvironmentError(where + ": a positioner is not an object");
      PositionerData positioner;
      if (auto team = entry.find("team"); team != entry.end()) {
        if (!team->is_number_integer()) throw BattlefieldEnvironmentError(where + ": a team is not an integer");
        positioner.team = team->get<int32_t>();
      }
      if (auto at = entry.find("position"); at != entry.end()) positioner.position = ReadPoint(*at, where);
      positioner.preferredPath = Text(entry, "preferredPath", where);
      if (auto army = entry.find("armyPosition"); army != entry.end()) {
        // The position may be written as a text or as an integer. An integer is turned into text
        // so one parser serves both, and any other type is passed to that parser as "?".
        const std::string text = army->is_string() ? army->get<std::string>()
                                 : army->is_number_integer() ? std::to_string(army->get<int64_t>())
                                                             : std::string("?");
        try {
          positioner.armyPosition = BattlefieldGroupPositioner::ParsePosition(text);
        } catch (const std::invalid_argument& error) {
          // The parser's message knows nothing of the tile, so the name is put in front while
          // changing to the tile's error type.
          throw BattlefieldEnvironmentError(where + ": " + error.what());
        }
      }
      tile.positioners.push_back(std::move(positioner));
    }
  }
  if (const Json* states = List(root, "cameraStates", where)) {
    for (const Json& state : *states) {
      // The name identifies the state's entry and its object in Instantiate, so an empty one is
      // refused.
      if (!state.is_string() || state.get<std::string>().empty()) {
        throw BattlefieldEnvironmentError(where + ": a camera state is not a name");
      }
      tile.cameraStates.push_back(state.get<std::string>());
    }
  }
  if (const Json* props = List(root, "props", where)) {
    for (const Json& entry : *props) tile.props.push_back(ReadProp(entry, where));
  }
  if (const Json* volumes = List(root, "volumes", where)) {
    for (const Json& entry : *volumes) tile.volumes.push_back(ReadVolume(entry, where));
  }
  // Done only after both lists are complete, so a trigger may stand before the volume it refers
  // to.
  for (const VolumeData& volume : tile.volumes) {
    const auto named = [&](const auto& pList, const std::string& pName, auto pAccept) {
      return std::any_of(pList.begin(), pList.end(), [&](const auto& pEntry) { return pEntry.name == pName && pAccept(pEntry); });
    };
    // A name match alone is not enough: the volume found must be of kind Spawn. An omitted
    // spawnVolume fails as well, because each volume has a name by now.
    if (volume.kind == VolumeKind::SpawnTrigger &&
        !named(tile.volumes, volume.spawnVolume, [](const VolumeData& pOther) { return pOther.kind == VolumeKind::Spawn; })) {
      throw BattlefieldEnvironmentError(where + ": volume " + volume.name + " names no spawn volume \"" + volume.spawnVolume + "\"");
    }
    // Props may be unnamed, so the name must also be non-empty; otherwise a trigger without a
    // target would match an unnamed prop, both being empty texts.
    if (volume.kind == VolumeKind::FunctionTrigger &&
        !named(tile.props, volume.target, [](const PropData& pProp) { return !pProp.name.empty(); })) {
      throw BattlefieldEnvironmentError(where + ": volume " + volume.name + " names no prop \"" + volume.target + "\"");
    }
  }
  return tile;
}

// Tells two failures apart: a resource that does not exist gives nullopt, while one with bad
// content throws from FromJson. The path becomes the tile's name and so appears in error messages
// and on the object.
std::optional<BattlefieldTileTemplate> BattlefieldTileTemplate::Load(const std::string& pPath) {
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(pPath);
  if (!asset) return std::nullopt;
  return FromJson(asset->text(), pPath);
}

// Lays one flat box under all paths of the tile. For waypoints from (0, 0, 0) to (4, 1, 20) the
// centre is (2, -0.5, 10) and the size is 4 and 20, each widened by GROUND_MARGIN on both sides,
// with a height of 1.
void BattlefieldTileTemplate::BuildGround(engine::Transform* pTile) const {
  bool any = false;
  engine::Vector3 low;
  engine::Vector3 high;
  for (const PathData& data : paths) {
    for (const engine::Vector3& point : data.waypoints) {
      // The first point replaces the initial corners; comparing with them instead would pull the
      // origin into the box even when the paths lie far from it.
      low = any ? engine::Vector3{std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)} : point;
      high = any ? engine::Vector3{std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)} : point;
      any = true;
    }
  }
  // Without waypoints there is no extent to cover, so the tile gets no ground.
  if (!any) return;
  engine::GameObject* ground = engine::GameObject::Create(GROUND_NAME);
  ground->transform()->SetParent(pTile, false);
  ground->SetLayer(GROUND_LAYER);
  // The box is 1 high and its centre lies half of that below the lowest waypoint, which puts its
  // upper face level with that waypoint.
  ground->transform()->SetLocalPosition({(low.x + high.x) * 0.5f, low.y - 0.5f, (low.z + high.z) * 0.5f});
  ground->AddComponent<engine::BoxShapeCollider>()->size = {high.x - low.x + 2 * GROUND_MARGIN, 1.0f,
                                                            high.z - low.z + 2 * GROUND_MARGIN};
}

// Each call builds a new, independent tree from the same data. With pActive false the tile is
// returned switched off and the caller has to activate it.
BattlefieldEnvironmentTile* BattlefieldTileTemplate::Instantiate(engine::Transform* pParent, bool pActive) const {
  engine::GameObject* object = engine::GameObject::Create(name);
  // Switched off before anything is added, so the components are not enabled in a half-built tree;
  // a spawn volume, for instance, looks for its tile above it when it is enabled.
  object->SetActive(false);
  if (pParent) object->transform()->SetParent(pParent, false);
  auto* tile = object->AddComponent<BattlefieldEnvironmentTile>();
  for (const PathData& data : paths) {
    engine::GameObject* pathObject = engine::GameObject::Create(data.name.empty() ? "Path" : data.name);
    pathObject->transform()->SetParent(object->transform(), false);
    auto* path = pathObject->AddComponent<BasicPath>();
    path->SetTags(std::make_shared<TagReference>(data.tags));
    for (const engine::Vector3& point : data.waypoints) {
      engine::GameObject* waypoint = engine::GameObject::Create("Waypoint");
      // Parented without keeping the world position, so the point set next is read in the tile's
      // space wherever the tile stands.
      waypoint->transform()->SetParent(pathObject->transform(), false);
      waypoint->transform()->SetLocalPosition(point);
    }
    // As an authored path: the children in order are the waypoints, named by their index.
    path->UseChildrenAsWaypoints();
    path->RenameChildrenAsIndex();
    // Comes after the waypoints are placed and adopted, since the cached data is derived from
    // them.
    path->GenerateCacheData();
    tile->WeightedPaths.push_back({data.weight, path});
  }
  for (const PositionerData& data : positioners) {
    engine::GameObject* marker = engine::GameObject::Create("Positioner" + std::to_string(data.team));
    marker->transform()->SetParent(object->transform(), false);
    marker->transform()->SetLocalPosition(data.position);
    auto* group = marker->AddComponent<BattlefieldGroupPositioner>();
    group->TeamId = data.team;
    group->Position = data.armyPosition;
    group->PreferredPath = data.preferredPath;
    // The tile keeps its own record beside the marker's component, and both are filled from the
    // same data so that they agree.
    tile->Positioner.push_back({data.team, marker->transform(), data.preferredPath});
  }
  // Without states no holder is made and the tile's CameraStates is left as it was.
  if (!cameraStates.empty()) {
    engine::GameObject* holder = engine::GameObject::Create("CameraStates");
    holder->transform()->SetParent(object->transform(), false);
    auto* states = holder->AddComponent<StatefulObject>();
    for (const std::string& state : cameraStates) {
      engine::GameObject* stateObject = engine::GameObject::Create(state);
      stateObject->transform()->SetParent(holder->transform(), false);
      // Every state starts switched off, so none applies until one is chosen.
      stateObject->SetActive(false);
      states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(stateObject)});
    }
    tile->CameraStates = states;
  }
  BuildGround(object->transform());
  std::vector<engine::GameObject*> builtProps;
  // Built before the volumes, because function triggers attach their listeners to finished props.
  for (const PropData& prop : props) builtProps.push_back(BuildProp(prop, object->transform()));
  std::vector<std::pair<std::string, BattlefieldSpawnVolume*>> spawnVolumes;
  // Two passes over the same list: spawn volumes first, triggers second. In a single pass a spawn
  // trigger listed before its volume would find nothing to point to.
  for (const VolumeData& volume : volumes) {
    if (volume.kind == VolumeKind::Spawn) spawnVolumes.emplace_back(volume.name, BuildSpawnVolume(volume, object->transform()));
  }
  for (const VolumeData& volume : volumes) {
    if (volume.kind != VolumeKind::Spawn) BuildTriggerVolume(volume, object->transform(), spawnVolumes, builtProps);
  }
  // The last step, so the components wake up with their settings and references complete.
  if (pActive) object->SetActive(true);
  return tile;
}

}  // namespace vyk::quillon
