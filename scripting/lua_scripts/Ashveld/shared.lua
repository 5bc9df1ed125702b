-- The shared game logic: returns the table of modules the client calls by name.
-- Every rule here is deterministic: the same context gives the same result.
return {
  Combat = require("SharedCombat"),
  CombatPreset = require("SharedCombatPreset"),
  SharedLogicTests = require("SharedLogicTests"),
  PowerCalculator = require("SharedPower"),
  ConditionSystem = require("SharedConditions"),
  requestUnitAssignment = require("SharedUnitAssignment"),
  IdleMarch = require("SharedIdleMarch"),
  json = require("json"),
}
