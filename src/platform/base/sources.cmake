# sources of the base module
