# Tests of backup (filled by its work).
