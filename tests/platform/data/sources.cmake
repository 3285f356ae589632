# tests of the platform data module
