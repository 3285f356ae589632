/*
 * Builds the templates of the control's dialogs and moves lengths, colours and alignments between
 * their controls and the note template's values. A dialog collects its items with AddLabelled and
 * EditItem and hands them to Frame, which adds the buttons. The DDX_ functions work in both
 * directions, chosen by m_bSaveAndValidate. On saving, the length and colour exchanges pass bad
 * input to Refuse, which does not return, so the caller's value stays unchanged.
 */
#include "NoteDialogSupport.h"

#include <cmath>

namespace platform::kits::print::dialogs {
namespace {

CString ControlText(CDataExchange* pDX, int id)
{
    const HWND control = pDX->PrepareEditCtrl(id);
    // Holds 255 characters and the terminator; longer text is cut.
    char16_t buffer[256] = {};
    GetWindowTextW(control, buffer, 256);
    return CString(buffer).Trim();
}

void ShowText(CDataExchange* pDX, int id, const QString& text)
{
    SetWindowTextW(pDX->PrepareEditCtrl(id), ToCString(text));
}

} // namespace

platform::DialogTemplate Frame(const char16_t* caption, int cx, int cy, std::vector<platform::DialogItem> items)
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.caption = caption;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
    // The buttons come after the caller's items, so they are last in the tab order. For cx = 200,
    // 确定 spans 86 to 136 and 取消 143 to 193, which leaves 7 units to the right edge.
    items.push_back({IDOK, u"BUTTON", u"确定", BS_DEFPUSHBUTTON | kButton, 0, cx - 114, cy - 21, 50, 14});
    items.push_back({IDCANCEL, u"BUTTON", u"取消", BS_PUSHBUTTON | kButton, 0, cx - 57, cy - 21, 50, 14});
    dialog.items = std::move(items);
    return dialog;
}

platform::DialogItem EditItem(int id, int width)
{
    return platform::DialogItem{id, u"EDIT", u"", 0, 0, 0, 0, width, 13};
}

void AddLabelled(std::vector<platform::DialogItem>& items, const char16_t* label, int x, int y, int labelWidth,
                 platform::DialogItem control)
{
    items.push_back({-1, u"STATIC", label, SS_LEFT | WS_VISIBLE, 0, x, y + 2, labelWidth, 10});
    control.x = x + labelWidth;
    control.y = y;
    control.style |= WS_VISIBLE | WS_TABSTOP;
    if (control.className == u"EDIT") {
        control.style |= ES_AUTOHSCROLL;
        control.exStyle |= WS_EX_CLIENTEDGE;
    }
    items.push_back(std::move(control));
}

QString ToQString(const CString& text)
{
    return QString::fromUtf16(text.GetString(), text.GetLength());
}

CString ToCString(const QString& text)
{
    return CString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()));
}

void Refuse(CDataExchange* pDX, const char16_t* message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDX_Millimetres(CDataExchange* pDX, int id, int& tenths)
{
    if (!pDX->m_bSaveAndValidate) {
        ShowText(pDX, id, QString::number(tenths / 10.0, 'f', tenths % 10 == 0 ? 0 : 1));
        return;
    }
    bool ok = false;
    const double mm = ToQString(ControlText(pDX, id)).toDouble(&ok);
    if (!ok || !std::isfinite(mm) || mm < 0 || mm > 100000)
        Refuse(pDX, u"请输入不小于0的毫米数。");
    tenths = static_cast<int>(std::lround(mm * 10));
}

void DDX_Colour(CDataExchange* pDX, int id, std::uint32_t& colour)
{
    if (!pDX->m_bSaveAndValidate) {
        // Swaps the red and blue bytes and drops the top one: 0x000000FF becomes 0xFF0000 and is
        // shown as "#FF0000".
        const unsigned rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
        ShowText(pDX, id, QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper());
        return;
    }
    QString text = ToQString(ControlText(pDX, id));
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    const unsigned rgb = text.toUInt(&ok, 16);
    // The length test turns away short forms such as "#F00", which do parse as a number.
    if (!ok || text.size() != 6)
        Refuse(pDX, u"请输入颜色，如 #FF0000。");
    colour = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void FillAlignments(CWnd& dialog, int id)
{
    // The order matters: DDX_Alignment casts the list index straight to NoteAlign.
    for (const char16_t* name : {u"左对齐", u"居中", u"右对齐"})
        dialog.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

void DDX_Alignment(CDataExchange* pDX, int id, NoteAlign& align)
{
    int index = static_cast<int>(align);
    DDX_CBIndex(pDX, id, index);
    // An empty choice comes back as -1 and falls to Left, like any index past 2.
    if (pDX->m_bSaveAndValidate)
        align = index >= 0 && index <= 2 ? static_cast<NoteAlign>(index) : NoteAlign::Left;
}

} // namespace platform::kits::print::dialogs
