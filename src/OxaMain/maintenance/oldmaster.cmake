# The old-data conversion: the master-data steps.
