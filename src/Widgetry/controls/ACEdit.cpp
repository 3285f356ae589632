// CACEdit: attachment, modes, the search list, the combo-box pass-throughs,
// folders and the painting of the empty field.
#include <Widgetry/ACEdit.h>
#include <Widgetry/MemDC.h>

#include <platform/FileFind.h>

#include <cwctype>

namespace {

constexpr const char16_t* kListClass = u"WidgetryACListWnd";
constexpr UINT kListId = 1000;
constexpr COLORREF kCueColour = RGB(180, 180, 180);
constexpr COLORREF kFrameColour = RGB(178, 178, 178);

// Ignores case. A failed call leaves the zeroed buffer empty, which matches neither class name
// asked for in Init.
bool SameClass(HWND hwnd, const char16_t* name)
{
    char16_t cls[33] = {};
    ::GetClassNameW(hwnd, cls, 32);
    return CString(cls).CompareNoCase(name) == 0;
}

void RegisterListClass()
{
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(5));
    wc.lpszClassName = kListClass;
    ::RegisterClassW(&wc);  // fails harmlessly once it is there
}

// The part of text from..to (exclusive) copied into buffer, cut to its size.
template <std::size_t N>
void CopyPart(WCHAR (&buffer)[N], const CString& text, int from, int to)
{
    // One place is kept for the terminator, and a range that runs backwards copies nothing: a
    // five-character part in a buffer of three gives two characters and the zero.
    const int length = std::max(0, std::min(to - from, static_cast<int>(N) - 1));
    for (int i = 0; i < length; ++i)
        buffer[i] = text[from + i];
    buffer[length] = 0;
}

bool EndsWithBackslash(const CString& text)
{
    return !text.IsEmpty() && text[text.GetLength() - 1] == u'\\';
}

} // namespace

// The edit's and the combo box's notifications lead to the same handlers, so the rest of the class
// can treat both kinds of control alike.
BEGIN_MESSAGE_MAP(CACEdit, CSkinEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &CACEdit::OnChange)
    ON_CONTROL_REFLECT(CBN_EDITCHANGE, &CACEdit::OnChange)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CACEdit::OnFieldKillFocus)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CACEdit::OnFieldKillFocus)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CACEdit::OnComboDropdown)
    ON_WM_KEYDOWN()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(WM_ACEDIT_NOTIFY, &CACEdit::OnListNotify)
END_MESSAGE_MAP()

CACEdit::CACEdit() : m_pFont(new CFont)
{
    m_pFont->CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CACEdit::~CACEdit()
{
    delete m_pFont;
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

// Needs a window with a parent. Without one only the tip is stored, m_iType is left alone and no
// list is created, so a control that was never attached goes on ignoring search strings.
void CACEdit::Init(CString strTips)
{
    m_strTips = strTips;
    CWnd* parent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (parent == nullptr)
        return;
    RegisterListClass();
    CRect field;
    GetWindowRect(&field);
    // The place and size given here are provisional: FilterEntries sets both each time it shows
    // the list.
    m_Liste.CreateEx(WS_EX_TOOLWINDOW, kListClass, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_THICKFRAME,
                     CRect(field.left, field.top + 20, field.left + 200, field.top + 200), parent, kListId);
    if (SameClass(m_hWnd, u"Edit")) {
        m_iType = kEdit;
    } else if (SameClass(m_hWnd, u"ComboBox")) {
        m_iType = kCombo;
        // A combo box's text lives in its child edit, which caret and selection messages must
        // reach. There may be no child, so users of m_pEdit test it for null.
        m_pEdit = GetWindow(GW_CHILD);
    }
    if (m_iType != kNotAttached)
        m_Liste.InitList(this);
}

void CACEdit::SetMode(int nMode)
{
    // The mode is replaced, not added to. Opening on a key also brings in the list mode, because
    // the branches in OnChange and HandleKey that filter and take over entries test for that bit.
    m_iMode = nMode == ACEDIT_MODE_OPEN_ON_KEY ? (ACEDIT_MODE_OPEN_ON_KEY | ACEDIT_MODE_LIST) : nMode;
    if (m_iMode & ACEDIT_MODE_PATH)
        m_SeparationStr = u"\\";
    if (m_iMode & ACEDIT_MODE_FIELDS)
        m_Liste.m_dwFlags |= ACLIST_FIELDS;
}

// Ends in SetMode, so a mode set earlier is lost. The list gets the prefix too and puts it before
// each entry when matching: with the prefix "@", the typed "@ab" finds the entry "abc".
void CACEdit::SetSeparator(LPCWSTR lpszSeparators, wchar_t chPrefix)
{
    m_SeparationStr = lpszSeparators != nullptr ? lpszSeparators : u"";
    m_PrefixChar = static_cast<WCHAR>(chPrefix);
    m_Liste.m_chPrefix = static_cast<WCHAR>(chPrefix);
    SetMode(ACEDIT_MODE_SEPARATION);
}

// Strings added before a successful Init are dropped. Unlike the array forms this one neither
// clears nor sorts the list.
void CACEdit::AddSearchString(LPCWSTR lpszString)
{
    if (m_iType == kNotAttached || lpszString == nullptr)
        return;
    m_Liste.AddSearchString(lpszString);
}

// The array must end with a null pointer. Its strings replace the present entries and are sorted
// once, after the last one is in.
void CACEdit::AddSearchStrings(LPCWSTR* ppStrings)
{
    if (m_iType == kNotAttached || ppStrings == nullptr)
        return;
    m_Liste.RemoveAll();
    for (LPCWSTR* entry = ppStrings; *entry != nullptr; ++entry)
        m_Liste.AddSearchString(*entry);
    m_Liste.SortSearchStrings();
}

// The array must end with an empty string, which stops the loop; an empty string can therefore not
// be an entry.
void CACEdit::AddSearchStrings(CString* pStrings)
{
    if (m_iType == kNotAttached || pStrings == nullptr)
        return;
    m_Liste.RemoveAll();
    for (CString* entry = pStrings; !entry->IsEmpty(); ++entry)
        m_Liste.AddSearchCString(*entry);
    m_Liste.SortSearchStrings();
}

void CACEdit::RemoveSearchAll()
{
    if (m_iType != kNotAttached)
        m_Liste.RemoveAll();
}

// The folder mode has to be set before this call, otherwise the directory is ignored.
void CACEdit::SetStartDirectory(LPCWSTR lpszDirectory)
{
    if (m_iType != kNotAttached && (m_iMode & ACEDIT_MODE_FOLDER) && lpszDirectory != nullptr)
        ReadDirectory(lpszDirectory);
}

// Combo-box pass-throughs

LRESULT CACEdit::ToCombo(UINT message, WPARAM wParam, LPARAM lParam)
{
    // -1 is also CB_ERR, so on a plain edit callers see the same result as from a failed combo box
    // call.
    return m_iType == kCombo ? SendMessage(message, wParam, lParam) : -1;
}

int CACEdit::AddString(LPCWSTR lpszString)
{
    return static_cast<int>(ToCombo(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

// The caller's buffer must hold the whole entry and its terminator; the message is given no size.
int CACEdit::GetLBText(int nIndex, LPWSTR lpszText)
{
    return static_cast<int>(ToCombo(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

// On a plain edit rString keeps its value, whereas an index the combo box refuses empties it.
void CACEdit::GetLBText(int nIndex, CString& rString)
{
    if (m_iType != kCombo)
        return;
    const int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
    if (length < 0) {
        rString.Empty();
        return;
    }
    // The length reported by the combo box leaves out the terminator, hence one more character.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
    rString = CString(buffer.c_str());
}

int CACEdit::SetDroppedWidth(UINT nWidth) { return static_cast<int>(ToCombo(CB_SETDROPPEDWIDTH, nWidth)); }

int CACEdit::FindString(int nStartAfter, LPCWSTR lpszString)
{
    return static_cast<int>(
        ToCombo(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CACEdit::SelectString(int nStartAfter, LPCWSTR lpszString)
{
    return static_cast<int>(
        ToCombo(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

void CACEdit::ShowDropDown(BOOL bShowIt) { ToCombo(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
void CACEdit::ResetContent() { ToCombo(CB_RESETCONTENT); }
int CACEdit::GetCurSel() { return static_cast<int>(ToCombo(CB_GETCURSEL)); }

// Folders

void CACEdit::SplitPath(const CString& strPath)
{
    // "C:\Data\note.txt" is split into "C:", "\Data\", "note" and ".txt". Each part is cut to its
    // own buffer.
    const int n = strPath.GetLength();
    int at = 0;
    if (n >= 2 && strPath[1] == u':')
        at = 2;
    CopyPart(m_szDrive, strPath, 0, at);
    int lastSeparator = -1;
    for (int i = at; i < n; ++i)
        if (strPath[i] == u'\\' || strPath[i] == u'/')
            lastSeparator = i;
    // Without a separator the name begins after the drive: "C:note" has at = 2 and lastSeparator =
    // -1, so the name starts at 2 and the directory is empty.
    const int nameStart = lastSeparator + 1 > at ? lastSeparator + 1 : at;
    CopyPart(m_szDir, strPath, at, nameStart);
    // Dots in folder names don't count, and the last dot of the name wins: "x.tar.gz" gives
    // "x.tar" and ".gz".
    int dot = -1;
    for (int i = nameStart; i < n; ++i)
        if (strPath[i] == u'.')
            dot = i;
    const int nameEnd = dot >= 0 ? dot : n;
    CopyPart(m_szFname, strPath, nameStart, nameEnd);
    CopyPart(m_szExt, strPath, nameEnd, n);
}

void CACEdit::ReadDirectory(CString strPath)
{
    // Text without a closing backslash is taken as a partly typed name and cut back to its folder:
    // "c:\Data\no" becomes "c:\Data\".
    if (!EndsWithBackslash(strPath)) {
        SplitPath(strPath);
        strPath.Format(u"%s%s", m_szDrive, m_szDir);
    }
    if (!strPath.IsEmpty())
        strPath.SetAt(0, static_cast<WCHAR>(std::towupper(strPath[0])));
    // Kept before the backslash is added, because the entries are built on it. A bare "C:" is
    // searched as "C:\" and needs the joint below to give "C:\name".
    const CString base = strPath;
    if (!EndsWithBackslash(strPath))
        strPath += u"\\";
    // OnChange comes here on typing, so the folder read last is not read again while the list
    // still has entries.
    if (strPath.CompareNoCase(m_LastDirectory) == 0 && m_Liste.m_SearchList.GetSize() != 0)
        return;
    m_LastDirectory = strPath;
    CFileFind finder;
    BOOL more = finder.FindFile(strPath + u"*.*");
    if (more)
        m_Liste.RemoveAll();
    const CString joint = EndsWithBackslash(base) ? CString() : CString(u"\\");
    while (more) {
        // FindNextFile has to run before the first entry can be read. Its result tells whether
        // another one follows, so the entry just fetched is still handled when it is false.
        more = finder.FindNextFile();
        if (finder.IsHidden() || finder.MatchesMask(FILE_ATTRIBUTE_SYSTEM))
            continue;
        CString name = finder.GetFileName();
        if (finder.IsDirectory()) {
            if ((m_iMode & ACEDIT_MODE_NO_FOLDERS) || finder.IsDots())
                continue;
            // The backslash marks a folder in the list; in path mode HandleKey drops it when the
            // entry is taken over.
            name += u"\\";
        } else if (m_iMode & ACEDIT_MODE_NO_FILES) {
            continue;
        }
        // The filter compares from the start of the field's text, so path mode needs entries with
        // the full path while folder mode offers bare names.
        m_Liste.AddSearchCString((m_iMode & ACEDIT_MODE_FOLDER) ? name : base + joint + name);
    }
}

// Painting

void CACEdit::OnPaint()
{
    if (GetWindowTextLength() != 0) {
        Default();
        return;
    }
    // CPaintDC also validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    DrawEditBox(&dc);
}

void CACEdit::DrawEditBox(CDC* pDC)
{
    CRect window;
    GetWindowRect(&window);
    CRect rc(0, 0, window.Width(), window.Height());
    rc.DeflateRect(1, 1);
    CString text;
    GetWindowText(text);
    // From OnPaint the text is empty and the grey tip is drawn; a caller with text in the field
    // gets that text in black.
    const bool cue = text.IsEmpty();
    if (cue)
        text = m_strTips;
    pDC->SetBkMode(TRANSPARENT);
    CFont* old = pDC->SelectObject(m_pFont);
    pDC->SetTextColor(cue ? kCueColour : RGB(0, 0, 0));
    pDC->DrawText(text, &rc, DT_VCENTER);
    // The font must not stay selected in the DC, since m_pFont is a member with a life of its own.
    pDC->SelectObject(old);
}

void CACEdit::OnNcPaint()
{
    if (!(GetExStyle() & WS_EX_CLIENTEDGE)) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    CRect inside = window;
    inside.DeflateRect(2, 2);
    CRgn region;
    region.CreateRectRgnIndirect(&inside);
    // The default handler gets a region two pixels smaller on each side, in the screen coordinates
    // WM_NCPAINT expects, so it leaves the outer edge alone.
    DefWindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(static_cast<HRGN>(region)), 0);
    // A window DC counts from the window's corner: (300,200)-(420,222) becomes (0,0)-(120,22).
    // This must follow the region above, which needs screen coordinates.
    window.OffsetRect(-window.left, -window.top);
    CRect client = window;
    client.DeflateRect(2, 2);
    // Leaves a ring two pixels wide to draw on, so the white fill can't cover the text.
    dc.ExcludeClipRect(&client);
    CMemDC mem(&dc, window);
    mem->FillSolidRect(&window, RGB(255, 255, 255));
    CBrush frame(kFrameColour);
    mem->FrameRect(&window, &frame);
}

HBRUSH CACEdit::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    // The control uses the returned brush after this method has ended, so it is a member. The
    // previous one is deleted first, or each call would leave a GDI object behind.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(RGB(255, 255, 255));
    return m_brBack;
}
