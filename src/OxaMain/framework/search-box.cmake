# (filled by the helpers' sources)
