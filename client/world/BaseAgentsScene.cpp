/*
 * Populates a base scene with its moving figures and the points they move between. Build puts the
 * walkable surface, the defending army, the sentry and two tagged delivery points under one tagged
 * parent, while workers, birds and a cart go under the ambience transform. The helpers only create
 * objects, attach components and hand over waypoint transforms; the walking and flying are left to
 * those components. The porter is the exception: it is stored as a template in Resources and not
 * placed in the scene. Positions derive either from the ground size or from the fixed coordinates
 * of BaseAgentsScene.
 */
#include "client/world/BaseAgentsScene.h"
#include "client/world/WorldObjects.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "base/ambience/agents/BaseCharacterManager.h"
#include "base/ambience/agents/BirdAI.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "base/ambience/agents/DynamicAgentsManager.h"
#include "base/ambience/agents/InitialPlayerAgent.h"
#include "base/ambience/agents/ObjectPathFollow.h"
#include "base/ambience/rendering/AllegianceColor.h"
#include "base/ambience/rendering/AnimateColorMaskForCharacter.h"
#include "base/ambience/scenery/AnimatedProps.h"
#include "binding/context/SceneModelContext.h"
#include "combat/replay/WorldEntity.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Shader.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

constexpr const char* TINT_PROPERTY = "_TintColor";
constexpr const char* MASK_PROPERTY = "_MaskWeight";

using world::Child;

// Returns the transform so that callers can keep it as a waypoint or reach its game object to add
// more components.
engine::Transform* Point(engine::Transform* pParent, std::string pName, engine::Vector3 pAt) {
  engine::GameObject* point = Child(pParent, std::move(pName));
  point->transform()->SetPosition(pAt);
  return point->transform();
}

void MakeDefendingArmy(engine::Transform* pParent) {
  engine::GameObject* army = Child(pParent, BaseAgentsScene::DEFENDING_ARMY_NAME);
  army->transform()->SetPosition({BaseAgentsScene::DEFENDING_ARMY_AT[0], 0.0F, BaseAgentsScene::DEFENDING_ARMY_AT[1]});
  army->AddComponent<engine::NavMeshAgent>()->speed = 2.0F;
  army->AddComponent<DynamicAgent>();
  // The display's model context first: the entity writes its health and portraits on it.
  army->AddComponent<SceneModelContext>();
  army->AddComponent<WorldEntity>();
  auto* agent = army->AddComponent<InitialPlayerAgent>();
  agent->line = army->AddComponent<engine::LineRenderer>();
  // Its figure wears the team tint of the allegiance its display shows.
  engine::GameObject* body = world::Piece(army->transform(), BaseAgentsScene::ARMY_BODY_NAME);
  // The renderer is used without a null check, so the piece made for the body must carry a
  // MeshRenderer.
  auto* renderer = body->GetComponent<engine::MeshRenderer>();
  // The material is created for this body alone, so tinting it recolours no other object.
  auto material = std::make_shared<engine::Material>("DefendingArmy_Material");
  material->SetColor(TINT_PROPERTY, engine::Color::white());
  renderer->SetSharedMaterialObject(material);
  auto* tint = body->AddComponent<AllegianceColor>();
  tint->Key = BaseAgentsScene::ARMY_TINT_KEY;
  tint->RendererTarget = renderer;
  tint->ShaderOverride.clear();
  // Its commander steps out of the colour mask as the army appears.
  engine::GameObject* commander = Child(army->transform(), BaseAgentsScene::COMMANDER_NAME);
  engine::GameObject* figure = Child(commander->transform(), "CommanderFigure");
  auto mask = std::make_shared<engine::Material>("Commander_Material");
  // The mask starts at full weight, which gives the fade below something to bring down.
  mask->SetFloat(MASK_PROPERTY, 1.0F);
  figure->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterialObject(mask);
  auto* fade = army->AddComponent<AnimateColorMaskForCharacter>();
  fade->CommanderContainer = commander;
  // Its enabling ran before the commander was named: start the fade over with it.
  fade->SetEnabled(false);
  fade->SetEnabled(true);
}

// The sentry starts on post A, the first entry of its beat. Both posts are its siblings and not
// its children: as children they would move along with the sentry, and it could never reach them.
void MakeSentry(engine::Transform* pParent) {
  engine::GameObject* sentry = Child(pParent, BaseAgentsScene::SENTRY_NAME);
  const auto& beat = BaseAgentsScene::SENTRY_BEAT;
  sentry->transform()->SetPosition({beat[0][0], 0.0F, beat[0][1]});
  sentry->AddComponent<engine::NavMeshAgent>()->speed = BaseAgentsScene::SENTRY_SPEED;
  auto* walk = sentry->AddComponent<PointToPointWalk>();
  walk->pointA = Point(pParent, "SentryPost_A", {beat[0][0], 0.0F, beat[0][1]});
  walk->pointB = Point(pParent, "SentryPost_B", {beat[1][0], 0.0F, beat[1][1]});
}

// The porter the delivery script spawns: a walking figure on the navigation mesh, stored once
// (inactive, across scene loads) for its copies.
void StorePorter() {
  // The template outlives scene loads, so a later Build finds it here and stops. Without this
  // check each Build would leave another hidden porter behind.
  if (engine::Resources::LoadTemplate(BaseAgentsScene::DELIVERY_TEMPLATE) != nullptr) return;
  engine::GameObject* porter = engine::GameObject::Create("Porter");
  // Switched off before any component is added, so that the stored porter does not start to act as
  // an agent itself.
  porter->SetActive(false);
  engine::DontDestroyOnLoad(porter);
  auto* navigation = porter->AddComponent<engine::NavMeshAgent>();
  navigation->speed = BaseAgentsScene::PORTER_SPEED;
  navigation->acceleration = 20.0F;
  porter->AddComponent<DynamicAgent>();
  world::Piece(porter->transform(), "Body");
  engine::Resources::RegisterTemplate(BaseAgentsScene::DELIVERY_TEMPLATE, porter);
}

// A point on the ground the scripts find by its own tag (not composed with its parent's).
void TaggedPoint(engine::Transform* pParent, const char* pTag, const std::array<float, 2>& pAt) {
  // The tag doubles as the object's name. The pair holds x and z; the height is always 0.
  Point(pParent, pTag, {pAt[0], 0.0F, pAt[1]})->gameObject()->AddComponent<ScriptingTag>(std::string(pTag), false);
}

void MakeWorkers(engine::Transform* pAmbience, float pSize) {
  engine::GameObject* workers = Child(pAmbience, BaseAgentsScene::WORKERS_NAME);
  for (int32_t i = 0; i < BaseAgentsScene::WORKERS; ++i) {
    engine::GameObject* worker = Child(workers->transform(), "Worker_" + std::to_string(i));
    // Workers line up diagonally inward from the corner at x = 0, z = pSize. With a size of 40,
    // worker 0 stands at (4, 36) and worker 1 at (6, 34).
    const float offset = 4.0F + static_cast<float>(i) * 2.0F;
    worker->transform()->SetPosition({offset, 0.0F, pSize - offset});
    auto* animator = worker->AddComponent<engine::Animator>();
    animator->AddState("Walk");
    animator->defaultState = "Walk";
    auto* character = worker->AddComponent<BaseCharacterManager>();
    // A square of waypoints beside the yard, one per corner.
    static constexpr std::array<std::array<float, 2>, 4> CORNERS{{{0.0F, 0.0F}, {4.0F, 0.0F}, {4.0F, -4.0F}, {0.0F, -4.0F}}};
    for (const auto& corner : CORNERS) {
      // The list's size is read before the new entry goes in, so the names count from 0 to 3. The
      // first corner has no offset, so each worker begins on its own first waypoint. For worker 0
      // on a ground of 40 the round is (4, 36), (8, 36), (8, 32), (4, 32). The waypoints hang
      // under the group, not the worker, and so stay put as it walks.
      character->WayPoints.emplace_back(Point(workers->transform(), "Worker_" + std::to_string(i) + "_Waypoint_" + std::to_string(character->WayPoints.size()),
                                              {offset + corner[0], 0.0F, pSize - offset + corner[1]}));
    }
  }
}

void MakeBirds(engine::Transform* pAmbience, float pSize) {
  engine::GameObject* birds = Child(pAmbience, BaseAgentsScene::BIRDS_NAME);
  const engine::Vector3 middle{pSize / 2.0F, BaseAgentsScene::BIRD_HEIGHT, pSize / 2.0F};
  std::vector<engine::Ref<engine::Transform>> loop;
  constexpr int32_t POINTS = 6;
  for (int32_t k = 0; k < POINTS; ++k) {
    // Dividing the full turn by POINTS spaces the points 60 degrees apart: k = 1 gives 60 degrees,
    // k = 5 gives 300. The last point therefore does not fall on the first, and the loop closes by
    // wrapping the index.
    const float angle = 6.2831853F * static_cast<float>(k) / static_cast<float>(POINTS);
    loop.emplace_back(Point(birds->transform(), "BirdPoint_" + std::to_string(k),
                            middle + engine::Vector3{std::cos(angle), 0.0F, std::sin(angle)} * BaseAgentsScene::BIRD_CIRCLE));
  }
  for (int32_t i = 0; i < BaseAgentsScene::BIRDS; ++i) {
    engine::GameObject* bird = Child(birds->transform(), "Bird_" + std::to_string(i));
    // Bird i starts on point i. This index is not wrapped, so BIRDS must not exceed POINTS.
    bird->transform()->SetPosition(loop[static_cast<size_t>(i)]->position());
    auto* animator = bird->AddComponent<engine::Animator>();
    animator->AddState("Fly", 1.0F, "Fly");
    animator->defaultState = "Fly";
    auto* ai = bird->AddComponent<BirdAI>();
    ai->pathPoints = loop;
    ai->moveSpeed = BaseAgentsScene::BIRD_SPEED;
    // Each bird heads for the point after the one it stands on; the remainder sends bird 5 on to
    // point 0.
    ai->currentIndex = (i + 1) % POINTS;
  }
}

void MakeCart(engine::Transform* pAmbience) {
  engine::GameObject* cart = Child(pAmbience, BaseAgentsScene::SUPPLY_CART_NAME);
  auto* follow = cart->AddComponent<ObjectPathFollow>();
  for (const auto& at : BaseAgentsScene::CART_ROAD) {
    follow->pathPoints.emplace_back(Point(pAmbience, "CartStop_" + std::to_string(follow->pathPoints.size()), {at[0], 0.0F, at[1]}));
  }
  // The cart begins at the first stop, so CART_ROAD needs at least one entry here, and a second
  // one for the index set below to be valid.
  cart->transform()->SetPosition(follow->pathPoints[0]->position());
  follow->moveSpeed = BaseAgentsScene::CART_SPEED;
  follow->currentIndex = 1;
}

}  // namespace

void BaseAgentsScene::Build(engine::Transform* pRoot, engine::Transform* pAmbience, float pGroundSize) {
  engine::GameObject* parent = Child(pRoot, AGENTS_PARENT_NAME);
  parent->AddComponent<ScriptingTag>(std::string(DynamicAgentsManager::DYNAMIC_AGENTS_PARENT_TAG));
  engine::GameObject* walkable = Child(parent->transform(), "WalkableGround");
  // The ground runs from 0 to pGroundSize on both x and z, so a surface of that full size is
  // centred at half of it: 20, 20 for a size of 40.
  walkable->transform()->SetPosition({pGroundSize / 2.0F, 0.0F, pGroundSize / 2.0F});
  walkable->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2(pGroundSize, pGroundSize);
  MakeDefendingArmy(parent->transform());
  MakeSentry(parent->transform());
  TaggedPoint(parent->transform(), DELIVERY_GATE_TAG, DELIVERY_GATE_AT);
  TaggedPoint(parent->transform(), DELIVERY_STORE_TAG, DELIVERY_STORE_AT);
  StorePorter();
  MakeWorkers(pAmbience, pGroundSize);
  MakeBirds(pAmbience, pGroundSize);
  MakeCart(pAmbience);
}

}  // namespace vyk::quillon
