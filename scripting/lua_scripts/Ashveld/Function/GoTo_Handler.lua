-- Takes the player where a go-to control points. The client starts it with "requirementType"
-- (what the control asks for: "AvailableBuilder", "Building", "ConditionData", ...) and
-- "requirement" (the thing itself). A free builder opens the base builder; a request this
-- script has no place for is logged and goes nowhere.
Debug.Log("GoTo_Handler: " .. tostring(requirementType))

if requirementType == "AvailableBuilder" then
  UI.Windows.GoToBuildingMode()
else
  Debug.Log("GoTo_Handler: no place to go for " .. tostring(requirementType))
end
