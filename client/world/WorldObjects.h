#pragma once
// The small pieces the code-built base scene is made of: a named child object, and a drawn cube
// without a collider of its own. Main thread only.

#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::world {

inline engine::GameObject* Child(engine::Transform* pParent, std::string pName) {
  engine::GameObject* object = engine::GameObject::Create(std::move(pName));
  object->transform()->SetParent(pParent, false);
  return object;
}

inline engine::GameObject* Piece(engine::Transform* pParent, std::string pName) {
  engine::GameObject* piece = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  piece->SetName(std::move(pName));
  piece->transform()->SetParent(pParent, false);
  engine::DestroyImmediate(piece->GetComponent<engine::BoxShapeCollider>());
  return piece;
}

}  // namespace vyk::quillon::world
