-- Runs each time the garage window shows: the hook of the garage's guided steps. The welcome
-- story plays over the garage; the script goes on once it has ended.
Debug.Log("GarageShown: the garage is open")
if Story.Play("Welcome") then
  Debug.Log("GarageShown: the welcome story has ended")
else
  Debug.Log("GarageShown: the welcome story could not be played")
end
