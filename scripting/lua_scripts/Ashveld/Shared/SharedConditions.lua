-- Conditions: a condition set (GameData.Condition) holds or not for the player; a set succeeds on
-- all its conditions, or on any with succeedOnAny. An unknown set never holds.
--
-- Condition types (the condition table's "Type"):
--   None            always holds (a set with no requirement)
--   Tech            the researched level of the technology (sub type: its id)
--   Building        the highest level of the player's buildings of a type (sub type: its id)
--   BuildingLevel   the same, the sub type a building reference ("Farm") or id
--   ResourceAmount  the amount the player holds of a resource (sub type: its name, "Food", or id)
--   AllianceRank    the player's rank in the alliance (0 outside one)
--   PlayerLevel     the player's level (0 before the player's profile is known)
--   VipLevel        the player's VIP rank (0 likewise)
--   Context         a number of the evaluation context (sub type: its key)
--   UnitAmount      the units the player holds: of one unit (sub type: its id), else of every unit
--   IdleTime        the idle march's seconds being judged: the context's "Value" (the reward tier
--                   draws set it), 0 without one
-- A type the script does not know reads false; it is reported once per type.
--
-- A condition that cannot be read reads false and does not stop the set: a reader that fails, a
-- reader's answer or a threshold that is no number (a text such as "1,000" or "50%" is no
-- number), an operation the script does not know, a resource name the global types do not hold.
-- Each such problem of the last evaluation is listed in ConditionSystem.lastProblems (texts),
-- which the host writes to its error log.
local ConditionSystem = {}
ConditionSystem.lastProblems = {}

-- The whole part of a number, toward zero (-1.5 gives -1).
local function truncated(x)
  if x < 0 then return math.ceil(x) end
  return math.floor(x)
end

-- "Equal" compares the whole parts of the reading and of the threshold, each toward zero; the
-- others compare the numbers as they are.
local operations = {
  Equal = function(a, b) return truncated(a) == truncated(b) end,
  GreaterThan = function(a, b) return a > b end,
  GreaterThanOrEqual = function(a, b) return a >= b end,
  LessThan = function(a, b) return a < b end,
  LessThanOrEqual = function(a, b) return a <= b end,
}

local RESOURCE_TYPE = 1
local UNIT_TYPE = 7

local function buildingType(context, subType)
  local id = tonumber(subType)
  if id then return id end
  local building = context.GameData.Building.GetBuildingByReference(subType or "")
  return building and building.type or 0
end

local readers = {
  Tech = function(context, subType) return context.PlayerData.getResearchedTechLevel(tonumber(subType) or 0) end,
  Building = function(context, subType) return context.PlayerData.getHighestBuildingLevelByType(tonumber(subType) or 0) end,
  BuildingLevel = function(context, subType)
    return context.PlayerData.getHighestBuildingLevelByType(buildingType(context, subType))
  end,
  ResourceAmount = function(context, subType)
    local id = tonumber(subType)
    if not id then
      -- The global types answer 0 for a name they do not hold, and 0 is also the id of a resource
      -- (food): a 0 names a resource only when the resource of id 0 goes by that name.
      local types = context.GameData.GlobalTypeGameData
      id = types.GetResourceIdFromTypeName(subType or "")
      if id == 0 and types.GetResourceTypeNameFromId(0) ~= subType then
        error("the resource '" .. tostring(subType) .. "' is not a resource of the global types", 0)
      end
    end
    return context.PlayerData.getObtainableAmount(RESOURCE_TYPE, id)
  end,
  AllianceRank = function(context) return context.PlayerData.getAllianceRank() end,
  PlayerLevel = function(context) return context.PlayerData.getPlayerLevel() end,
  VipLevel = function(context) return context.PlayerData.getVipLevel() end,
  Context = function(context, subType) return tonumber(context[subType]) or 0 end,
  UnitAmount = function(context, subType)
    local id = tonumber(subType)
    if id then return context.PlayerData.getObtainableAmount(UNIT_TYPE, id) end
    local total = 0
    for _, unit in ipairs(context.PlayerData.getObtainablesByMajorType(UNIT_TYPE)) do
      total = total + (tonumber(unit.amount) or 0)
    end
    return total
  end,
  IdleTime = function(context) return tonumber(context.Value) or 0 end,
}

local reported = {}

local function problem(text)
  local problems = ConditionSystem.lastProblems
  if #problems < 32 then problems[#problems + 1] = "ConditionSystem: " .. text end
end

local function reportUnknown(conditionType, setName)
  local key = tostring(conditionType)
  if reported[key] then return end
  reported[key] = true
  print("ConditionSystem: the condition type '" .. key .. "' is not known; its conditions read false")
  problem("the condition type '" .. key .. "' of the set '" .. tostring(setName) .. "' is not known; its conditions read false")
end

local function isNumber(value) return type(value) == "number" and value == value end

-- Whether one condition holds; a condition that cannot be read is listed and reads false
-- (setName names it in the list).
function ConditionSystem.holds(condition, context, setName)
  if type(condition) ~= "table" then
    problem("the set '" .. tostring(setName) .. "' holds a condition that is no table; it reads false")
    return false
  end
  if condition.type == "None" then return true end
  local read = readers[condition.type]
  if not read then
    reportUnknown(condition.type, setName)
    return false
  end
  local where = "the condition " .. tostring(condition.type) .. " '" .. tostring(condition.subType) .. "' of the set '" ..
                tostring(setName) .. "'"
  local compare = operations[condition.valueOperation]
  if not compare then
    problem(where .. " has the operation '" .. tostring(condition.valueOperation) .. "', which is not known; it reads false")
    return false
  end
  if not isNumber(condition.value) then
    problem(where .. " has the value '" .. tostring(condition.value) .. "', which is no number; it reads false")
    return false
  end
  local ok, amount = pcall(read, context, condition.subType)
  if not ok then
    problem(where .. " cannot be read: " .. tostring(amount) .. "; it reads false")
    return false
  end
  if not isNumber(amount) then
    problem(where .. " read '" .. tostring(amount) .. "', which is no number; it reads false")
    return false
  end
  return compare(amount, condition.value)
end

function ConditionSystem.evaluate(name, context)
  ConditionSystem.lastProblems = {}
  local set = context.GameData.Condition.GetFromName(name)
  if not set then return false end
  local any = false
  for _, condition in ipairs(set.conditions) do
    local ok = ConditionSystem.holds(condition, context, name)
    if set.succeedOnAny and ok then return true end
    if not set.succeedOnAny and not ok then return false end
    any = any or ok
  end
  if set.succeedOnAny then return false end
  return true
end

return ConditionSystem
