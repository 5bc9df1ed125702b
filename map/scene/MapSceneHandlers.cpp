#include "map/scene/MapSceneHandlers.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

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
    if (flag->gameObject()->activeInHierarchy()) flag->material()->SetColor(pColor);
  }
}

void MapResourceSceneHandler::SetLevel(int32_t pLevel) {
  if (engine::Text* label = levelLabel.Get()) label->SetText(std::to_string(pLevel));
}

void NpcBaseSceneHandler::SetLevel(int32_t pLevel) {
  if (engine::Text* label = levelLabel.Get()) label->SetText(std::to_string(pLevel));
}

}  // namespace vyk::quillon::map
