# Tests of migration (filled by its work).
