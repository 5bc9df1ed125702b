-- Self-checks of the shared logic and a random combat for developer screens.
local Combat = require("SharedCombat")
local json = require("json")
local SharedLogicTests = {}

function SharedLogicTests.RandomCombat(context)
  local random = context.Random.NewRandom(context.seed or context.battleStart or 0)
  local function army()
    return { playerId = 0, mercenaries = { { troopType = 1, troopCount = random.RandomRangeInt(10, 100), slot = 0,
                                              mercenary = { id = 1, level = random.RandomRangeInt(1, 10) } } } }
  end
  return Combat.Resolve(context, { attacker = { army() }, defender = { army() }, seed = random.Next(),
                                   battleStart = context.battleStart })
end

function SharedLogicTests.Run(context)
  local text = json.stringify({ a = 1, b = { 1, 2 } })
  assert(text == '{"a":1,"b":[1,2]}', "json round trip")
  assert(json.parse(text).b[2] == 2, "json parse")
  return true
end

return SharedLogicTests
