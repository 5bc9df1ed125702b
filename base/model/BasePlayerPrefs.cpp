/*
 * Turns the base layout into JSON and back. Writing goes through the two id-keyed maps, nests a
 * pose object in each entry and adds the id generator; reading walks the same shape and turns the
 * entry names back into ids. Both directions ask the same JsonContext for member names, so a name
 * changed on one side must change on the other. Reading builds a separate record and hands it over
 * only once everything has been parsed.
 */
#include "base/model/BasePlayerPrefs.h"

#include <charconv>
#include <string_view>

namespace vyk::quillon {

namespace {

void WriteVector(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const library::SerializableVector3& pValue) {
  pContext.WriteMember(pOut, "x", pValue.x);
  pContext.WriteMember(pOut, "y", pValue.y);
  pContext.WriteMember(pOut, "z", pValue.z);
}

void WriteVector(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const library::SerializableVector4& pValue) {
  pContext.WriteMember(pOut, "x", pValue.x);
  pContext.WriteMember(pOut, "y", pValue.y);
  pContext.WriteMember(pOut, "z", pValue.z);
  pContext.WriteMember(pOut, "w", pValue.w);
}

// A value that is not an object leaves the vector as it was.
void ReadVector(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, library::SerializableVector3& pValue) {
  if (!pIn.is_object()) return;
  pContext.ReadMember(pIn, "x", pValue.x);
  pContext.ReadMember(pIn, "y", pValue.y);
  pContext.ReadMember(pIn, "z", pValue.z);
}

void ReadVector(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, library::SerializableVector4& pValue) {
  if (!pIn.is_object()) return;
  pContext.ReadMember(pIn, "x", pValue.x);
  pContext.ReadMember(pIn, "y", pValue.y);
  pContext.ReadMember(pIn, "z", pValue.z);
  pContext.ReadMember(pIn, "w", pValue.w);
}

// Adds position and rotation as nested objects to pOut, next to whatever members the caller writes
// there.
void WritePose(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const MoveableObjectPrefs& pValue) {
  nlohmann::ordered_json position = nlohmann::ordered_json::object();
  WriteVector(pContext, position, pValue.position);
  pOut[pContext.MemberName("position")] = std::move(position);
  nlohmann::ordered_json rotation = nlohmann::ordered_json::object();
  WriteVector(pContext, rotation, pValue.rotation);
  pOut[pContext.MemberName("rotation")] = std::move(rotation);
}

// An absent position or rotation keeps the value pValue already has, so an entry with a partial
// pose still loads.
void ReadPose(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, MoveableObjectPrefs& pValue) {
  if (auto at = pIn.find(pContext.MemberName("position")); at != pIn.end()) ReadVector(pContext, *at, pValue.position);
  if (auto at = pIn.find(pContext.MemberName("rotation")); at != pIn.end()) ReadVector(pContext, *at, pValue.rotation);
}

// Id sets the accepted range: "3000000000" is a valid int64_t key but overflows int32_t and
// throws.
template <class Id>
Id ParseKey(const std::string& pKey) {
  Id id{};
  const auto [end, error] = std::from_chars(pKey.data(), pKey.data() + pKey.size(), id);
  // Both checks are needed: from_chars reads "12a" as 12 without an error, and only the end
  // pointer shows the leftover "a". Empty text, a leading space and a leading plus sign are
  // errors.
  if (error != std::errc() || end != pKey.data() + pKey.size()) {
    throw library::JsonSettingsError("The base layout names an entry '" + pKey + "' that is not a whole number.");
  }
  return id;
}

}  // namespace

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const BasePlayerPrefs& pValue) {
  nlohmann::ordered_json slots = nlohmann::ordered_json::object();
  for (const auto& [id, entry] : pValue.slotPrefsById) {
    // Null entries are left out, so they do not come back on reading.
    if (!entry) continue;
    nlohmann::ordered_json slot = nlohmann::ordered_json::object();
    WritePose(pContext, slot, *entry);
    // Ids are written as plain decimal text and not passed through MemberName, which is what
    // ParseKey expects.
    slots[std::to_string(id)] = std::move(slot);
  }
  pOut[pContext.MemberName("slotPrefsById")] = std::move(slots);
  nlohmann::ordered_json props = nlohmann::ordered_json::object();
  for (const auto& [id, entry] : pValue.propPrefByUid) {
    if (!entry) continue;
    nlohmann::ordered_json prop = nlohmann::ordered_json::object();
    WritePose(pContext, prop, *entry);
    pContext.WriteMember(prop, "instanceId", entry->instanceId);
    pContext.WriteMember(prop, "definitionId", entry->definitionId);
    pContext.WriteMember(prop, "templateName", entry->templateName);
    pContext.WriteMember(prop, "districtId", entry->districtId);
    props[std::to_string(id)] = std::move(prop);
  }
  pOut[pContext.MemberName("propPrefByUid")] = std::move(props);
  pContext.WriteMember(pOut, "instanceIdGenerator", pValue.instanceIdGenerator);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BasePlayerPrefs& pValue) {
  // Everything is read into this local, so an exception from a bad key leaves pValue untouched.
  BasePlayerPrefs read;
  if (!pIn.is_object()) throw library::JsonSettingsError("The base layout is not an object.");
  if (auto slots = pIn.find(pContext.MemberName("slotPrefsById")); slots != pIn.end() && slots->is_object()) {
    for (const auto& [key, entry] : slots->items()) {
      // This skip comes before ParseKey, so the key of a non-object entry is not checked.
      if (!entry.is_object()) continue;
      auto slot = std::make_shared<BuildingPrefs>();
      ReadPose(pContext, entry, *slot);
      // Keys that differ as text can give the same id, such as "7" and "07"; the later one
      // replaces the earlier.
      read.slotPrefsById.insert_or_assign(ParseKey<int32_t>(key), std::move(slot));
    }
  }
  if (auto props = pIn.find(pContext.MemberName("propPrefByUid")); props != pIn.end() && props->is_object()) {
    for (const auto& [key, entry] : props->items()) {
      if (!entry.is_object()) continue;
      auto prop = std::make_shared<PropPrefs>();
      ReadPose(pContext, entry, *prop);
      pContext.ReadMember(entry, "instanceId", prop->instanceId);
      pContext.ReadMember(entry, "definitionId", prop->definitionId);
      pContext.ReadMember(entry, "templateName", prop->templateName);
      pContext.ReadMember(entry, "districtId", prop->districtId);
      read.propPrefByUid.insert_or_assign(ParseKey<int64_t>(key), std::move(prop));
    }
  }
  // The counter must survive with the props: after a saved 7 the next id is 8, while a restart
  // from 0 would hand out ids that stored props already use.
  pContext.ReadMember(pIn, "instanceIdGenerator", read.instanceIdGenerator);
  // Replaces the whole record, so entries absent from the JSON disappear. Holders of earlier
  // shared entries keep the old objects, not the new ones.
  pValue = std::move(read);
}

}  // namespace vyk::quillon
