# (filled by the pages' sources)
