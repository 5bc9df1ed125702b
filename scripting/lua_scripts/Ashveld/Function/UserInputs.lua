-- The functions the game calls on the player's input and idleness. They are called directly, so
-- they must not wait on asynchronous commands.
Debug.Log("UserInputs: started")

return {
  UserHasTouched = function()
  end,
  UserHasBeenIdle = function()
    Debug.Log("UserInputs: the player has been idle")
  end,
  UserHasButtonPressed = function(buttonName)
    Debug.Log("UserInputs: button " .. tostring(buttonName))
  end,
  UserHasButtonIdled = function()
    Debug.Log("UserInputs: no button pressed for a while")
  end,
}
