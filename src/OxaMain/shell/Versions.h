// Dotted version texts: the program against the update notice and the login
// pictures, and the upgrade scripts ("<version>.sql") in version order. Each
// text is cut at its own dots; parts read as integers the way atoi reads them.
#pragma once

#include <platform/CString.h>

// -1 a lower, 1 a higher, 0 equal over four parts (the fourth is the rest after
// the third dot); -99 when either text is shorter than 3 characters.
int CompareVersion(CString a, CString b);
