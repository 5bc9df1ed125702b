-- Conditions: a condition set (GameData.Condition) holds or not for the player; a set succeeds on
-- all its conditions, or on any with succeedOnAny. An unknown set never holds.
local ConditionSystem = {}

local operations = {
  Equal = function(a, b) return a == b end,
  GreaterThan = function(a, b) return a > b end,
  GreaterThanOrEqual = function(a, b) return a >= b end,
  LessThan = function(a, b) return a < b end,
  LessThanOrEqual = function(a, b) return a <= b end,
}

local readers = {
  Tech = function(context, subType) return context.PlayerData.getResearchedTechLevel(tonumber(subType) or 0) end,
  Building = function(context, subType) return context.PlayerData.getHighestBuildingLevelByType(tonumber(subType) or 0) end,
  AllianceRank = function(context) return context.PlayerData.getAllianceRank() end,
  Context = function(context, subType) return tonumber(context[subType]) or 0 end,
}

function ConditionSystem.holds(condition, context)
  local read = readers[condition.type]
  local compare = operations[condition.valueOperation]
  if not read or not compare then return false end
  return compare(read(context, condition.subType), condition.value)
end

function ConditionSystem.evaluate(name, context)
  local set = context.GameData.Condition.GetFromName(name)
  if not set then return false end
  local any = false
  for _, condition in ipairs(set.conditions) do
    local ok = ConditionSystem.holds(condition, context)
    if set.succeedOnAny and ok then return true end
    if not set.succeedOnAny and not ok then return false end
    any = any or ok
  end
  if set.succeedOnAny then return false end
  return true
end

return ConditionSystem
