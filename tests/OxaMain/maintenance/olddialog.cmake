# Tests of the old-data conversion (olddialog).
