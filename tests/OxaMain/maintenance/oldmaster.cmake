# Tests of the old-data conversion (oldmaster).
