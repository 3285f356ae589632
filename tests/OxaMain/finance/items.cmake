# (filled by the pages' tests)
