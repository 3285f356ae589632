# The business performance report.
