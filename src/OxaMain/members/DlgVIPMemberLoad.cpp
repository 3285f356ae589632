// CDlgVIPMember: the member list from "member.q" in the search order, the grid's
// rows, and the side panel's birthday and silent lines.
#include "members/DlgVIPMember.h"

#include "members/VipMemberRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <platform/Time.h>
#include <platform/kits/Grid.h>

namespace {

constexpr COLORREF kButtonFace = RGB(255, 255, 255);
constexpr COLORREF kButtonText = RGB(0, 51, 153);

vipmember::Day Today()
{
    const CTime now = CTime::GetCurrentTime();
    return {now.GetYear(), now.GetMonth(), now.GetDay()};
}

// The reply of a "sele_sql" statement; null when it is not JSON or refuses (a failed read
// would otherwise pass for a week without birthdays).
Json::Value SelectRows(const CString& strSql)
{
    // Without a main window the result is the same null as after a failed request, so the caller
    // has one test, isNull, for both.
    if (g_pMainDlg == nullptr)
        return Json::Value();
    CString strReply, strError;
    if (!g_pMainDlg->ExecJsonText(host::SqlRequestText("sele_sql", g_pMainDlg->GetSid(), strSql), strReply, strError))
        return Json::Value();
    return CUtils::ParseJsonData(strReply);
}

CString CellOf(const Json::Value& row, int nCol)
{
    return JsonText(RowCell(row, nCol));
}

// A panel half's lines from its reply (column 0 the date, 1 the name); the placeholder when none results.
void FillPanelLines(const Json::Value& reply, CString (*line)(const CString&, const CString&, const vipmember::Day&),
                    const vipmember::Day& today, const char16_t* pszNone, CStringArray& lines)
{
    // The line function takes the name before the date, the reverse of the row's order. An empty
    // line drops its row, so a reply that has rows can still end with the placeholder alone.
    for (const Json::Value& row : ReplyRows(reply)) {
        const CString strLine = line(CellOf(row, 1), CellOf(row, 0), today);
        if (!strLine.IsEmpty())
            lines.Add(strLine);
    }
    if (lines.GetSize() == 0)
        lines.Add(pszNone);
}

} // namespace

void CDlgVIPMember::LoadMembers()
{
    Json::Value reply;
    // The search is the stored m_strSearch, so a reload after an edit or delete repeats the last
    // search taken from the box. When the query fails, the grid and m_strMemberIds stay as they
    // were.
    if (!CMVGetJsonData().QueryMembers(vipmember::kListFields, m_strSearch, reply))
        return;
    // Positions are looked up by column name, so the cells read below do not depend on the order
    // of the fields in kListFields.
    const ReplyColumns col(reply);
    const int cId = col(u"id"), cName = col(u"company_name"), cPoints = col(u"cur_score"), cLevel = col(u"level_name");
    const int cCode = col(u"code"), cLinkman = col(u"linkman"), cMobile = col(u"mobile");
    const Json::Value& rows = ReplyRows(reply);
    CStringArray records;
    records.SetSize(static_cast<INT_PTR>(rows.size()));
    INT_PTR n = 0;
    for (const Json::Value& row : rows) {
        vipmember::MemberRow member;
        member.nId = JsonInt(RowCell(row, cId));
        member.nPoints = JsonInt(RowCell(row, cPoints));
        member.strName = CellOf(row, cName);
        member.strLevel = CellOf(row, cLevel);
        member.strCode = CellOf(row, cCode);
        member.strLinkman = CellOf(row, cLinkman);
        member.strMobile = CellOf(row, cMobile);
        // Each member is packed into one text, which ShowMembers splits again at '~' and reads by
        // the REC_ positions. A change to the record's layout has to reach both sides.
        records[n++] = vipmember::MemberRecord(member, m_strSearch);
    }
    // Sorting comes before the grid is filled, because ShowMembers gives out row numbers and the
    // places in m_strMemberIds in the order of the records.
    vipmember::SortForSearch(records, m_strSearch);
    ShowMembers(records);
}

void CDlgVIPMember::ShowMembers(const CStringArray& records)
{
    if (m_hGrid == nullptr)
        return;
    // The former rows go, with their boxes and buttons: an empty row has nothing to press.
    const long nOld = SSGetMaxRows(m_hGrid);
    SSClearDataRange(m_hGrid, 1, 1, kColumns, nOld);
    SS_CELLTYPE plain, check, edit, remove, exchange;
    SSSetTypeStaticText(m_hGrid, &plain, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER | SSS_WORDWRAP);
    // m_nRowCount still holds the former list's count here, which tells how many rows carry boxes
    // and buttons. It has to be used before it is set to zero below; with no former rows the range
    // would end at row 0.
    if (m_nRowCount > 0) {
        SSSetCellTypeRange(m_hGrid, COL_CHOICE, 1, COL_CHOICE, m_nRowCount, &plain);
        SSSetCellTypeRange(m_hGrid, COL_EDIT, 1, COL_EXCHANGE, m_nRowCount, &plain);
    }
    m_strMemberIds.Empty();
    m_nRowCount = 0;
    SetGridRows(static_cast<long>(records.GetSize()));

    SSSetTypeCheckBox(m_hGrid, &check);
    constexpr long kFlatButton = SSB_PUSH | SSB_FLAT;
    SSSetTypeButton(m_hGrid, &edit, kFlatButton, u"修改", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetTypeButton(m_hGrid, &remove, kFlatButton, u"删除", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetTypeButton(m_hGrid, &exchange, kFlatButton, u"兑换", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    // Pairs each text column of the grid with the record field it shows, so a column can move
    // without a change to the record.
    static const struct {
        long col;
        int field;
    } kTexts[] = {{COL_NAME, vipmember::REC_NAME},       {COL_CODE, vipmember::REC_CODE},
                  {COL_LINKMAN, vipmember::REC_LINKMAN}, {COL_MOBILE, vipmember::REC_MOBILE},
                  {COL_LEVEL, vipmember::REC_LEVEL},     {COL_POINTS, vipmember::REC_POINTS},
                  {COL_VISIT, vipmember::REC_VISIT},     {COL_ID, vipmember::REC_ID}};
    CStringArray fields;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        // A record with too few parts is skipped and leaves no gap, since the row number comes
        // from m_nRowCount and not from i. Of three records with a short second one, the first and
        // third fill rows 1 and 2.
        if (CUtils::SplitString(records[i], u'~', fields) <= vipmember::REC_FOUND_AT)
            continue;
        const long row = m_nRowCount + 1;
        for (const auto& text : kTexts)
            SSSetData(m_hGrid, text.col, row, fields[text.field]);
        // The separator goes before each id but the first, giving for example "5~9~12". The id at
        // place n belongs to grid row n, and EditMember relies on that when it passes the row as
        // the card's position.
        if (!m_strMemberIds.IsEmpty())
            m_strMemberIds += u'~';
        m_strMemberIds += fields[vipmember::REC_ID];
        ++m_nRowCount;
    }
    // The filled rows are rows 1 to the count: their box and buttons go on in one step per column.
    if (m_nRowCount > 0) {
        SSSetCellTypeRange(m_hGrid, COL_CHOICE, 1, COL_CHOICE, m_nRowCount, &check);
        SSSetCellTypeRange(m_hGrid, COL_EDIT, 1, COL_EDIT, m_nRowCount, &edit);
        SSSetCellTypeRange(m_hGrid, COL_DELETE, 1, COL_DELETE, m_nRowCount, &remove);
        SSSetCellTypeRange(m_hGrid, COL_EXCHANGE, 1, COL_EXCHANGE, m_nRowCount, &exchange);
    }
}

void CDlgVIPMember::LoadCareLists()
{
    m_arrBirthdays.RemoveAll();
    m_arrSilent.RemoveAll();
    // One date serves both statements and the wording of the lines, so a reload that runs past
    // midnight does not mix two days.
    const vipmember::Day today = Today();
    const Json::Value birthdays = SelectRows(vipmember::BirthdayStatement(today));
    // Null means the read failed, which differs from a reply without rows: that one goes on and
    // gets the placeholder. After a failure both lists stay empty and the silent statement is not
    // sent.
    if (birthdays.isNull())
        return;
    FillPanelLines(birthdays, vipmember::BirthdayLine, today, vipmember::kNoBirthdayLine, m_arrBirthdays);
    const Json::Value silent = SelectRows(vipmember::SilentStatement(today));
    // A failure here leaves just the silent half empty; the birthday lines already collected are
    // still shown.
    if (!silent.isNull())
        FillPanelLines(silent, vipmember::SilentLine, today, vipmember::kNoSilentLine, m_arrSilent);
    InvalidatePanel();
}
