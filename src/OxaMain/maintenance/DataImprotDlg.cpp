// CDataImprotDlg: choosing the file of a list import.
#include "maintenance/DataImprotDlg.h"

#include "client/LocalService.h"
#include "framework/CloseBoxImages.h"
#include "settings/OperatorDialogSupport.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinSubWindow.h>

#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/mfc/FileDialog.h>

#include <algorithm>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kTemplateNameColor = RGB(0, 100, 169);

platform::DialogTemplate DataImportTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 273; // 410 x 200 pixels
    dialog.cy = 123;
    dialog.caption = u"导入";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    using D = CDataImprotDlg;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kShown;
    // The positions are laid out again in pixels by OnInitDialog.
    dialog.items = {
        {D::IDC_PROMPT, u"STATIC", u"请选择要导入的Excel文件：", SS_LEFT | kShown, 0, 7, 18, 120, 15},
        {D::IDC_EXCEL, u"BUTTON", u"Excel", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 93, 21, 33, 12},
        {D::IDC_TXT, u"BUTTON", u"Txt", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 133, 21, 33, 12},
        {D::IDC_PATH_LABEL, u"STATIC", u"，导入文件地址：", SS_LEFT | kShown, 0, 167, 18, 80, 15},
        {D::IDC_PATH, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 7, 37, 213, 15},
        {D::IDC_BROWSE, u"BUTTON", u"浏览", kButton, 0, 227, 37, 40, 15},
        {D::IDC_HINT, u"STATIC", u"温馨提示：", SS_LEFT | kShown, 0, 7, 55, 47, 12},
        {D::IDC_HINT_BEFORE, u"STATIC", u"您导入的Excel文件字段名称和顺序必须与\"", SS_LEFT | kShown, 0, 7, 71, 152,
         12},
        {D::IDC_TEMPLATE_NAME, u"BUTTON", u"导入模板", BS_OWNERDRAW | kShown, 0, 159, 71, 60, 12},
        {D::IDC_HINT_AFTER, u"STATIC", u"\"相符合", SS_LEFT | kShown, 0, 219, 71, 28, 12},
        {D::IDC_DOWNLOAD, u"BUTTON", u"点此下载导入模板", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 7, 86, 133, 12},
        {D::IDC_IMPORT, u"BUTTON", u"导入(&I)", kButton, 0, 167, 101, 47, 15},
        {D::IDC_CANCEL, u"BUTTON", u"取消", kButton, 0, 220, 101, 47, 15},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 248, 0, 25, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_dataImportTemplate(CDataImprotDlg::IDD, DataImportTemplate());

struct KindNames {
    const char16_t* name;
    const char16_t* templateName;
};

constexpr KindNames kKinds[] = {
    {u"客户资料", u"客户资料导入模板"},
    {u"供应商资料", u"供应商资料导入模板"},
    {u"大客户批发价", u"大客户批发价资料导入模板"},
    {u"货品资料", u"货品资料导入模板"},
    {u"销售资料", u"销售资料导入模板"},
    {u"进货资料", u"进货资料导入模板"},
    {u"通讯录", u"通讯录导入模板"},
};

const KindNames* FindKind(int nKind)
{
    return nKind >= 1 && nKind <= 7 ? &kKinds[nKind - 1] : nullptr;
}

CString WithKindName(const char16_t* format, int nKind)
{
    CString text;
    text.Format(format, CDataImprotDlg::KindName(nKind).GetString());
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDataImprotDlg, CDialog)
ON_BN_CLICKED(IDC_BROWSE, &CDataImprotDlg::OnBrowse)
ON_BN_CLICKED(IDC_IMPORT, &CDataImprotDlg::OnImport)
ON_BN_CLICKED(IDC_DOWNLOAD, &CDataImprotDlg::OnDownloadTemplate)
ON_BN_CLICKED(IDC_EXCEL, &CDataImprotDlg::OnExcelFormat)
ON_BN_CLICKED(IDC_TXT, &CDataImprotDlg::OnTxtFormat)
ON_BN_CLICKED(IDC_CLOSE_BOX, &CDataImprotDlg::OnCloseBox)
ON_BN_CLICKED(IDC_CANCEL, &CDataImprotDlg::OnCancel)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDataImprotDlg::CDataImprotDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CDataImprotDlg::~CDataImprotDlg() = default;

CString CDataImprotDlg::KindName(int nKind)
{
    const KindNames* kind = FindKind(nKind);
    return kind ? CString(kind->name) : CString();
}

CString CDataImprotDlg::TemplateName(int nKind)
{
    const KindNames* kind = FindKind(nKind);
    return kind ? CString(kind->templateName) : CString();
}

void CDataImprotDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROMPT, m_lblPrompt);
    DDX_Control(pDX, IDC_EXCEL, m_radExcel);
    DDX_Control(pDX, IDC_TXT, m_radTxt);
    DDX_Control(pDX, IDC_PATH_LABEL, m_lblPath);
    DDX_Control(pDX, IDC_PATH, m_edtPath);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_HINT, m_lblHint);
    DDX_Control(pDX, IDC_HINT_BEFORE, m_lblHintBefore);
    DDX_Control(pDX, IDC_TEMPLATE_NAME, m_btnTemplateName);
    DDX_Control(pDX, IDC_HINT_AFTER, m_lblHintAfter);
    DDX_Control(pDX, IDC_DOWNLOAD, m_btnDownload);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

CString CDataImprotDlg::SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

// Sales and purchases each keep their own file; the purchase keys lack the "I".
CString CDataImprotDlg::PathKey() const
{
    return m_importKind == 5 ? u"ImportPath" : u"mportPath";
}

CString CDataImprotDlg::FormatKey() const
{
    return m_importKind == 5 ? u"ImportExcel" : u"mportExcel";
}

BOOL CDataImprotDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetStandardCloseImages(m_btnClose, g_strWorkPath);
    operators::SetScreenFont(*this, {IDC_PATH});
    m_fontLink.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    m_btnDownload.SetFont(&m_fontLink);
    m_btnDownload.SetFontType(FW_NORMAL, 1);
    m_btnDownload.SetColor(kBlue, kBlue);
    m_btnDownload.SetAlignLeft(1);
    m_btnTemplateName.SetColor(kTemplateNameColor, kTemplateNameColor);
    m_btnTemplateName.SetHoverCursor(static_cast<HICON>(nullptr));
    m_tip.Create(this);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tip.SetDirection(PPTOOLTIP_TOP_RIGHT);
    m_tip.SetBorder(0xC8A08C, 1, 1);
    m_tip.SetColorBk(0xFFFFFF, 0xFFFFFF, 0xFFF5EB);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);

    SetWindowText(WithKindName(u"%s导入", m_importKind));
    m_btnTemplateName.SetWindowText(WithKindName(u"%s导入模板", m_importKind));
    m_btnDownload.SetWindowText(WithKindName(u"点此下载%s导入模板", m_importKind));

    const bool bill = IsBillKind(m_importKind);
    if (bill) {
        m_radExcel.SetRadio(1);
        m_radTxt.SetRadio(0);
        m_lblPrompt.SetWindowText(u"请选择要导入文件格式");
        CString path;
        {
            std::vector<char16_t> buffer(257, 0);
            GetPrivateProfileString(u"USERDATA", PathKey(), u"", buffer.data(), 256, SettingsFile());
            path = buffer.data();
        }
        if (!path.IsEmpty()) {
            const bool excel = GetPrivateProfileInt(u"USERDATA", FormatKey(), 1, SettingsFile()) != 0;
            m_radExcel.SetRadio(excel ? 1 : 0);
            m_radTxt.SetRadio(excel ? 0 : 1);
            m_edtPath.SetWindowText(path);
        }
    } else {
        m_lblPrompt.SetWindowText(u"请选择要导入的Excel文件：");
    }
    const int show = bill ? SW_SHOW : SW_HIDE;
    m_radExcel.ShowWindow(show);
    m_radTxt.ShowWindow(show);
    m_lblPath.ShowWindow(show);
    // Our font is wider than the one the layout was measured in: the window
    // grows until the hint line fits.
    CRect client;
    GetClientRect(&client);
    const int hint = 10 + HintWidths().before + HintWidths().name + HintWidths().after + 10;
    if (hint > client.Width()) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width() + hint - client.Width(), window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow();
    }
    LayoutControls();
    return TRUE;
}

CDataImprotDlg::HintLine CDataImprotDlg::HintWidths()
{
    // Each piece at least as wide as its text in our font, so that none wraps or is cut.
    CString name;
    m_btnTemplateName.GetWindowText(name);
    return {std::max(228, TextWidth(m_lblHintBefore)), std::max(12 * name.GetLength(), TextWidth(m_btnTemplateName)),
            std::max(42, TextWidth(m_lblHintAfter))};
}

void CDataImprotDlg::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const bool bill = IsBillKind(m_importKind);
    m_btnClose.MoveWindow(w - 38, 0, 38, 24);
    m_lblPrompt.MoveWindow(10, 30, (bill ? 140 : 190) - 10, 25);
    m_radExcel.MoveWindow(140, 35, 50, 20);
    m_radTxt.MoveWindow(200, 35, 50, 20);
    m_lblPath.MoveWindow(250, 30, 120, 25);
    m_edtPath.MoveWindow(10, 60, 320, 25);
    m_btnBrowse.MoveWindow(340, 60, 60, 25);
    m_lblHint.MoveWindow(10, 90, 70, 20);
    // The hint line: the template's name as a coloured word between two labels.
    constexpr int kHintTop = 115;
    constexpr int kRow = 20;
    const HintLine widths = HintWidths();
    m_lblHintBefore.MoveWindow(10, kHintTop, widths.before, kRow);
    m_btnTemplateName.MoveWindow(10 + widths.before, kHintTop, widths.name, kRow);
    m_lblHintAfter.MoveWindow(10 + widths.before + widths.name, kHintTop, widths.after, kRow);
    m_btnDownload.MoveWindow(10, kHintTop + 25, 200, kRow);
    m_btnImport.MoveWindow(w - 160, h - 35, 70, 25);
    m_btnCancel.MoveWindow(w - 80, h - 35, 70, 25);
}

HBRUSH CDataImprotDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_PROMPT)
        pDC->SetTextColor(kBlue);
    // Every label lies on the skinned body, not on a grey patch of its own.
    if (pWnd && (pWnd->GetDlgCtrlID() == IDC_PROMPT || nCtlColor == CTLCOLOR_STATIC)) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return brush;
}

int CDataImprotDlg::TextWidth(CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    CClientDC dc(&window);
    CFont* font = window.GetFont();
    if (!font && window.GetParent())
        font = window.GetParent()->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text).cx + 4;
    if (old)
        dc.SelectObject(old);
    return width;
}

BOOL CDataImprotDlg::PreTranslateMessage(MSG* pMsg)
{
    // Neither key closes the dialog nor starts the import.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CDataImprotDlg::SelectFormat(bool bTxt)
{
    if (TxtSelected() == bTxt)
        return;
    m_radExcel.SetRadio(bTxt ? 0 : 1);
    m_radTxt.SetRadio(bTxt ? 1 : 0);
    // A remembered file of the other format is not used.
    m_edtPath.SetWindowText(u"");
}

void CDataImprotDlg::OnExcelFormat()
{
    SelectFormat(false);
}

void CDataImprotDlg::OnTxtFormat()
{
    SelectFormat(true);
}

void CDataImprotDlg::OnBrowse()
{
    const char16_t* ext = u"*.xls";
    const char16_t* filter =
        u"Excel 文件(*.xls;*.xlsx)|*.xls;*.xlsx|Excel 97-2003文件(*.xls)|*.xls|Excel 2007文件(*.xlsx)|*.xlsx||";
    if (IsBillKind(m_importKind)) {
        if (TxtSelected()) {
            ext = u"*.txt";
            filter = u"txt文件(*.txt)|*.txt||";
        } else {
            filter = u"Excel 97-2003文件(*.xls)|*.xls|Excel 2007文件(*.xlsx)|*.xlsx||";
        }
    }
    CFileDialog dialog(TRUE, ext, nullptr, OFN_HIDEREADONLY, filter, this);
    dialog.m_ofn.lpstrTitle = u"请选择文件";
    if (dialog.DoModal() != IDOK)
        return;
    m_edtPath.SetWindowText(dialog.GetPathName());
    RedrawWindow();
}

void CDataImprotDlg::OnImport()
{
    CString path;
    m_edtPath.GetWindowText(path);
    if (path.IsEmpty()) {
        CRect rect;
        m_edtPath.GetWindowRect(&rect);
        CPoint at(rect.right, rect.top);
        m_tip.ShowHelpTooltip(&at, u"请选择需要导入的数据");
        m_edtPath.SetFocus();
        return;
    }
    if (!::PathFileExistsW(path)) {
        CString text;
        text.Format(u"不能打开%s，\r\n 请确认该文件是否存在？", path.GetString());
        ShowMessageBox(u"导入", text, 32, 0, this);
        return;
    }
    RunImportForKind(path);
    if (m_imported)
        m_edtPath.SetWindowText(u"");
    m_filePath = path;
    if (IsBillKind(m_importKind)) {
        WritePrivateProfileString(u"USERDATA", FormatKey(), TxtSelected() ? u"0" : u"1", SettingsFile());
        WritePrivateProfileString(u"USERDATA", PathKey(), path, SettingsFile());
    }
    EndDialog(IDOK);
}

void CDataImprotDlg::RunImportForKind(CString strPath)
{
    switch (m_importKind) {
    case 1:
    case 2:
    case 3:
        m_imported = 1;
        break;
    case 4:
        break; // the product list reads the file itself and says how it went
    case 5:
    case 6:
        KeepBillFileChoice(strPath);
        m_imported = 1;
        break;
    case 7:
        m_imported = ImportContactsExcel(strPath);
        break;
    default:
        m_imported = 0;
        break;
    }
}

void CDataImprotDlg::KeepBillFileChoice(CString strPath)
{
    m_billFilePath = strPath;
    m_txtFormat = TxtSelected() ? 1 : 0;
}

void CDataImprotDlg::OnCloseBox()
{
    EndDialog(m_imported ? IDOK : IDCANCEL);
}
