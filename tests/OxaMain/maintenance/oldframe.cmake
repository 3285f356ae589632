# Tests of the old-data conversion (oldframe).
