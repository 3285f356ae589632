# tests of the platform threads module
