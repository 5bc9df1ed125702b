#pragma once
// DecorationSpawningData: an authoring list of decoration templates and their 2D positions, kept
// on a decoration group while a scene is authored. The running client never reads it; the tool
// that writes the decoration game data lies outside the client.
//
// Main thread only.

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon::map {

class DecorationSpawningData final : public engine::Cloneable<DecorationSpawningData> {
 public:
  struct DecorationElement {
    DecorationElement(engine::Ref<engine::GameObject> pTemplate, engine::Vector2 pPosition)
        : Template(std::move(pTemplate)), Position(pPosition) {}
    engine::Ref<engine::GameObject> Template;
    engine::Vector2 Position;
  };

  std::vector<DecorationElement> Elements;
};

}  // namespace vyk::quillon::map
