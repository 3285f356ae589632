# sources of the data module
