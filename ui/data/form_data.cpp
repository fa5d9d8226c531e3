// placeholder until the form data lands
