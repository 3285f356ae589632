# Tests of the old-data conversion (oldgolden).
