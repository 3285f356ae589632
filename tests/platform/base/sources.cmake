# tests of the platform base module
