/*
 * Draws a 3D mesh as a UI graphic. The setters turn mesh vertices into UI vertices, store them
 * with the triangle indices, choose a material and mark the graphic dirty; OnPopulateMesh later
 * hands the stored lists to the helper. Awake has to run before a model is set, because it finds
 * the shader that SetMaterial applies. It also decides, through isInApplication, whether the
 * stored mesh or an edit-time preview cube is drawn.
 */
#include "ui/game/widgets/MeshUI.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// The vertex and triangle lists are copied by value, so clearing one view leaves the geometry of
// the other.
MeshUI::MeshUI(const MeshUI& pOther)
    : Cloneable(pOther),
      IMeshModelView(pOther),
      ModelScale(pOther.ModelScale),
      PreviewAdjustmentX(pOther.PreviewAdjustmentX),
      PreviewAdjustmentY(pOther.PreviewAdjustmentY),
      PreviewAdjustmentZ(pOther.PreviewAdjustmentZ),
      meshVerts(pOther.meshVerts),
      meshTriangles(pOther.meshTriangles) {}

void MeshUI::Awake() {
  shader3dUI = engine::Shader::Find(engine::Shader::UI_DEFAULT_WITH_CULL);
  isInApplication = engine::Application::isPlaying() && !engine::Application::IsEditMode();
}

void MeshUI::Update() {
  Graphic::Update();
  if (!engine::Application::IsEditMode()) return;
  isInApplication = false;
  // Calls the base setter by name: this class's own SetMaterial would make a new material copy at
  // every update.
  Graphic::SetMaterial(GetEditorMaterial());
}

void MeshUI::OnDestroy() {
  if (isInApplication) Clear();
}

void MeshUI::SetModel(engine::GameObject* pModel) { SetModel(pModel, engine::Matrix4x4::identity()); }

void MeshUI::SetModel(engine::GameObject* pModel, const engine::Matrix4x4& pMatrix) {
  // A null model leaves the current picture in place, whereas a null mesh, further down, empties
  // it.
  if (pModel == nullptr) return;
  const auto* filter = pModel->GetComponent<engine::MeshFilter>();
  const auto* renderer = pModel->GetComponent<engine::MeshRenderer>();
  // A missing filter or renderer is passed on as null: without a mesh nothing is drawn, and
  // without a material SetMaterial makes a blank one.
  SetModel(filter != nullptr ? filter->sharedMesh() : nullptr, renderer != nullptr ? renderer->sharedMaterialObject() : nullptr,
           pMatrix);
}

void MeshUI::SetModel(const std::shared_ptr<engine::Mesh>& pMesh, const std::shared_ptr<engine::Material>& pMaterial,
                      const engine::Matrix4x4& pMatrix) {
  // Clear must come first: the fill below appends to the lists, and Clear also drops the material
  // that the next line sets.
  Clear();
  SetMaterial(pMaterial);
  if (pMesh) {
    FillVertexList(*pMesh, meshVerts, pMatrix, 1, 1, 1);
    meshTriangles.insert(meshTriangles.end(), pMesh->triangles.begin(), pMesh->triangles.end());
  }
  SetAllDirty();
}

void MeshUI::SetMeshAndMaterial(const std::shared_ptr<engine::Mesh>& pMesh, const std::shared_ptr<engine::Material>& pMaterial,
                                const engine::Matrix4x4& pMatrix) {
  Clear();
  // Unlike SetModel, this uses the given material itself, with its own shader, and leaves
  // internal_material empty.
  Graphic::SetMaterial(pMaterial);
  if (pMesh) {
    FillVertexList(*pMesh, meshVerts, pMatrix, 1, 1, 1);
    meshTriangles.insert(meshTriangles.end(), pMesh->triangles.begin(), pMesh->triangles.end());
  }
  SetAllDirty();
}

void MeshUI::SetModels(engine::GameObject* pRoot) { SetModels(pRoot, engine::Matrix4x4::identity()); }

void MeshUI::SetModels(engine::GameObject* pRoot, const engine::Matrix4x4& pMatrix) {
  if (pRoot == nullptr) return;
  const std::vector<engine::MeshFilter*> filters = pRoot->GetComponentsInChildren<engine::MeshFilter>(true);
  const std::vector<engine::MeshRenderer*> renderers = pRoot->GetComponentsInChildren<engine::MeshRenderer>(true);
  std::vector<engine::CombineInstance> entries;
  entries.reserve(filters.size());
  for (const engine::MeshFilter* filter : filters) {
    // Each mesh gets the matrix that carries it into the space of the root's parent, so the root's
    // own position, rotation and scale count too.
    entries.push_back({filter->sharedMesh(), GetTRSBetweenTransforms(pRoot->transform(), filter->transform())});
  }
  auto combined = std::make_shared<engine::Mesh>();
  combined->CombineMeshes(entries, true, true);
  // The merged mesh is drawn with one material, that of the first renderer found; a root without
  // renderers passes null.
  SetModel(combined, renderers.empty() ? nullptr : renderers.front()->sharedMaterialObject(), pMatrix);
}

void MeshUI::SetMaterial(const std::shared_ptr<engine::Material>& pSource) {
  // The shader is changed on a private copy, so other users of the source material keep theirs.
  internal_material = pSource ? std::make_shared<engine::Material>(*pSource) : std::make_shared<engine::Material>();
  internal_material->SetShader(shader3dUI);
  Graphic::SetMaterial(internal_material);
}

void MeshUI::Clear() {
  meshVerts.clear();
  meshTriangles.clear();
  Graphic::SetMaterial(nullptr);
  internal_material.reset();
}

engine::Matrix4x4 MeshUI::GetTRSBetweenTransforms(const engine::Transform* pRoot, const engine::Transform* pSub) {
  engine::Matrix4x4 result = engine::Matrix4x4::identity();
  // Stopping at the root's parent lets the loop include the root itself. If the root is null or
  // has no parent, the walk goes up to the top of the hierarchy.
  const engine::Transform* stop = pRoot != nullptr ? pRoot->parent() : nullptr;
  for (const engine::Transform* node = pSub; node != nullptr && node != stop; node = node->parent()) {
    // Each parent is multiplied on the left, so the innermost transform acts first: a child at x =
    // 1 under a root at x = 3 with scale 2 ends at 2 x 1 + 3 = 5.
    result = engine::Matrix4x4::TRS(node->localPosition(), node->localRotation(), node->localScale()) * result;
  }
  return result;
}

void MeshUI::FillVertexList(const engine::Mesh& pMesh, std::vector<engine::UIVertex>& pVertices, const engine::Matrix4x4& pMatrix,
                            float pAdjustX, float pAdjustY, float pAdjustZ) const {
  const std::vector<engine::Color32> colors = pMesh.GetColors32();
  for (size_t i = 0; i < pMesh.vertices.size(); ++i) {
    engine::UIVertex vertex = engine::UIVertex::simpleVert();
    const engine::Vector3 v = pMesh.vertices[i];
    // With w at 0 the matrix turns and scales the vertex, but its translation part adds nothing.
    const engine::Vector4 scaled{v.x * ModelScale * pAdjustX, v.y * ModelScale * pAdjustY, v.z * ModelScale * pAdjustZ, 0};
    const engine::Vector4 placed = pMatrix * scaled;
    vertex.position = {placed.x, placed.y, placed.z};
    // Attribute lists may be shorter than the vertex list; a vertex beyond their end keeps the
    // defaults from simpleVert.
    if (i < pMesh.uv.size()) vertex.uv0 = {pMesh.uv[i].x, pMesh.uv[i].y, 0, 0};
    if (i < pMesh.uv2.size()) vertex.uv1 = {pMesh.uv2[i].x, pMesh.uv2[i].y, 0, 0};
    if (i < colors.size()) vertex.color = colors[i];
    if (i < pMesh.normals.size()) vertex.normal = pMesh.normals[i];
    if (i < pMesh.tangents.size()) vertex.tangent = pMesh.tangents[i];
    // One output vertex is added per mesh vertex, in order, so the mesh's triangle indices fit a
    // list that was empty before the call.
    pVertices.push_back(vertex);
  }
}

const std::shared_ptr<engine::Texture2D>& MeshUI::mainTexture() const {
  const std::shared_ptr<engine::Material>& drawn = material();
  // Without a material of its own that has a texture, the graphic uses plain white, which leaves
  // the vertex colours as they are.
  if (hasOwnMaterial() && drawn && drawn->mainTexture()) return drawn->mainTexture();
  return whiteTexture();
}

engine::Color32 MeshUI::PreviewColor(int pVertex) {
  static const engine::Color32 tints[8] = {{255, 255, 255, 255}, {175, 255, 255, 255}, {255, 175, 255, 255},
                                           {255, 255, 175, 255}, {255, 255, 255, 255}, {255, 175, 175, 255},
                                           {175, 255, 175, 255}, {175, 175, 255, 255}};
  // In C++ the remainder of a negative number is negative or zero, so 8 is added before the second
  // remainder: -1 becomes 7, and 9 becomes 1.
  return tints[((pVertex % 8) + 8) % 8];
}

void MeshUI::OnPopulateMesh(engine::VertexHelper& pHelper) {
  pHelper.Clear();
  if (isInApplication) {
    for (const engine::UIVertex& vertex : meshVerts) pHelper.AddVert(vertex);
    const auto count = static_cast<int>(meshVerts.size());
    // The bound drops an incomplete triangle at the end: seven indices give two triangles.
    for (size_t i = 0; i + 2 < meshTriangles.size(); i += 3) {
      const int a = meshTriangles[i], b = meshTriangles[i + 1], c = meshTriangles[i + 2];
      // A triangle that points outside the vertex list is skipped, and the others are still drawn.
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
      pHelper.AddTriangle(a, b, c);
    }
    return;
  }
  // Edit-time preview: a tinted cube, made and destroyed at once.
  engine::GameObject* cube = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  if (cube == nullptr) return;
  std::vector<engine::UIVertex> preview;
  const auto* filter = cube->GetComponent<engine::MeshFilter>();
  std::vector<int32_t> triangles;
  if (filter != nullptr && filter->sharedMesh()) {
    FillVertexList(*filter->sharedMesh(), preview, engine::Matrix4x4::identity(), PreviewAdjustmentX, PreviewAdjustmentY,
                   PreviewAdjustmentZ);
    triangles = filter->sharedMesh()->triangles;
  }
  // The vertices and triangles have been copied out by now, so nothing below reads the cube or its
  // filter.
  engine::DestroyImmediate(cube);
  for (size_t i = 0; i < preview.size(); ++i) {
    // Replaces whatever colour the mesh gave; the eight tints repeat after every eight vertices.
    preview[i].color = PreviewColor(static_cast<int>(i));
    pHelper.AddVert(preview[i]);
  }
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) pHelper.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

const std::shared_ptr<engine::Material>& MeshUI::GetEditorMaterial() {
  // Update asks for this material again and again in edit mode, so it is built once and then
  // reused.
  if (!defaultMat) {
    defaultMat = std::make_shared<engine::Material>("EditorDefault");
    defaultMat->SetShader(engine::Shader::Find(engine::Shader::UI_DEFAULT_WITH_CULL));
    defaultMat->SetMainTexture(GetCheckeredTexture());
    defaultMat->SetName("EditorDefault");
    defaultMat->hideAndDontSave = true;
  }
  return defaultMat;
}

std::shared_ptr<engine::Texture2D> MeshUI::GetCheckeredTexture() {
  // 105 pixels make seven squares of 15 on a side, and 52 is the middle pixel of 0 to 104, where
  // the red cross runs.
  constexpr int SIZE = 105;
  auto texture = engine::Texture2D::Create("Checkered", SIZE, SIZE);
  const engine::Color red{1, 0, 0, 1};
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      if (x == 52 || y == 52) {
        texture->SetPixel(x, y, red);
      } else {
        // Pixel (20, 0) lies in square 1 + 0, which is odd and so white; pixel (0, 0) is black.
        texture->SetPixel(x, y, ((x / 15) + (y / 15)) % 2 == 1 ? engine::Color::white() : engine::Color::black());
      }
    }
  }
  texture->Apply();
  texture->hideAndDontSave = true;
  return texture;
}

}  // namespace vyk::quillon
