# The old-data conversion: the bill steps.
