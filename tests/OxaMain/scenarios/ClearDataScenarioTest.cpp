// The scenario of ClearData.
