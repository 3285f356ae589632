// CPrintDlg: the window, its buttons and menus, keys, layout and panel.
#include "print/PrintDlg.h"

#include "framework/CloseBoxImages.h"
#include "framework/PopupMenuSkinner.h"
#include "print/PrintAlternatives.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <platform/FileSystem.h>

namespace {

// One row of a button table. tip and icon are null in kMenus, so SetupButtons must not read them
// for the menu buttons.
struct ButtonSpec {
    int id;
    const char16_t* caption;
    const char16_t* tip;
    const char16_t* icon; // under "\Skin2\print\"
};

using D = CPrintDlg;

// In the order of the command row.
constexpr ButtonSpec kCommands[] = {
    {D::IDC_SAVE, u"保存", u"保存", u"btn_logo_save.bmp"},
    {D::IDC_PRINT, u"打印", u"打印", u"btn_logo_print.bmp"},
    {D::IDC_PREVIEW, u"预览", u"打印预览", u"btn_logo_preview.bmp"},
    {D::IDC_PAGE_SETUP, u"页面设置", u"页面设置", u"btn_logo_page_setting.bmp"},
    {D::IDC_PRINTER_SETUP, u"打印设置", u"打印设置", u"btn_logo_print_setting.bmp"},
    {D::IDC_OTHER_SETTINGS, u"其它设置", u"其它设置", u"btn_logo_other_setting.bmp"},
    {D::IDC_RESTORE_MENU, u"恢复初始化模板", u"恢复初始模板", u"btn_logo_note.BMP"},
};
// Pixel borders of the command row, one more than there are buttons: button i runs from edge i to
// edge i + 1, so "保存" spans 13 to 70 and is 57 wide. A new command needs a new edge.
constexpr int kCommandEdges[] = {13, 70, 127, 184, 267, 350, 433, 553};

// In the order of the tool row; the first seven are the align and same-size buttons.
constexpr ButtonSpec kTools[] = {
    {D::IDC_ALIGN_TOP, nullptr, u"垂直靠上", u"btn_logo_align_top.bmp"},
    {D::IDC_ALIGN_BOTTOM, nullptr, u"垂直靠下", u"btn_logo_align_bottom.bmp"},
    {D::IDC_ALIGN_LEFT, nullptr, u"水平靠左", u"btn_logo_align_left.bmp"},
    {D::IDC_ALIGN_RIGHT, nullptr, u"水平靠右", u"btn_logo_align_right.bmp"},
    {D::IDC_SAME_HEIGHT, nullptr, u"相同高度", u"btn_logo_align_height.bmp"},
    {D::IDC_SAME_WIDTH, nullptr, u"相同宽度", u"btn_logo_align_width.bmp"},
    {D::IDC_SAME_BOTH, nullptr, u"相同宽高", u"btn_logo_align_wh.bmp"},
    {D::IDC_DRAW_LINE, nullptr, u"画直线", u"btn_logo_darwline.bmp"},
    {D::IDC_DRAW_RECT, nullptr, u"画矩形框", u"btn_logo_darwrectanlge.bmp"},
    {D::IDC_DRAW_TEXT, nullptr, u"画文本框", u"btn_logo_darwtext.bmp"},
    {D::IDC_PICTURE, nullptr, u"插入图片", u"btn_logo_picture.bmp"},
};
// EnableAlignButtons switches the first seven tools by index, so inserting a tool before them
// would grey the wrong buttons.
constexpr int kAlignButtons = 7;

constexpr ButtonSpec kMenus[] = {
    {D::IDC_MENU_FILE, u"文件", nullptr, nullptr},
    {D::IDC_MENU_EDIT, u"编辑", nullptr, nullptr},
    {D::IDC_MENU_DRAW, u"绘制", nullptr, nullptr},
    {D::IDC_MENU_OPERATE, u"操作", nullptr, nullptr},
};

// Bound by index to m_btnHidden, and created without WS_VISIBLE.
constexpr int kHiddenButtons[] = {D::IDC_RESTORE_STANDARD, D::IDC_USE_PRODUCT_CODE, D::IDC_USE_RECEIPT};

// Builds the dialog in dialog units, which gives every control a window for DoDataExchange to
// bind. The places are a first approximation; LayoutControls later sets them in pixels.
platform::DialogTemplate PrintTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 547; // 820 x 560 pixels
    dialog.cy = 344;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    dialog.items.push_back({D::IDC_CLOSE, u"BUTTON", u"", kButton, 0, 521, 0, 26, 15});
    int x = 9;
    for (const ButtonSpec& menu : kMenus) {
        dialog.items.push_back({menu.id, u"BUTTON", menu.caption, kButton, 0, x, 19, 27, 14});
        x += 30;
    }
    // Times 2/3 turns the pixel edges into horizontal dialog units: 13 becomes 8, and a width of
    // 57 becomes 38.
    for (size_t i = 0; i < std::size(kCommands); ++i)
        dialog.items.push_back({kCommands[i].id, u"BUTTON", kCommands[i].caption, kButton, 0, kCommandEdges[i] * 2 / 3,
                                34, (kCommandEdges[i + 1] - kCommandEdges[i]) * 2 / 3, 14});
    x = 11;
    for (const ButtonSpec& tool : kTools) {
        dialog.items.push_back({tool.id, u"BUTTON", u"", kButton, 0, x, 49, 17, 14});
        x += 20;
    }
    for (int id : kHiddenButtons)
        dialog.items.push_back({id, u"BUTTON", u"", BS_PUSHBUTTON | WS_TABSTOP, 0, 400, 49, 17, 14});
    dialog.items.push_back({D::IDC_NOTE, NOTE_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 4, 64, 539, 276});
    return dialog;
}

// Registers the template during static initialisation, before a CPrintDlg can be created with this
// IDD.
const platform::DialogTemplateRegistrar g_printTemplate(CPrintDlg::IDD, PrintTemplate());

// Relies on the seven ids being consecutive, 1591 to 1597. This is id order, which differs from
// the order of the buttons in kTools.
bool IsAlignButton(int id)
{
    return id >= D::IDC_ALIGN_LEFT && id <= D::IDC_SAME_BOTH;
}

} // namespace

// Only the panel painting is mapped here; button and menu commands go through OnCommand to
// RunCommand.
BEGIN_MESSAGE_MAP(CPrintDlg, CDialog)
ON_MESSAGE(WM_SKINPAINT, &CPrintDlg::OnPaintPanel)
END_MESSAGE_MAP()

CPrintDlg::CPrintDlg(CWnd* pParent) : CDialog(IDD, pParent), m_workPath(CVantorWTS().GetWorkPath()) {}

CPrintDlg::~CPrintDlg() = default;

// The loops run over the member arrays and index the tables, so each table must hold as many
// entries as its array, in the same order.
void CPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE, m_note);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    for (size_t i = 0; i < m_btnMenus.size(); ++i)
        DDX_Control(pDX, kMenus[i].id, m_btnMenus[i]);
    for (size_t i = 0; i < m_btnCommands.size(); ++i)
        DDX_Control(pDX, kCommands[i].id, m_btnCommands[i]);
    for (size_t i = 0; i < m_btnTools.size(); ++i)
        DDX_Control(pDX, kTools[i].id, m_btnTools[i]);
    for (size_t i = 0; i < m_btnHidden.size(); ++i)
        DDX_Control(pDX, kHiddenButtons[i], m_btnHidden[i]);
}

// Prepares the window in a fixed order: probe exit, event sink, buttons, page defaults, printer
// check, template, settings, and the start mode last.
BOOL CPrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_initialised = 1;
    // A probe run ends here, before printer and template are looked at; the caller still finds
    // m_initialised at 1.
    if (m_probeOnly == 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_note.SetEventSink(this);
    // Notes whether the caller filled the variables before the run, ahead of the template and
    // settings steps below.
    m_hasScreenData = !m_printVars.empty();

    ModifyStyle(WS_CAPTION | DS_MODALFRAME, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    SetWindowText(m_title);
    SetupButtons();

    // Page defaults by note type: the two list types are portrait with 30 rows, the others
    // landscape with 18. They are set before the settings are looked for, since the branch without
    // settings hands m_orientation to the control.
    if (m_noteTypeName == u"销售单列表" || m_noteTypeName == u"进货单列表") {
        m_orientation = NOTE_PORTRAIT;
        m_rowsPerPage = 30;
    } else {
        m_orientation = NOTE_LANDSCAPE;
        m_rowsPerPage = 18;
    }

    if (m_note.GetPrinterName().IsEmpty()) {
        Say(u"打印", u"您还没有安装打印机，请安装打印机！", 0, 0);
        EndDialog(IDCANCEL);
        return TRUE;
    }

    // The template in NoteFiles takes precedence; the one in BackupNoteFiles serves only when that
    // is missing. m_templatePath keeps the path that was tried last.
    m_templatePath = WorkFile(u"\\NoteFiles\\", m_noteFileName);
    if (!PathFileExists(m_templatePath))
        m_templatePath = WorkFile(u"\\BackupNoteFiles\\", m_noteFileName);
    if (!PathFileExists(m_templatePath)) {
        Say(u"打印", u"打印模板不存在！请确认！", 48, 0);
        return TRUE;
    }

    // Without usable settings the template is opened with the default orientation and the printer
    // setup is run at once.
    if (CheckSettingsFile(m_noteTypeName)) {
        ApplySettings();
    } else {
        OpenTemplate(m_templatePath);
        m_note.SetOrientation(m_orientation);
        OnPrinterSetup();
    }

    CenterWindow();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    LayoutControls();
    // Comes last because a start mode may print or preview and close the window, which needs the
    // template and the settings in place.
    RunStartMode();
    return TRUE;
}

// Menu buttons get a background only; command and tool buttons also get an icon and a tip from
// their table row. The images are looked up under m_workPath, so that must be set before the
// dialog runs.
void CPrintDlg::SetupButtons()
{
    const CString skin = m_workPath + u"\\Skin2\\";
    const CString back = skin + u"item.bk.bmp";
    SetStandardCloseImages(m_btnClose, m_workPath);
    for (CSkinBtn& menu : m_btnMenus)
        menu.SetImage(CString(), back, back, CString(), 0);
    auto iconButton = [&](CSkinBtn& button, const ButtonSpec& spec) {
        const CString icon = skin + u"print\\" + spec.icon;
        button.SetImage(CString(), back, back, CString(), 0);
        button.SetImageFront(icon, icon, CPoint(5, 1));
        button.SetAlignRight(1);
        button.SetButtonTip(spec.tip);
    };
    for (size_t i = 0; i < m_btnCommands.size(); ++i)
        iconButton(m_btnCommands[i], kCommands[i]);
    for (size_t i = 0; i < m_btnTools.size(); ++i)
        iconButton(m_btnTools[i], kTools[i]);
    // Nothing is selected yet, so there is nothing to align.
    EnableAlignButtons(false);
}

// Covers the tool row only. The matching items of the "操作" menu take their state from
// m_multiSelected each time the menu opens.
void CPrintDlg::EnableAlignButtons(bool enable)
{
    for (int i = 0; i < kAlignButtons; ++i)
        m_btnTools[static_cast<size_t>(i)].EnableWindow(enable ? TRUE : FALSE);
}

// Places the rows at fixed heights 31, 56 and 80, between the lines OnPaintPanel draws at 54, 78
// and 102. Only the close button and the template control follow the window: a client width of 820
// puts the button at 782 and makes the control 808 wide.
void CPrintDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int right = client.Width();
    const int bottom = client.Height();
    m_btnClose.MoveWindow(right - 38, 0, 38, 24, TRUE);
    for (size_t i = 0; i < m_btnMenus.size(); ++i)
        m_btnMenus[i].MoveWindow(13 + 45 * static_cast<int>(i), 31, 40, 22, TRUE);
    for (size_t i = 0; i < m_btnCommands.size(); ++i)
        m_btnCommands[i].MoveWindow(kCommandEdges[i], 56, kCommandEdges[i + 1] - kCommandEdges[i], 22, TRUE);
    for (size_t i = 0; i < m_btnTools.size(); ++i)
        m_btnTools[i].MoveWindow(17 + 30 * static_cast<int>(i), 80, 26, 22, TRUE);
    m_note.MoveWindow(6, 104, right - 12, bottom - 110, TRUE);
}

// The message carries the device context in wParam and the area in lParam; when either is null
// nothing is drawn, yet the result is still 1.
LRESULT CPrintDlg::OnPaintPanel(WPARAM wParam, LPARAM lParam)
{
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    const RECT* area = reinterpret_cast<const RECT*>(lParam);
    if (hdc == nullptr || area == nullptr)
        return 1;
    CDC* dc = CDC::FromHandle(hdc);
    const CRect rc(*area);
    CPen pen(PS_SOLID, 1, RGB(196, 196, 196));
    CBrush brush(RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(5, 30, rc.right - 5, rc.bottom - 5);
    for (int y : {54, 78, 102}) {
        dc->MoveTo(5, y);
        dc->LineTo(rc.right - 5, y);
    }
    // The old objects go back before pen and brush leave scope, because a GDI object must not be
    // deleted while it is selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    return 1;
}

// Swallows Esc and Enter, which the dialog would otherwise take as Cancel and OK and close on.
// Enter instead runs the focused button if it is in the list below.
BOOL CPrintDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        if (pMsg->wParam == VK_RETURN) {
            const HWND focus = ::GetFocus();
            // Only a direct child of this window counts; with the focus elsewhere id is 0 and
            // Enter does nothing.
            const int id = focus && ::GetParent(focus) == m_hWnd ? ::GetDlgCtrlID(focus) : 0;
            // The last range, 1587 to 1597, takes in the drawing tools, the picture button and the
            // align and same-size buttons.
            const bool runs = (id >= IDC_MENU_FILE && id <= IDC_MENU_OPERATE) || id == IDC_SAVE || id == IDC_PRINT ||
                              id == IDC_PREVIEW || id == IDC_PAGE_SETUP || id == IDC_PRINTER_SETUP ||
                              id == IDC_RESTORE_STANDARD || (id >= IDC_DRAW_LINE && id <= IDC_SAME_BOTH);
            if (runs)
                RunCommand(static_cast<UINT>(id));
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// BN_CLICKED is 0, the same code a menu choice carries, so buttons and menu items arrive alike.
// Other notifications, and ids RunCommand declines, go on to CDialog.
BOOL CPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    if ((code == BN_CLICKED || code == 0) && RunCommand(LOWORD(wParam)))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Builds the list afresh on each call, so the grey states match the current selection. An id that
// is no menu button yields an empty list.
std::vector<CPrintDlg::MenuItem> CPrintDlg::MenuItems(int menuButton) const
{
    switch (menuButton) {
    case IDC_MENU_FILE:
        return {{ID_FILE_SAVE, u"保存", true},
                {0, nullptr, true},
                {ID_FILE_PAGE_SETUP, u"页面设置", true},
                {ID_FILE_OTHER_SETTINGS, u"其他设置", true},
                {ID_FILE_PRINTER_SETUP, u"打印设置", true},
                {ID_FILE_PREVIEW, u"预览", true},
                {ID_FILE_PRINT, u"打印", true},
                {0, nullptr, true},
                {ID_FILE_CLOSE, u"关闭", true}};
    case IDC_MENU_EDIT:
        return {{ID_EDIT_HEADER_FOOTER, u"页眉页脚", true},
                {ID_EDIT_PREPRINTED, u"套打设置", true},
                {ID_EDIT_PROPERTIES, u"对象属性", m_objectSelected}};
    case IDC_MENU_DRAW:
        return {{ID_DRAW_LINE, u"直线", true},
                {ID_DRAW_RECT, u"矩形框", true},
                {ID_DRAW_TEXT, u"文本", true},
                {0, nullptr, true},
                {ID_DRAW_PICTURE, u"插入图片", true}};
    case IDC_MENU_OPERATE: {
        const bool on = m_multiSelected;
        // The order is tied to RunCommand, which derives the control's code from the offset: first
        // left, then right, top and bottom.
        return {{ID_OP_ALIGN_FIRST, u"水平靠左", on},
                {ID_OP_ALIGN_FIRST + 1, u"水平靠右", on},
                {ID_OP_ALIGN_FIRST + 2, u"垂直靠上", on},
                {ID_OP_ALIGN_FIRST + 3, u"垂直靠下", on},
                {0, nullptr, true},
                {ID_OP_SAME_FIRST, u"相同高度", on},
                {ID_OP_SAME_FIRST + 1, u"相同宽度", on},
                {ID_OP_SAME_FIRST + 2, u"相同宽高", on}};
    }
    case IDC_RESTORE_MENU: {
        std::vector<MenuItem> items;
        for (unsigned id : print::RestoreMenuItems(m_noteTypeName)) {
            // The last arm takes any remaining id, so a further restore command needs its own arm
            // or it would show the text of the second template.
            const char16_t* text = id == print::ID_RESTORE_STANDARD   ? u"恢复标准模板"
                                   : id == print::ID_USE_PRODUCT_CODE ? u"使用货品代码模板"
                                   : id == print::ID_USE_RECEIPT      ? u"使用小票模板"
                                                                      : u"使用第二套模板";
            items.push_back({id, text, true});
        }
        return items;
    }
    default:
        return {};
    }
}

// Shows the popup under its button and runs the choice. The skinner is switched on just for the
// time the menu is tracked.
void CPrintDlg::ShowMenu(int menuButton)
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    for (const MenuItem& item : MenuItems(menuButton)) {
        if (item.id == 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), item.id, item.text);
    }
    CRect button;
    if (CWnd* owner = GetDlgItem(menuButton))
        owner->GetWindowRect(&button);
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    skinner->Enable(TRUE, menu, m_hWnd);
    // TPM_RETURNCMD hands back the chosen id instead of posting a command, which is why RunCommand
    // is called directly; 0 means the menu was dismissed.
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, button.left, button.bottom, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    skinner->Enable(FALSE, menu, m_hWnd);
    if (chosen != 0)
        RunCommand(chosen);
}

// The common end of button clicks, popup choices and the Enter key. A button and its menu item
// have different ids and share one case, so a new command has to list both.
bool CPrintDlg::RunCommand(UINT id)
{
    // Sets both flags before the action, so an event the control raises during the call already
    // finds them set.
    auto markAnd = [this](auto&& act) {
        m_modified = true;
        m_userEdited = true;
        act();
    };
    switch (id) {
    case IDC_CLOSE:
    case ID_FILE_CLOSE:
        OnCloseDesigner();
        return true;
    case IDC_MENU_FILE:
    case IDC_MENU_EDIT:
    case IDC_MENU_DRAW:
    case IDC_MENU_OPERATE:
    case IDC_RESTORE_MENU:
        // Comes back into this function with the chosen item; popup ids are never those of menu
        // buttons, so it nests only once.
        ShowMenu(static_cast<int>(id));
        return true;
    case IDC_SAVE:
    case ID_FILE_SAVE:
        OnSave();
        return true;
    case IDC_PRINT:
    case ID_FILE_PRINT:
        PrintWithSampleData();
        return true;
    case IDC_PREVIEW:
    case ID_FILE_PREVIEW:
        PreviewWithSampleData();
        return true;
    case IDC_PRINTER_SETUP:
    case ID_FILE_PRINTER_SETUP:
        OnPrinterSetup();
        return true;
    case IDC_PAGE_SETUP:
    case ID_FILE_PAGE_SETUP:
        OnPageSetup();
        return true;
    case IDC_OTHER_SETTINGS:
    case ID_FILE_OTHER_SETTINGS:
        OnOtherSettings();
        return true;
    case ID_EDIT_HEADER_FOOTER:
        // The template is saved as soon as the dialog call returns, without looking at its result.
        m_note.ShowControlDialog(NOTE_DIALOG_HEADER_FOOTER);
        SaveTemplateFile();
        return true;
    case ID_EDIT_PREPRINTED:
        m_note.ShowControlDialog(NOTE_DIALOG_PREPRINTED_FORM);
        SaveTemplateFile();
        return true;
    case ID_EDIT_PROPERTIES:
        m_modified = true;
        m_note.ShowControlDialog(NOTE_DIALOG_OBJECT_PROPERTIES);
        SaveTemplateFile();
        return true;
    case IDC_DRAW_LINE:
    case ID_DRAW_LINE:
        markAnd([&] { m_note.SetDrawTool(NOTE_TOOL_LINE); });
        return true;
    case IDC_DRAW_RECT:
    case ID_DRAW_RECT:
        markAnd([&] { m_note.SetDrawTool(NOTE_TOOL_RECTANGLE); });
        return true;
    case IDC_DRAW_TEXT:
    case ID_DRAW_TEXT:
        markAnd([&] { m_note.SetDrawTool(NOTE_TOOL_TEXT); });
        return true;
    case IDC_PICTURE:
    case ID_DRAW_PICTURE:
        InsertPicture();
        return true;
    case IDC_RESTORE_STANDARD:
    case print::ID_RESTORE_STANDARD:
    case IDC_USE_PRODUCT_CODE:
    case print::ID_USE_PRODUCT_CODE:
    case IDC_USE_RECEIPT:
    case print::ID_USE_RECEIPT:
    case print::ID_USE_SECOND:
        // The id is passed on as it came, so SwitchToAlternative has to know button ids such as
        // 1874 as well as menu ids such as 1240.
        SwitchToAlternative(id);
        return true;
    default:
        break;
    }
    if (IsAlignButton(static_cast<int>(id))) {
        markAnd([&] {
            // Turns consecutive ids into codes from 1: left 1591 gives 1 and bottom 1594 gives 4,
            // then the count restarts, so same height 1595 gives 1 and both 1597 gives 3.
            if (id <= IDC_ALIGN_BOTTOM)
                m_note.AlignSelected(static_cast<long>(id - IDC_ALIGN_LEFT + 1));
            else
                m_note.SameSizeSelected(static_cast<long>(id - IDC_SAME_HEIGHT + 1));
        });
        return true;
    }
    // Menu ids yield the same codes as the buttons: 1232, "垂直靠上", gives 3, as does the button
    // 1593.
    if (id >= ID_OP_ALIGN_FIRST && id < ID_OP_ALIGN_FIRST + 4) {
        m_note.AlignSelected(static_cast<long>(id - ID_OP_ALIGN_FIRST + 1));
        return true;
    }
    if (id >= ID_OP_SAME_FIRST && id < ID_OP_SAME_FIRST + 3) {
        m_note.SameSizeSelected(static_cast<long>(id - ID_OP_SAME_FIRST + 1));
        return true;
    }
    // Tells OnCommand that the id is not the designer's, so that CDialog gets it.
    return false;
}
