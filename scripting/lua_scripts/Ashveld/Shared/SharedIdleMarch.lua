-- Idle-march rewards: ten of resource 1 per whole minute, and one of resource 2 per whole hour.
local IdleMarch = {}

function IdleMarch.GetRewards(context)
  local seconds = context.totalSecondsIdleMarch or 0
  local rewards = {}
  local minutes = math.floor(seconds / 60)
  if minutes > 0 then rewards[#rewards + 1] = { type = 1, subType = 1, amount = minutes * 10 } end
  local hours = math.floor(seconds / 3600)
  if hours > 0 then rewards[#rewards + 1] = { type = 1, subType = 2, amount = hours } end
  return rewards
end

return IdleMarch
