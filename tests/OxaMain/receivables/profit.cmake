# Tests of the profit pages.
