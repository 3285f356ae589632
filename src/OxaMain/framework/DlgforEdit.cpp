// CDlgforEdit: the search box's template, its hint, hover skin, painting and
// the notices to its parent.
#include "framework/DlgforEdit.h"

#include <platform/mfc/DialogTemplate.h>

namespace {

constexpr COLORREF kKey = 0xFF00FF;
constexpr int kSkinEnds = 4;
constexpr UINT kHoverPeriodMs = 10;

// The edit is multi-line, which is why PreTranslateMessage drops line breaks and WriteText sees to
// the change notice itself.
platform::DialogTemplate SearchBoxTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 116;
    dialog.cy = 40;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        {CDlgforEdit::IDC_EDIT, u"Edit", u"", WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | WS_TABSTOP, 0, 3, 5, 100,
         12},
    };
    return dialog;
}

// Registered during static initialisation, before a search box can be constructed from IDD.
const platform::DialogTemplateRegistrar g_searchBoxTemplate(CDlgforEdit::IDD, SearchBoxTemplate());

// A null bitmap gives 0 by 0, so the layout arithmetic in OnEraseBkgnd still works without a
// picture.
CSize BitmapSize(HBITMAP hBitmap)
{
    CSize size(0, 0);
    if (hBitmap != nullptr)
        CVantorWTS().GetBitmapSize(hBitmap, size);
    return size;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgforEdit, CDialog)
ON_EN_SETFOCUS(CDlgforEdit::IDC_EDIT, &CDlgforEdit::OnEditSetFocus)
ON_EN_KILLFOCUS(CDlgforEdit::IDC_EDIT, &CDlgforEdit::OnEditKillFocus)
ON_EN_CHANGE(CDlgforEdit::IDC_EDIT, &CDlgforEdit::OnEditChange)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgforEdit::CDlgforEdit(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The three bitmaps belong to this object until the destructor deletes them. They are loaded
    // once here, not at each repaint.
    CVantorWTS wts;
    const CString strWork = wts.GetWorkPath(0);
    m_hNormal = wts.LoadImageFile(strWork + u"\\skin2\\radio_png\\edit_normal.png");
    m_hHover = wts.LoadImageFile(strWork + u"\\skin2\\radio_png\\edit_on.png");
    m_hSearchIcon = wts.LoadImageFile(strWork + u"\\skin2\\btn_search_normal_1.bmp");
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CDlgforEdit::~CDlgforEdit()
{
    for (HBITMAP hBitmap : {m_hNormal, m_hHover, m_hSearchIcon}) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    m_font.DeleteObject();
    m_memBitmap.DeleteObject();
}

void CDlgforEdit::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT, m_edit);
}

BOOL CDlgforEdit::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Possible only after the base call, which attaches m_edit through DoDataExchange.
    m_edit.SetFont(&m_font, TRUE);
    return TRUE;
}

// Only stores the hint. It reaches the edit when the edit next loses the focus.
void CDlgforEdit::SetHintText(CString strText)
{
    m_strHint = strText;
}

// Gives what the edit shows, so the hint itself while that is displayed. Before the edit exists
// the result is empty.
void CDlgforEdit::GetText(CString& strText) const
{
    strText.Empty();
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.GetWindowText(strText);
}

// The message carries no text, and the parent's handler runs to its end before this returns.
void CDlgforEdit::OnTextChange()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SEARCH_TEXT_CHANGED, 0, 0);
}

// The flag tells whether SetWindowText already raised OnEditChange. If it did, no second call is
// made, so one write does not notify the parent twice.
void CDlgforEdit::WriteText(const CString& strText)
{
    m_bChangeHeard = false;
    m_edit.SetWindowText(strText);
    // A multi-line edit does not report a text the program sets.
    if (!m_bChangeHeard)
        OnEditChange();
}

// ---- focus, hint, changes ----

void CDlgforEdit::OnEditSetFocus()
{
    // The hint is recognised by comparing text, so typed text equal to the hint is cleared as
    // well.
    CString strText;
    GetText(strText);
    m_crText = kTypingColor;
    if (strText == m_strHint)
        WriteText(CString());
    m_edit.Invalidate(TRUE);
}

// The hint is written first and the user's text put back over it. With "abc" typed, the parent
// therefore gets two change notices and the edit ends on "abc"; an empty edit gives one and ends
// on the hint.
void CDlgforEdit::OnEditKillFocus()
{
    m_crText = kHintColor;
    CString strText;
    GetText(strText);
    WriteText(m_strHint);
    if (strText != m_strHint && !strText.IsEmpty())
        WriteText(strText);
    m_edit.Invalidate(TRUE);
}

void CDlgforEdit::OnEditChange()
{
    m_bChangeHeard = true;
    m_edit.Invalidate(TRUE);
    OnTextChange();
}

BOOL CDlgforEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The parent receives the edit's notifications with the same id and parameters, before this
    // dialog's own handlers run.
    if (LOWORD(wParam) == IDC_EDIT) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, wParam, lParam);
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---- keys and hover ----

BOOL CDlgforEdit::PreTranslateMessage(MSG* pMsg)
{
    // Any message passing through while the cursor is over the edit starts the hover look. The
    // timer then polls for the cursor leaving, and the m_nHover test keeps it from being set again
    // meanwhile.
    if (m_edit.GetSafeHwnd() != nullptr && m_nHover == 0 && CursorOverEdit()) {
        SetTimer(kHoverTimer, kHoverPeriodMs);
        m_nHover = 1;
        Invalidate(TRUE);
    }
    if (pMsg->hwnd == m_edit.GetSafeHwnd()) {
        // One line only; Enter and Escape go on to the owner's keys.
        if (pMsg->message == WM_CHAR && (pMsg->wParam == u'\r' || pMsg->wParam == u'\n'))
            return TRUE;
        if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
            return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgforEdit::OnTimer(UINT_PTR nIDEvent)
{
    // The cursor has left: the normal skin returns and the polling stops until the next hover.
    if (nIDEvent == kHoverTimer && !CursorOverEdit()) {
        m_nHover = 0;
        Invalidate(TRUE);
        KillTimer(kHoverTimer);
    }
    CDialog::OnTimer(nIDEvent);
}

bool CDlgforEdit::CursorOverEdit() const
{
    if (m_edit.GetSafeHwnd() == nullptr)
        return false;
    POINT pt{};
    ::GetCursorPos(&pt);
    CRect rc;
    m_edit.GetWindowRect(&rc);
    return rc.PtInRect(pt) != FALSE;
}

// ---- painting and layout ----

BOOL CDlgforEdit::OnEraseBkgnd(CDC* pDC)
{
    // Everything is drawn into a memory bitmap and copied over in one step, so no half-drawn state
    // shows. FALSE tells Windows that the background was not erased.
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return FALSE;
    // The member is reused for each repaint, so the previous bitmap is freed before one of the
    // current size is made.
    m_memBitmap.DeleteObject();
    if (!m_memBitmap.CreateCompatibleBitmap(pDC, w, h))
        return FALSE;
    CBitmap* pOld = memory.SelectObject(&m_memBitmap);
    CVantorWTS wts;
    memory.FillSolidRect(CRect(0, 0, w, h), m_crBack);
    // A picture that did not load is left out; the rest is drawn where it would be.
    const HBITMAP hBack = m_nHover != 0 ? m_hHover : m_hNormal;
    const CSize back = BitmapSize(hBack);
    // Centres the skin vertically: a box 40 high with a picture 24 high gives top 8. The search
    // icon hangs from the same top, not from a centre of its own.
    const int top = (h - back.cy) / 2;
    if (hBack != nullptr)
        wts.StretchBitmapH(&memory, hBack, CRect(3, top - 1, w - 7, top + back.cy + 2), kKey, 255, kSkinEnds);
    if (m_hSearchIcon != nullptr) {
        const CSize icon = BitmapSize(m_hSearchIcon);
        wts.DrawBitmap(&memory, m_hSearchIcon, CRect(w - 30, top, w - 8, top + icon.cy), kKey, 255);
    }
    pDC->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    // Takes m_memBitmap out of the device context, because GDI does not delete a bitmap that is
    // still selected.
    memory.SelectObject(pOld);
    return TRUE;
}

// The edit shows the skin's inside behind its text. The layer's edits take a
// brush's plain colour only (a pattern reads as black), so the edit is left
// transparent over the box's own skin painting, which shows the same picture.
HBRUSH CDlgforEdit::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only this box's own edit is drawn transparent, and only when the normal skin has loaded;
    // otherwise the default colours apply.
    if (nCtlColor != CTLCOLOR_EDIT || m_hNormal == nullptr || pWnd == nullptr ||
        pWnd->GetSafeHwnd() != m_edit.GetSafeHwnd())
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    // A stock brush is owned by the system and needs no deleting.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CDlgforEdit::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages may come before the edit is attached.
    if (m_edit.GetSafeHwnd() == nullptr)
        return;
    // A box of 200 by 40 gives an edit of 172 by 27 at (5, 9).
    m_edit.MoveWindow(5, 9, cx - 28, cy - 13);
    m_edit.SetFont(&m_font, TRUE);
}
