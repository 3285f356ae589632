# The old-data conversion: the stock and money-flow steps.
