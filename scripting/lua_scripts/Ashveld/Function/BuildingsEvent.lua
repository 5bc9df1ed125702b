-- Follows the buildings that are built or upgraded.
Debug.Log("BuildingsEvent: started")

System.RegisterForEvent("on_building_event", function(building)
  Debug.Log("BuildingsEvent: " .. tostring(building))
end)
