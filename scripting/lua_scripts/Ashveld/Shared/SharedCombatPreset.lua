-- Preset combats: two armies named by reference fight with the given seed.
local Combat = require("SharedCombat")
local CombatPreset = {}

CombatPreset.presets = {
  ScoutParty = { playerId = 0, mercenaries = { { troopType = 1, troopCount = 50, slot = 0, mercenary = { id = 1, level = 1 } } } },
  Garrison = { playerId = 0, mercenaries = { { troopType = 1, troopCount = 120, slot = 0, mercenary = { id = 2, level = 3 } } } },
}

function CombatPreset.SimulatePreset(context)
  local attacker = CombatPreset.presets[context.attackerReference]
  local defender = CombatPreset.presets[context.defenderReference]
  if not attacker or not defender then error("combat preset: unknown reference") end
  return Combat.Resolve(context, { attacker = { attacker }, defender = { defender }, seed = context.seed,
                                   battleStart = context.battleStart })
end

return CombatPreset
