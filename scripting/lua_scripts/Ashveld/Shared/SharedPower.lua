-- Power: a mercenary counts its troops times its troop unit's power, plus ten per level.
local PowerCalculator = {}

local function unitPower(gameData, unitId)
  local unit = gameData and gameData.Unit.GetUnitData(unitId)
  if unit and unit.power and unit.power.value then return unit.power.value end
  return 1
end

function PowerCalculator.MercenaryPower(gameData, mercenary)
  local inner = mercenary.mercenary or {}
  return (mercenary.troopCount or 0) * unitPower(gameData, mercenary.troopType) + 10 * (inner.level or 0)
end

function PowerCalculator.ArmyPower(gameData, army)
  local total = 0
  for _, mercenary in ipairs(army.mercenaries or {}) do total = total + PowerCalculator.MercenaryPower(gameData, mercenary) end
  return total
end

function PowerCalculator.GetPlayerArmiesPower(context)
  local total = 0
  for _, army in ipairs(context.PlayerArmies or {}) do total = total + PowerCalculator.ArmyPower(context.GameData, army) end
  return total
end

function PowerCalculator.GetPlayerLuaPower(context)
  local total = 0
  for subType, count in pairs(context.availableUnits or {}) do total = total + count * unitPower(context.GameData, subType) end
  for _, research in ipairs(context.PlayerData.getAllTechResearch()) do
    total = total + context.GameData.Tech.GetTechPowerAtLevel(research.id, research.level)
  end
  return total
end

return PowerCalculator
