// placeholder until the headless calculator lands
