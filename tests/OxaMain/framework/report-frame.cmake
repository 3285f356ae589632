# (filled by the helpers' tests)
