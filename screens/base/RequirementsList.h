#pragma once
// RequirementsList and RequirementsInfoItem: the requirement rows of a window (the zone unlock
// window's), one row object per requirement, cloned from the template under the item root.
//
//   - Set(buildings, resources, technologies) keeps the arrays and rebuilds the rows: a busy row
//     for the building upgrading first (its unique id), one for a running demolition and one for a
//     running zone unlock (id -1 both), whatever room the queue has; then a row per building,
//     resource and technology requirement in array order. Refresh repeats the last Set and Clear
//     destroys the rows; both do nothing before Init.
//   - The checks: IsQueueFree (no upgrade, demolition or zone unlock runs),
//     AreBuildingRequirementsMet, AreTechRequirementsMet (true without requirements),
//     HasEnoughResources (the resources merged by type with their amounts summed, every merged
//     amount held), AreRequirementsMet (all four).
//   - A row: icon, name, level or amount, the met or unmet mark and colour, and the go-to button:
//     a busy row opens the speed-up window focused on its building (id 0 or more) or the
//     under-construction prompt; a building row closes the stack down to its HUD and starts the
//     script ScriptOnClick with "requiredBuildingType" and "requiredBuildingLevel" (nothing when
//     none is set); a resource row opens the use-items window for the missing resource; a
//     technology row the under-construction prompt. A resource row's amount is "DIVIDE_SYMBOL"
//     with the owned quantity clamped to 0..needed and the needed amount ("N0" both).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/lists/UICollection.h"
#include "core/IDataCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "records/Requirement.h"

namespace vyk::quillon {

class PlayerBaseSharedData;
class SlotZoneRubbleSharedData;
class TechSharedData;
namespace data {
struct BuildingData;
}

class RequirementsInfoItem final : public engine::Cloneable<RequirementsInfoItem> {
 public:
  static constexpr const char* TIMER_SPRITE = "Icon_Timer";
  static constexpr const char* TECH_SPRITE = "icon_upgrade";

  void SetQueueBusyRequirement(int64_t pUniqueID);
  void SetBuildingRequirement(int32_t pType, const data::BuildingData* pBuildingData, int32_t pLevel, bool pRequirementMet);
  void SetResourceRequirement(int32_t pType, int64_t pAmount);
  void SetTechRequirement(int32_t pTechID, int32_t pLevel, bool pRequirementMet, const IGameData* pGameData);
  void SetColor(bool pRequirementMet);
  void OnClick();

  bool IsMet() const { return met; }
  bool HasAction() const { return static_cast<bool>(buttonAction); }

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> LevelLabel;
  engine::Ref<engine::Text> ButtonTextLabel;
  engine::Ref<engine::GameObject> MetIcon;
  engine::Ref<engine::GameObject> NotMetIcon;
  engine::Ref<engine::GameObject> Button;
  engine::Vector4 MetColor{1.0F, 1.0F, 1.0F, 1.0F};
  engine::Vector4 NotMetColor{1.0F, 0.0F, 0.0F, 1.0F};
  engine::Vector4 NeutralColor{1.0F, 1.0F, 1.0F, 1.0F};
  std::string ScriptOnClick;

  // The scene of a row: an icon, the three labels, the two marks and the go-to button.
  static engine::GameObject* BuildTemplate(engine::Transform* pParent, const char* pName);

 protected:
  void Awake() override;

 private:
  void ShowMet(bool pMet);
  void SetSprite(const std::string& pSprite);
  std::shared_ptr<IGameData> GameData() const;
  std::shared_ptr<library::IDataCenter> DataCenter() const;

  std::function<void()> buttonAction;
  bool met = false;
};

class RequirementsList final : public engine::Cloneable<RequirementsList> {
 public:
  RequirementsList() = default;
  // A copy keeps the scene's parts; its rows are made at its own Init.
  RequirementsList(const RequirementsList& pOther)
      : Cloneable(pOther), RequirementsItemRoot(pOther.RequirementsItemRoot), RequirementsInfoItemTemplate(pOther.RequirementsInfoItemTemplate) {}
  void Init(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter);
  void Set(std::optional<std::vector<data::requirement::Building>> pBuildingRequirements,
           std::optional<std::vector<data::requirement::Resource>> pResourceRequirements,
           std::optional<std::vector<data::requirement::Technology>> pTechRequirements);
  void Refresh();
  void SetActive(bool pIsActive);
  void Clear();

  bool IsQueueFree() const;
  bool AreBuildingRequirementsMet() const;
  bool AreTechRequirementsMet() const;
  bool HasEnoughResources() const;
  bool AreRequirementsMet() const;

  std::vector<RequirementsInfoItem*> Rows() const;

  engine::Ref<engine::Transform> RequirementsItemRoot;
  engine::Ref<engine::GameObject> RequirementsInfoItemTemplate;

 private:
  std::unique_ptr<UICollection<RequirementsInfoItem>> RequirementsInfoCollection;
  std::optional<std::vector<data::requirement::Building>> buildingRequirements;
  std::optional<std::vector<data::requirement::Resource>> resourceRequirements;
  std::optional<std::vector<data::requirement::Technology>> techRequirements;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<PlayerBaseSharedData> baseData;
  std::shared_ptr<TechSharedData> techData;
  std::shared_ptr<SlotZoneRubbleSharedData> zoneData;
};

}  // namespace vyk::quillon
