// The notification interface through which the online-shop pages and the app
// modules loaded for them report to the main window.
#pragma once

#include <platform/CString.h>

class CNimbrookListen {
  public:
    explicit CNimbrookListen(int nKind) : m_nKind(nKind) {}
    virtual ~CNimbrookListen() { m_nKind = 0; }

    // One event: its code, a text, a value, a second value and a second text;
    // the two last integers are carried but no event uses them.
    virtual int OnEvent(int nCode, CString strText, int nValue, int nValue2, CString strText2, int nSpare1,
                        int nSpare2) = 0;

  protected:
    int m_nKind;
};
