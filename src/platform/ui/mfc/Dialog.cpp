/*
 * Builds dialogs from templates and runs them, modal or modeless. DoModal() and CreateIndirect()
 * move to the GUI thread, and both paths meet in CreateFromTemplate(), which makes the window, its
 * font and its controls and then sends the initialisation message. OnInitDialog() fills the
 * controls through UpdateData(), and OnOK() reads them back. The dialog may end or lose its window
 * during initialisation, so m_bEnded and m_hWnd are checked again before it is shown or its loop
 * is run.
 */
#include "MfcState.h"

#include <platform/GuiThread.h>
#include <platform/mfc/Dialog.h>
#include <platform/mfc/WinApp.h>

#include <map>
#include <mutex>
#include <utility>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace platform::mfc {

// The fonts of the templates, made once each and kept for the process: the
// dialogs and controls that were given one may outlive any single dialog.
HFONT TemplateFont(const std::u16string& face, int points)
{
    static std::mutex lock;
    // Allocated and not deleted, so the fonts stay usable even while static objects are destroyed
    // at exit.
    static auto* fonts = new std::map<std::pair<std::u16string, int>, HFONT>;
    std::lock_guard guard(lock);
    // A missing key is inserted as null. If creating the font fails the entry stays null, and the
    // next call tries again.
    auto& font = (*fonts)[{face, points}];
    if (font == nullptr) {
        // Adding 36, half of 72, rounds to the nearest pixel: 11 points give 1092 / 72 = 15, where
        // the exact size is 14.67. The minus sign asks for character height instead of cell
        // height.
        const int height = -(points * 96 + 36) / 72;  // points at 96 DPI, rounded
        font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    }
    return font;
}

} // namespace platform::mfc

using platform::mfc::TemplateFont;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// A template rectangle in dialog units to pixels: MapDialogRect maps each of
// the four numbers alike, so sizes stay sizes.
RECT ToPixels(HWND dialog, int x, int y, int cx, int cy)
{
    RECT rect{x, y, cx, cy};
    ::MapDialogRect(dialog, &rect);
    return rect;
}

} // namespace

namespace platform::mfc {

// The owner of a modal dialog: a top-level window, the parent's or else the
// active one or the main window.
HWND ModalOwner(CWnd* parent)
{
    HWND owner = parent->GetSafeHwnd();
    if (owner == nullptr)
        owner = ::GetActiveWindow();
    if (owner == nullptr)
        owner = AfxGetMainWnd()->GetSafeHwnd();
    // A stale handle leaves the dialog without an owner; the later choices are not tried for it.
    if (owner == nullptr || !::IsWindow(owner))
        return nullptr;
    return ::GetAncestor(owner, GA_ROOT);
}

} // namespace platform::mfc

using platform::mfc::ModalOwner;

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    // A numeric id is packed into the pointer and must not be read as text. A real name is copied
    // into m_strTemplateName, so the stored pointer does not depend on the caller's buffer.
    if (lpszTemplateName == nullptr || IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszTemplateName));
    } else {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.c_str();
    }
}

std::optional<platform::DialogTemplate> CDialog::FindTemplate() const
{
    // A template given through InitModalIndirect() wins over a template name.
    if (m_indirect)
        return m_indirect;
    if (m_lpszTemplateName == nullptr)
        return std::nullopt;
    return platform::FindDialogTemplate(m_lpszTemplateName);
}

BOOL CDialog::InitModalIndirect(const platform::DialogTemplate& dialog, CWnd* pParentWnd)
{
    m_indirect = dialog;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

// Modal

INT_PTR CDialog::DoModal()
{
    INT_PTR result = -1;
    // The lambda writes to a local by reference, which relies on SendToGuiThread() returning only
    // after it has run.
    platform::SendToGuiThread([&] { result = DoModalHere(); });
    return result;
}

// Gives -1 when no template is found, when this object already has a window, or when the window
// cannot be built.
INT_PTR CDialog::DoModalHere()
{
    const auto dialog = FindTemplate();
    if (!dialog || m_hWnd != nullptr)
        return -1;
    INT_PTR result = -1;
    // If EndDialog() was called during initialisation the loop is skipped and its result is
    // returned directly.
    if (CreateFromTemplate(*dialog, ModalOwner(m_pParentWnd), true)) {
        // The loop shows the dialog, and hides it again with its owner enabled.
        result = m_bEnded ? m_nModalResult : platform::ui::RunModalLoop(m_hWnd);
        // The window may already be gone when the loop returns.
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    return result;
}

// Modeless

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (lpszTemplateName != nullptr && IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszTemplateName));
    } else if (lpszTemplateName != nullptr) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.c_str();
    }
    // A null argument leaves the name from the constructor in use. The lookup goes by name alone,
    // so a template set by InitModalIndirect() plays no part here.
    const auto dialog = platform::FindDialogTemplate(m_lpszTemplateName);
    return dialog && CreateIndirect(*dialog, pParentWnd);
}

BOOL CDialog::CreateIndirect(const platform::DialogTemplate& dialog, CWnd* pParentWnd)
{
    BOOL created = FALSE;
    platform::SendToGuiThread([&] { created = CreateModelessHere(dialog, pParentWnd); });
    return created;
}

BOOL CDialog::CreateModelessHere(const platform::DialogTemplate& dialog, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return FALSE;
    // The main window is the default parent, except when this dialog is the main window itself.
    if (pParentWnd == nullptr && AfxGetMainWnd() != this)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    if (!CreateFromTemplate(dialog, pParentWnd->GetSafeHwnd(), false))
        return FALSE;
    // Initialisation may already have ended or destroyed the dialog; it is then not shown, though
    // a dialog that was built still reports TRUE.
    if ((dialog.style & WS_VISIBLE) != 0 && m_hWnd != nullptr && !m_bEnded)
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    return TRUE;
}

// Building the window

BOOL CDialog::CreateFromTemplate(const platform::DialogTemplate& dialog, HWND hWndParent, bool modal)
{
    // Reset for each run, so that one object can be shown again without the result of its last
    // run.
    m_bEnded = false;
    m_nModalResult = -1;
    const DWORD style = dialog.style & ~WS_VISIBLE;  // shown once initialised
    const bool child = (style & WS_CHILD) != 0;
    // Created with no size, because converting dialog units needs the window's handle; the real
    // place is set below.
    CREATESTRUCT cs{nullptr, AfxGetInstanceHandle(), nullptr, hWndParent, 0, 0, 0, 0, static_cast<LONG>(style),
                    dialog.caption.c_str(), u"#32770", dialog.exStyle};
    if (!CreateHooked(cs))
        return FALSE;

    const RECT frame = ToPixels(m_hWnd, dialog.x, dialog.y, dialog.cx, dialog.cy);
    // A child's position already refers to its parent's client area, so only a popup is converted
    // to screen coordinates.
    POINT origin{frame.left, frame.top};
    if (!child && hWndParent != nullptr)
        ::ClientToScreen(hWndParent, &origin);  // a popup's position is relative to its owner
    ::SetWindowPos(m_hWnd, nullptr, origin.x, origin.y, frame.right, frame.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    if ((style & DS_CENTER) != 0)
        CenterWindow();

    HFONT font = nullptr;
    if ((style & DS_SETFONT) != 0 && !dialog.fontName.empty())
        font = TemplateFont(dialog.fontName, dialog.fontSize);
    if (font != nullptr)
        ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const platform::DialogItem& item : dialog.items) {
        // After the mapping, right and bottom hold a width and a height, not edges.
        const RECT place = ToPixels(m_hWnd, item.x, item.y, item.cx, item.cy);
        // For a child window the menu argument carries the control id, by which GetDlgItem() finds
        // it later.
        HWND control = ::CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                         place.left, place.top, place.right, place.bottom, m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                         AfxGetInstanceHandle(), nullptr);
        if (control == nullptr) {
            // As the dialog manager does: a control that cannot be made fails the dialog.
            DestroyWindow();
            return FALSE;
        }
        if (font != nullptr)
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    // Taken after any DS_CENTER centring and just before initialisation, so a difference
    // afterwards means that the handler moved the dialog.
    RECT before{};
    ::GetWindowRect(m_hWnd, &before);
    // Modal dialogs and visible templates are shown right after; a hidden modeless one waits to be shown.
    platform::ui::SendInitDialog(m_hWnd, 0, modal || (dialog.style & WS_VISIBLE) != 0);
    if (m_hWnd == nullptr)
        return FALSE;  // destroyed during its initialisation
    // A modal (or unowned) popup that its initialisation neither showed nor
    // moved is centred over its owner.
    if (!m_bEnded && !child && (style & DS_CENTER) == 0 && (modal || hWndParent == nullptr) &&
        (GetStyle() & WS_VISIBLE) == 0) {
        RECT after{};
        ::GetWindowRect(m_hWnd, &after);
        // Only the position is compared: a dialog that was resized but not moved is still centred,
        // using its new size.
        if (after.left == before.left && after.top == before.top)
            CenterWindow();
    }
    return TRUE;
}

// Initialisation and ending

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // If the controls cannot be filled, the dialog ends with -1, the same value DoModal() gives
    // when it cannot build one.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

// The flag and result are stored before the window is told, so DoModalHere() finds them even when
// the loop has not started.
void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nModalResult = nResult;
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

void CDialog::OnOK()
{
    // When reading or validation fails the dialog stays open for the operator to correct the
    // entry.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Navigation

void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

// With a zero last argument, WM_NEXTDLGCTL reads the other one as a direction: 0 for next, nonzero
// for previous.
void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// TRUE as the last argument makes WM_NEXTDLGCTL take the other one as the control to focus, so a
// null control is left out: it would not name a target.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    HWND control = pWndCtrl->GetSafeHwnd();
    if (control != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    // DM_GETDEFID packs two values: the id in the low word and DC_HASDEFID in the high word when
    // there is a default button.
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // The base class goes first and may consume the message before any dialog key handling.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Escape in a multi-line edit would be eaten by the edit.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        (::GetWindowLongPtrW(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE) != 0 &&
        platform::mfc::HasClassName(pMsg->hwnd, u"EDIT")) {
        // A disabled Cancel button blocks this shortcut, while a dialog without one still gets the
        // command, and with it OnCancel().
        HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (cancel == nullptr || ::IsWindowEnabled(cancel)) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    }
    return PreTranslateInput(pMsg);
}

BOOL CDialog::PreTranslateInput(MSG* pMsg)
{
    const bool key = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    const bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    // Messages other than keyboard and mouse input skip IsDialogMessageW() and go on to normal
    // dispatch.
    if (!key && !mouse)
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
