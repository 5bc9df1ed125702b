-- The global script: runs for the whole session and follows what the game announces.
System.EnableScriptDebugLogging(true)
Debug.Log("global: started")

System.RegisterForEvent("on_context_changed", function(context)
  Debug.Log("global: on_context_changed " .. tostring(context))
end)

System.RegisterForEvent("bootloading_complete", function()
  Debug.Log("global: bootloading_complete")
end)

-- A control asks for a completed tutorial once more: the tutorial scripts pick it up by name.
System.RegisterForEvent("retrigger_completed_tutorial", function(tutorialName)
  Debug.Log("global: retrigger_completed_tutorial " .. tostring(tutorialName))
end)
