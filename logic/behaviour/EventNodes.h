#pragma once
// The event nodes of this engine (EventNode, NodeBase.h):
//
//   WhenEnabled  raises its event as soon as it is entered: a root WhenEnabled runs its child each
//                time the tree is enabled.
//   OnKeyPress   raises its event in a frame in which Key went down, unless its child is still
//                running (such presses are ignored).
//
// Main thread only.

#include "logic/behaviour/NodeBase.h"
#include "platform/engine/Input.h"

namespace vyk::quillon::behaviourtree {

class WhenEnabled final : public engine::Cloneable<WhenEnabled, EventNode> {
 public:
  void Enter() override { OnEventWasThrown(); }
};

class OnKeyPress final : public engine::Cloneable<OnKeyPress, EventNode> {
 public:
  engine::KeyCode Key = engine::KeyCode::None;
  void Tick(float pDeltaTime) override;
};

}  // namespace vyk::quillon::behaviourtree
