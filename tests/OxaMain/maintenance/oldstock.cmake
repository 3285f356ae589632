# Tests of the old-data conversion (oldstock).
