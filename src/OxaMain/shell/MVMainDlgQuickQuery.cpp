// The quick query over the main window's two record lists. A record is
// "code|name|category|..."; a result entry is the record and "|1" (list 1) or "|0" (list 2).
#include "shell/MVMainDlg.h"

#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>

namespace {

CString Field(const CString& strRecord, int nIndex)
{
    CStringArray fields;
    CUtils::SplitString(strRecord, u'|', fields);
    return nIndex < fields.GetSize() ? fields[nIndex] : CString();
}

CString Lowered(CString strText)
{
    strText.MakeLower();
    return strText;
}

// Where the search text first occurs in an entry: in name-field mode only its
// name is looked at.
int MatchPosition(const CString& strEntry, const CString& strSearch, bool bNameField)
{
    return Lowered(bNameField ? Field(strEntry, 1) : strEntry).Find(strSearch);
}

// Which records of a list a query takes.
struct Selection {
    CString strSearch; // lower case; empty takes every record
    CString strFilter; // empty: every category
    bool bSearching() const { return !strSearch.IsEmpty(); }

    bool Takes(const CString& strRecord) const
    {
        if (bSearching() && Lowered(strRecord).Find(strSearch) < 0)
            return false;
        if (strFilter.IsEmpty())
            return true;
        const CString strCategory = Field(strRecord, 2);
        // Searching, the category only has to occur in the filter text.
        return bSearching() ? strFilter.Find(strCategory) >= 0 : CMVMainDlg::InCommaList(strFilter, strCategory) != 0;
    }
};

// Appends the records of list that the selection takes, marked, until out holds nLimit entries.
void TakeRecords(const CStringArray& list, const Selection& sel, const char16_t* mark, int nLimit, CStringArray& out)
{
    for (INT_PTR i = 0; i < list.GetSize() && out.GetSize() < nLimit; ++i)
        if (sel.Takes(list[i]))
            out.Add(list[i] + mark);
}

} // namespace

BOOL CMVMainDlg::InCommaList(CString strList, CString strText)
{
    CStringArray items;
    CUtils::SplitString(strList, u',', items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i] == strText)
            return TRUE;
    return FALSE;
}

void CMVMainDlg::QuickQuery(CString strSearch, int nLimit, CStringArray& arrResult, CString strCategory,
                            int bIncludeList2)
{
    arrResult.RemoveAll();
    Selection sel;
    if (strCategory != u"-1" && strCategory != u"全部类别")
        sel.strFilter = strCategory;
    CSysBLL::GetSafeString(strSearch);
    sel.strSearch = Lowered(strSearch);

    if (sel.bSearching()) {
        CStringArray arrHits;
        TakeRecords(m_arrQuickQuery1, sel, u"|1", nLimit, arrHits);
        SortByMatchPosition(arrHits, arrResult, sel.strSearch);
    } else {
        TakeRecords(m_arrQuickQuery1, sel, u"|1", nLimit, arrResult);
    }
    if (bIncludeList2)
        TakeRecords(m_arrQuickQuery2, sel, u"|0", nLimit, arrResult);
}

void CMVMainDlg::SortByMatchPosition(const CStringArray& arrHits, CStringArray& arrResult, CString strSearch)
{
    const bool bNameField = !strSearch.IsEmpty() && strSearch[strSearch.GetLength() - 1] > 255;
    for (INT_PTR i = 0; i < arrHits.GetSize(); ++i) {
        const int nPos = MatchPosition(arrHits[i], strSearch, bNameField);
        // The first hit without a match ends the merge.
        if (nPos < 0)
            return;
        INT_PTR at = 0;
        while (at < arrResult.GetSize() && MatchPosition(arrResult[at], strSearch, bNameField) <= nPos)
            ++at;
        arrResult.InsertAt(at, arrHits[i]);
    }
}
