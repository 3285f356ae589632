# The profit report.
