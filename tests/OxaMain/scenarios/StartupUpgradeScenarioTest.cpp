// The scenario of StartupUpgrade.
