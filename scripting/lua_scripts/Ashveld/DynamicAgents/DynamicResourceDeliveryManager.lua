-- The resource deliveries walking across the player base: each time the player comes back to the
-- base, a porter sets out from the base's gate and walks to the store beside the headquarters,
-- where it leaves the scene.
Debug.Log("DynamicResourceDeliveryManager: started")

local PORTER = "DynamicAgents/Porter"
local GATE = "DeliveryGate"
local STORE = "DeliveryStore"

local function SendPorter()
  local id = SpawnDynamicAgentTemplate(PORTER, GATE)
  if id < 0 then
    Debug.Log("DynamicResourceDeliveryManager: no porter could set out")
    return
  end
  SetDynamicAgentAutoDespawn(id, true)
  SetDespawnIfPathNotFound(id, true)
  MoveDynamicAgentToPoint(id, STORE)
  Debug.Log("DynamicResourceDeliveryManager: porter " .. tostring(id) .. " sets out")
end

System.RegisterForEvent("on_context_changed", function(context)
  if context == "MainBaseContext" then SendPorter() end
end)
