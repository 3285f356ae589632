// The scenario of BackupRestore.
