-- Follows the manufacturing batches that end.
Debug.Log("ManufacturingEvent: started")

System.RegisterForEvent("on_manufacturing_complete", function(queue, obtainable, amount)
  Debug.Log("ManufacturingEvent: " .. tostring(queue) .. " made " .. tostring(amount))
end)
