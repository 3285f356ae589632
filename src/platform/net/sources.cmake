# sources of the net module
