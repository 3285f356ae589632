# Tests of the old-data conversion (oldprices).
