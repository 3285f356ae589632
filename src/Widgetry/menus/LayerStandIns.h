// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/afxwin.h>

using HMODULE = HINSTANCE;

// A list of CObject pointers with a block size, as the brush list needs it.
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};
