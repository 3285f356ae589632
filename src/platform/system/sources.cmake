# sources of the system module
