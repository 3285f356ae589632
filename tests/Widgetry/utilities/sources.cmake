# tests of the Widgetry utilities
