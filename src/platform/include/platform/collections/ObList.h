// CObList: a list of CObject pointers with CList's members (the block size is
// taken and not needed). The list owns nothing: removing an element leaves the
// object alone.
#pragma once

#include <platform/collections/List.h>

class CObject;

class CObList : public CList<CObject*, CObject*> {
public:
    CObList() = default;
    explicit CObList(INT_PTR blockSize) : CList(blockSize) {}
};
