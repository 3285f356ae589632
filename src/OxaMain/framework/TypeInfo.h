// CTypeInfo: an id and a name, the items of the year and month popup. Owners
// make them on the heap and delete them before they build a new list.
#pragma once

#include <platform/CString.h>

class CTypeInfo {
  public:
    virtual ~CTypeInfo() = default;
    int m_nId = -1;
    CString m_strName;
};
