-- Combat: a deterministic duel of the two sides' total power, each side's power scaled by a luck
-- factor from 0.9 to 1.1 drawn from the shared generator with the combat's seed. The stronger
-- side wins; each side loses troops in proportion to the other side's share of the total power.
local Power = require("SharedPower")
local Combat = {}

-- The damage a skill's action shows per skill level.
Combat.SKILL_DAMAGE_PER_LEVEL = 10

-- Every participant gets its id in the battle, counted on from ids.next.
local function copyArmies(armies, survivorShare, ids)
  local result = {}
  for i, army in ipairs(armies or {}) do
    local copy = { playerId = army.playerId, boosts = army.boosts, mercenaries = {} }
    for j, mercenary in ipairs(army.mercenaries or {}) do
      local m = {}
      for k, v in pairs(mercenary) do m[k] = v end
      local survivors = math.floor((mercenary.troopCount or 0) * survivorShare)
      m.casualties = (mercenary.troopCount or 0) - survivors
      m.troopCount = survivors
      m.uniqueId = ids.next
      ids.next = ids.next + 1
      copy.mercenaries[j] = m
    end
    result[i] = copy
  end
  return result
end

local function sidePower(gameData, armies)
  local total = 0
  for _, army in ipairs(armies or {}) do total = total + Power.ArmyPower(gameData, army) end
  return total
end

function Combat.Resolve(context, battle)
  local seed = battle.seed or 0
  local random = context.Random.NewRandom(seed)
  local attackerPower = sidePower(context.GameData, battle.attacker)
  local defenderPower = sidePower(context.GameData, battle.defender)
  local attackerRoll = attackerPower * (0.9 + 0.2 * random.NextDouble())
  local defenderRoll = defenderPower * (0.9 + 0.2 * random.NextDouble())
  local total = attackerRoll + defenderRoll
  local attackerShare = total > 0 and attackerRoll / total or 0.5
  local victor = attackerRoll > defenderRoll and 1 or 2
  local ids = { next = 1 }
  local finalAttacker = copyArmies(battle.attacker, attackerShare, ids)
  local finalDefender = copyArmies(battle.defender, 1 - attackerShare, ids)
  local log = {}
  if context.generateCombatLog then
    -- Every mercenary enters on its side, one round is fought (each mercenary strikes the other
    -- side's first mercenary, its strike a share of the casualties drawn after the luck rolls),
    -- and each mercenary left without troops dies.
    local function eachMercenary(armies, team, visit)
      for _, army in ipairs(armies) do
        for _, mercenary in ipairs(army.mercenaries) do visit(mercenary, team) end
      end
    end
    -- Each entry shows its mercenaries as they stand at that moment: they enter with all their
    -- troops and lose them as the strikes land (never below the survivors).
    local standing = {}
    local function asNow(mercenary)
      local shown = {}
      for k, v in pairs(mercenary) do shown[k] = v end
      shown.troopCount = standing[mercenary] or mercenary.troopCount
      return shown
    end
    local function spawn(mercenary, team)
      standing[mercenary] = (mercenary.troopCount or 0) + (mercenary.casualties or 0)
      log[#log + 1] = { logType = "Spawned", team = team, source = asNow(mercenary) }
    end
    eachMercenary(finalAttacker, 1, spawn)
    eachMercenary(finalDefender, 2, spawn)
    log[#log + 1] = { logType = "Round", subType = "Start", value = 1 }
    local function firstMercenary(armies)
      for _, army in ipairs(armies) do
        if army.mercenaries[1] then return army.mercenaries[1] end
      end
      return nil
    end
    local function strike(targets, team)
      local target = firstMercenary(targets)
      return function(mercenary)
        if target then
          local dealt = math.floor((target.casualties or 0) * (0.5 + 0.5 * random.NextDouble()))
          standing[target] = math.max(target.troopCount or 0, (standing[target] or 0) - dealt)
          log[#log + 1] = { logType = "Attack", subType = "Basic", team = team, source = asNow(mercenary),
                            target = asNow(target), value = dealt }
        end
      end
    end
    eachMercenary(finalAttacker, 1, strike(finalDefender, 1))
    eachMercenary(finalDefender, 2, strike(finalAttacker, 2))
    -- Then every mercenary casts its skills on the other side's first mercenary, in skill id
    -- order: each skill the game data knows shows its first effect, at the skill's level, with
    -- SKILL_DAMAGE_PER_LEVEL per level (the skills do not change the outcome).
    local skillTable = context.GameData and context.GameData.Skills
    local function cast(targets, team)
      local target = firstMercenary(targets)
      return function(mercenary)
        local levels = mercenary.mercenary and mercenary.mercenary.skills
        if not (target and skillTable and type(levels) == "table") then return end
        local ids = {}
        for id, level in pairs(levels) do
          local number = tonumber(id)
          if number and type(level) == "number" then ids[#ids + 1] = { id = number, level = level } end
        end
        table.sort(ids, function(a, b) return a.id < b.id end)
        for _, entry in ipairs(ids) do
          local skill = skillTable.GetSkillFromId(entry.id)
          local effect = skill and skill.effects and skill.effects[1]
          if effect and effect.reference and effect.reference ~= "" then
            log[#log + 1] = { logType = "Action", eventName = skill.reference, team = team, source = asNow(mercenary),
                              target = asNow(target), value = Combat.SKILL_DAMAGE_PER_LEVEL * entry.level,
                              context = { effectName = effect.reference, level = entry.level,
                                          source = asNow(mercenary), appliedTo = asNow(target) } }
          end
        end
      end
    end
    eachMercenary(finalAttacker, 1, cast(finalDefender, 1))
    eachMercenary(finalDefender, 2, cast(finalAttacker, 2))
    local function fallen(mercenary, team)
      if mercenary.casualties > 0 and mercenary.troopCount == 0 then
        log[#log + 1] = { logType = "Death", team = team, source = mercenary }
      end
    end
    eachMercenary(finalAttacker, 1, fallen)
    eachMercenary(finalDefender, 2, fallen)
  end
  -- The winning side's players are granted experience for each of their mercenaries, and every
  -- player's battle counts for the objectives on battle results.
  local rewardsByPlayerId, objectiveEventsByPlayerId = {}, {}
  local function settle(armies, won)
    for _, army in ipairs(armies) do
      local id = army.playerId or 0
      local rewards = rewardsByPlayerId[id] or { xpByMerc = {}, loot = {} }
      rewardsByPlayerId[id] = rewards
      for _, mercenary in ipairs(army.mercenaries) do
        local mercenaryId = mercenary.mercenary and mercenary.mercenary.id or 0
        rewards.xpByMerc[mercenaryId] = (rewards.xpByMerc[mercenaryId] or 0) + (won and 100 or 0)
      end
      objectiveEventsByPlayerId[id] = { { eventName = "BattleResults", amount = 1, json = won and "won" or "lost" } }
    end
  end
  settle(finalAttacker, victor == 1)
  settle(finalDefender, victor == 2)
  return {
    initialAttackerPower = attackerPower,
    initialDefenderPower = defenderPower,
    finalAttackerPower = sidePower(context.GameData, finalAttacker),
    finalDefenderPower = sidePower(context.GameData, finalDefender),
    rewardsByPlayerId = rewardsByPlayerId,
    objectiveEventsByPlayerId = objectiveEventsByPlayerId,
    log = log,
    victor = victor,
    victoryType = victor == 1 and 1 or 0,
    realmId = 0,
    locationType = 0,
    locationLevel = 0,
    battleStart = battle.battleStart or 0,
    tileCoord = battle.tileCoord,
    seed = seed,
    npc = 0,
    attackerLeaderId = battle.attackerLeaderId,
    defenseLeaderId = battle.defenseLeaderId,
    finalAttacker = finalAttacker,
    finalDefender = finalDefender,
    attackerDifficulty = defenderPower > 0 and attackerPower / defenderPower or 0,
    defenderDifficulty = attackerPower > 0 and defenderPower / attackerPower or 0,
  }
end

function Combat.Simulate(context)
  return Combat.Resolve(context, context)
end

function Combat.SimulateFromJson(context)
  local battle = require("json").parse(context.json)
  if type(battle) ~= "table" then error("combat: the battle text holds no table") end
  return Combat.Resolve(context, battle)
end

return Combat
