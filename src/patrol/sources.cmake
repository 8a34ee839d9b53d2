# The patrol lists: core model and operations.
