# Tests of upgrade (filled by its work).
