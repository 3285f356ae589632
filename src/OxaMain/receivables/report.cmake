# The receivables and payables reports and their host pages.
