# Tests of the business performance report.
