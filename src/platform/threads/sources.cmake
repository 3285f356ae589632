# sources of the threads module
