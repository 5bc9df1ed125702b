-- The resource deliveries walking across the player base.
Debug.Log("DynamicResourceDeliveryManager: started")
