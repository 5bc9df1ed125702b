-- Follows the consumables the player uses.
Debug.Log("ConsumableUsedEvent: started")

System.RegisterForEvent("on_consumable_used", function(useCase)
  Debug.Log("ConsumableUsedEvent: use case " .. tostring(useCase))
end)
