# Tests of the old-data conversion (oldbills).
