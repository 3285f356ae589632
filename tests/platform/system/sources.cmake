# tests of the platform system module
