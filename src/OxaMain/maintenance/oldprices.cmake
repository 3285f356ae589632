# The old-data conversion: the price, member, operator, picture and memo steps.
