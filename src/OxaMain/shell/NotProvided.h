// The box for a function whose screen is not there yet.
#pragma once

class CWnd;

void ShowNotProvided(CWnd* pParent);
