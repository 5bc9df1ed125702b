-- Runs each time the garage window shows: the hook of the garage's guided steps. The pointing hand
-- shows the repair gauge's button (once, however often the window shows); the welcome story
-- plays over the garage; the script goes on once it has ended.
Debug.Log("GarageShown: the garage is open")
UI.RemoveEffect({target = "Garage/RepairButton"})
UI.ApplyEffect({effect = "PointingHand", target = "Garage/RepairButton"})
if Story.Play("Welcome") then
  Debug.Log("GarageShown: the welcome story has ended")
else
  Debug.Log("GarageShown: the welcome story could not be played")
end
