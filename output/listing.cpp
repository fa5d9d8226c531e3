// placeholder until the listings land
