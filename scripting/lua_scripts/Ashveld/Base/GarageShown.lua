-- Runs each time the garage window shows: the hook of the garage's guided steps.
Debug.Log("GarageShown: the garage is open")
