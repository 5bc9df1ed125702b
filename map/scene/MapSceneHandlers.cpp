/*
 * Writes levels, names and alliance marks into the label components of map entity objects, and
 * reads them back as text for the log. The copy constructors first take over the source's
 * references; during an object copy they also queue a fixup that swaps these for the copy's own
 * components. The setters resolve each reference at the time of the call, so a label that has gone
 * is passed over.
 */
#include "map/scene/MapSceneHandlers.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

namespace {

// A copy's label points at the copied object's label, once the whole object is copied.
template <class Handler>
void RemapLevelLabel(Handler* pHandler, std::weak_ptr<const void> pLife) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The fixup runs later than the constructor that queued it, so it carries a life token: if the
  // handler has been destroyed by then, its pointer is not touched.
  engine::CloneRemap::AddFixup([pHandler, life = std::move(pLife)](const engine::CloneRemap& pMap) {
    if (!life.expired()) pHandler->levelLabel = pMap.CopyOfAs(pHandler->levelLabel.Get());
  });
}

}  // namespace

MapBaseSceneHandler::MapBaseSceneHandler(const MapBaseSceneHandler& pOther)
    : Cloneable(pOther),
      levelLabel(pOther.levelLabel),
      playerNameLabel(pOther.playerNameLabel),
      allianceTagLabel(pOther.allianceTagLabel),
      allianceFlag(pOther.allianceFlag) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    // The list holds pointers to the members, so the loop rewrites the members themselves and not
    // copies of the references.
    for (auto* label : {&levelLabel, &playerNameLabel, &allianceTagLabel}) *label = pMap.CopyOfAs(label->Get());
    allianceFlag = pMap.CopyOfAs(allianceFlag.Get());
  });
}

MapResourceSceneHandler::MapResourceSceneHandler(const MapResourceSceneHandler& pOther)
    : Cloneable(pOther), levelLabel(pOther.levelLabel) {
  RemapLevelLabel(this, LifeToken());
}

NpcBaseSceneHandler::NpcBaseSceneHandler(const NpcBaseSceneHandler& pOther)
    : Cloneable(pOther), levelLabel(pOther.levelLabel) {
  RemapLevelLabel(this, LifeToken());
}

void MapBaseSceneHandler::SetLevel(int32_t pLevel) {
  if (engine::Text* label = levelLabel.Get()) label->SetText(std::to_string(pLevel));
}

void MapBaseSceneHandler::SetName(const std::string& pName) {
  if (engine::Text* label = playerNameLabel.Get()) label->SetText(pName);
}

void MapBaseSceneHandler::SetAlliance(const std::optional<std::string>& pTag, engine::Color pColor) {
  if (engine::Text* label = allianceTagLabel.Get()) {
    label->SetEnabled(pTag.has_value());
    if (pTag) label->SetText(*pTag);
  }
  if (engine::Renderer* flag = allianceFlag.Get()) {
    flag->gameObject()->SetActive(pTag.has_value());
    // Order matters: this reads the hierarchy state after SetActive, so no colour is written when
    // the tag is absent or a parent object is inactive.
    if (flag->gameObject()->activeInHierarchy()) flag->material()->SetColor(pColor);
  }
}

void MapResourceSceneHandler::SetLevel(int32_t pLevel) {
  if (engine::Text* label = levelLabel.Get()) label->SetText(std::to_string(pLevel));
}

void NpcBaseSceneHandler::SetLevel(int32_t pLevel) {
  if (engine::Text* label = levelLabel.Get()) label->SetText(std::to_string(pLevel));
}

std::string DescribeLabels(engine::GameObject* pObject) {
  if (pObject == nullptr) return {};
  // A dash stands for a missing label, which keeps it distinct from a label whose text is empty.
  const auto textOf = [](const engine::Ref<engine::Text>& pLabel) { return pLabel ? pLabel->text() : std::string("-"); };
  if (auto* base = pObject->GetComponent<MapBaseSceneHandler>()) {
    // The enabled flag decides, not the text: SetAlliance leaves the former tag text in the label
    // when it is called without a tag.
    const engine::Text* tag = base->allianceTagLabel.Get();
    return "level " + textOf(base->levelLabel) + ", name \"" + textOf(base->playerNameLabel) + "\", " +
           (tag != nullptr && tag->enabled() ? "alliance [" + tag->text() + "]" : std::string("no alliance"));
  }
  if (auto* field = pObject->GetComponent<MapResourceSceneHandler>()) return "level " + textOf(field->levelLabel);
  if (auto* camp = pObject->GetComponent<NpcBaseSceneHandler>()) return "level " + textOf(camp->levelLabel);
  return {};
}

}  // namespace vyk::quillon::map
