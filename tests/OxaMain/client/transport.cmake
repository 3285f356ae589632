# (tests of this part)
