// The scenario of Migration.
