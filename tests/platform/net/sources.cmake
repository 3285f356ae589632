# tests of the platform net module
