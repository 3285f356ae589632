# tests of the MVBLL system helpers
