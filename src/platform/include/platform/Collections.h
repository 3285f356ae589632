// The MFC collections: CArray, CList and CMap templates and their named forms.
// All are values: copies are deep, moves are cheap.
#pragma once

#include <platform/CString.h>
#include <platform/collections/Array.h>
#include <platform/collections/List.h>
#include <platform/collections/Map.h>
#include <platform/collections/ObList.h>

// Classes rather than aliases, so that headers can declare them ahead.
class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};

class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};
class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap::CMap;
};
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};

// The typed pointer forms hold TYPE directly; BASE only names MFC's storage.
template <typename BASE, typename TYPE>
class CTypedPtrArray : public CArray<TYPE, TYPE> {};
template <typename BASE, typename TYPE>
class CTypedPtrList : public CList<TYPE, TYPE> {
public:
    using CList<TYPE, TYPE>::CList;
};
template <typename BASE, typename KEY, typename VALUE>
class CTypedPtrMap : public CMap<KEY, KEY, VALUE, VALUE> {
public:
    using CMap<KEY, KEY, VALUE, VALUE>::CMap;
};
