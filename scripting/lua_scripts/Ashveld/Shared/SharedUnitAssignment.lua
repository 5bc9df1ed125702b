-- Troop assignment: the chosen mercenaries in order take troops of the subtype with the most
-- units left (the lower subtype on a tie), each up to its troop limit (maxTroopOverride, else 100
-- per level).
local assignment = {}

local function limitOf(mercenary)
  if mercenary.maxTroopOverride and mercenary.maxTroopOverride > 0 then return mercenary.maxTroopOverride end
  return 100 * math.max(1, (mercenary.mercenary and mercenary.mercenary.level) or 1)
end

function assignment.request(context)
  local left = {}
  for subType, count in pairs(context.availableUnits or {}) do left[subType] = count end
  local result = {}
  for _, chosen in ipairs(context.chosenMercenaries or {}) do
    local best, bestCount = nil, 0
    for subType, count in pairs(left) do
      if count > bestCount or (count == bestCount and best and subType < best) then best, bestCount = subType, count end
    end
    local mercenary = {}
    for k, v in pairs(chosen) do mercenary[k] = v end
    if best then
      local take = math.min(bestCount, limitOf(chosen))
      mercenary.troopType = best
      mercenary.troopCount = take
      left[best] = bestCount - take
    else
      mercenary.troopCount = 0
    end
    result[#result + 1] = mercenary
  end
  return result
end

return assignment
