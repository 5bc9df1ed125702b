#pragma once
// MeshUI: draws a three-dimensional model flat inside the UI canvas, as part of a window's
// layout: the model's triangles become the element's own canvas geometry (no camera, no render
// texture). A UI graphic like an image: it takes part in masks, colour and layout.
//
// What holds:
// - A vertex lands at matrix x (vertex x ModelScale, w 0): the matrix's rotation and scale apply,
//   its translation does not, so the model stays centred on the element's origin. Normals and
//   tangents are not transformed; texture coordinates, colours, normals and tangents are taken
//   only where the mesh has them (the canvas's default vertex otherwise).
// - SetModel owns a copy of the model's material drawn with "Custom/UI/DefaultWithCull"; a new
//   model or Clear releases the copy it had. SetMeshAndMaterial uses its material as it is.
// - SetModels merges every mesh below a root (inactive ones included) with their placement
//   relative to the root's parent.
// - While the game runs the geometry is the model's; at edit time it is a preview cube in eight
//   tints, drawn with the shared edit-time material (a checkered test texture). Destroying the
//   element while the game runs releases its material copy.
// - Triangles whose indices fall outside the vertex list are not drawn.
//
// Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Shader.h"
#include "platform/engine/VertexHelper.h"
#include "ui/game/widgets/IMeshModelView.h"

namespace vyk::engine {
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class MeshUI final : public engine::Cloneable<MeshUI, engine::Graphic>, public IMeshModelView {
 public:
  float ModelScale = 100;
  // The PreviewAdjustment values: the stretch of the edit-time preview cube along each axis.
  float PreviewAdjustmentX = 1;
  float PreviewAdjustmentY = 1;
  float PreviewAdjustmentZ = 1;
  std::vector<engine::UIVertex> meshVerts;
  std::vector<int> meshTriangles;
  const engine::Shader* shader3dUI = nullptr;
  bool isInApplication = false;
  // The shared edit-time material, made on first use.
  inline static std::shared_ptr<engine::Material> defaultMat;

  MeshUI() = default;
  MeshUI(const MeshUI& pOther);

  void SetModel(engine::GameObject* pModel) override;
  void SetModel(engine::GameObject* pModel, const engine::Matrix4x4& pMatrix);
  void SetModel(const std::shared_ptr<engine::Mesh>& pMesh, const std::shared_ptr<engine::Material>& pMaterial,
                const engine::Matrix4x4& pMatrix);
  void SetMeshAndMaterial(const std::shared_ptr<engine::Mesh>& pMesh, const std::shared_ptr<engine::Material>& pMaterial,
                          const engine::Matrix4x4& pMatrix);
  void SetModels(engine::GameObject* pRoot);
  void SetModels(engine::GameObject* pRoot, const engine::Matrix4x4& pMatrix);
  void SetMaterial(const std::shared_ptr<engine::Material>& pSource);
  void Clear();

  static engine::Matrix4x4 GetTRSBetweenTransforms(const engine::Transform* pRoot, const engine::Transform* pSub);
  void FillVertexList(const engine::Mesh& pMesh, std::vector<engine::UIVertex>& pVertices, const engine::Matrix4x4& pMatrix,
                      float pAdjustX, float pAdjustY, float pAdjustZ) const;

  const std::shared_ptr<engine::Texture2D>& mainTexture() const override;
  const std::shared_ptr<engine::Material>& internalMaterial() const { return internal_material; }

  static const std::shared_ptr<engine::Material>& GetEditorMaterial();
  static std::shared_ptr<engine::Texture2D> GetCheckeredTexture();
  // The preview tints, one per vertex number mod 8.
  static engine::Color32 PreviewColor(int pVertex);

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override { isInApplication = false; }
  void OnDestroy() override;
  void OnPopulateMesh(engine::VertexHelper& pHelper) override;

 private:
  std::shared_ptr<engine::Material> internal_material;
};

}  // namespace vyk::quillon
