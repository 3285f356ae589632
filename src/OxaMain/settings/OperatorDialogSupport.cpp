// What the operator dialogs share.
#include "settings/OperatorDialogSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "host/MainHost.h"

namespace operators {

// The session is read off the main window: no window or an empty operator name both count as
// signed out.
bool SignedIn()
{
    return g_pMainDlg != nullptr && !g_pMainDlg->m_strUserName.IsEmpty();
}

CFont* ScreenFont()
{
    // The font object exists as long as the main window does, but it is of use only once it has a
    // GDI handle.
    if (g_pMainDlg == nullptr || g_pMainDlg->m_font.GetSafeHandle() == nullptr)
        return nullptr;
    return &g_pMainDlg->m_font;
}

void SetScreenFont(CWnd& dialog, std::initializer_list<int> controls)
{
    CFont* font = ScreenFont();
    if (font == nullptr)
        return;
    for (int id : controls) {
        // An id the dialog does not have is skipped.
        if (CWnd* control = dialog.GetDlgItem(id))
            control->SetFont(font);
    }
}

void CreateBalloon(CPPToolTip& tip, CWnd* pDialog)
{
    tip.Create(pDialog);
    tip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
    // Colours are in COLORREF order, blue first: 0xC8A08C is RGB(140, 160, 200), and 0xFFF5EB
    // below is RGB(235, 245, 255).
    tip.SetBorder(0xC8A08C, 1, 1);
    tip.SetColorBk(0xFFFFFF, 0xFFFFFF, 0xFFF5EB);
}

void ShowBalloon(CPPToolTip& tip, CWnd& control, const CString& text, bool bSelect)
{
    CRect rect;
    control.GetWindowRect(&rect);
    // In screen coordinates, 5 pixels inside the control's lower left corner: left 100 and bottom
    // 200 give (105, 195).
    CPoint at(rect.left + 5, rect.bottom - 5);
    tip.ShowHelpTooltip(&at, text);
    // The focus moves whatever bSelect is; bSelect adds the selection.
    control.SetFocus();
    if (bSelect)
        control.SendMessage(EM_SETSEL, 0, -1);
}

BOOL QueryOperators(std::vector<OperatorRow>& rows)
{
    rows.clear();
    Json::Value reply;
    if (!CMVGetJsonData().QueryUserList(u"", reply))
        return FALSE;
    // Columns are found by field name, so their order in the reply does not matter.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int id = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int usr = CMVGetJsonData::GetFieldIndex(fields, u"usr");
    const Json::Value& cells = JsonMember(reply, "rows");
    // A reply without rows counts as an empty list, not as a failure.
    if (!cells.isArray())
        return TRUE;
    // A short row or an unknown column gives a null value instead of an access out of range.
    const auto cell = [](const Json::Value& row, int index) -> Json::Value {
        return row.isArray() && index >= 0 && index < static_cast<int>(row.size()) ? row[index] : Json::Value();
    };
    for (const Json::Value& row : cells) {
        OperatorRow entry;
        entry.id.Format(u"%d", JsonInt(cell(row, id)));
        entry.usr = JsonText(cell(row, usr));
        rows.push_back(entry);
    }
    return TRUE;
}

} // namespace operators
