# The old-data conversion: the run, the script runner and the store-level steps.
