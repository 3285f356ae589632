/*
 * Collects the requirement for a print template, uploads an optional sample file and hands the
 * order in. The order code and account must already be in the shared record, because the upload
 * and the submission are both built from them. A file picked in OnBrowse goes on to OnUpload,
 * which on success notes its upload name in the record and has ShowAttachment swap the path
 * controls for a link. OnSubmit copies the fields into the record, posts them and calls
 * InsertOrder before it asks the frame for the review page.
 */
#include "appcentre/printmode/DlgAdvancePrintMode22.h"

#include "appcentre/printmode/PrintModeRules.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"
#include "host/WebExchange.h"
#include "print/PrinterDemoOrder.h"

#include <Widgetry/VantorWTS.h>

#include <platform/File.h>
#include <platform/SuperLog.h>
#include <platform/mfc/DialogTemplate.h>
#include <platform/mfc/FileDialog.h>

namespace {

using D = CDlgAdvancePrintMode22;

constexpr COLORREF kText = RGB(67, 67, 67);
constexpr DWORD kSubmitLimitMs = 10000;

// The attachment link starts at the same place as the path box and has no WS_VISIBLE, so the form
// opens with the path box and the browse button; ShowAttachment later shows one or the other.
// ES_WANTRETURN lets Return start a new line in the description.
platform::DialogTemplate FormTemplate()
{
    return printmode::PageTemplate(
        230, {
                 {D::IDC_DESCRIPTION, u"EDIT", u"",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 40,
                  52, 160, 65},
                 {D::IDC_PATH, u"EDIT", u"", pagetemplate::kEdit, 0, 240, 52, 123, 15},
                 {D::IDC_BROWSE, u"BUTTON", u"浏览", pagetemplate::kButton, 0, 363, 52, 30, 15},
                 {D::IDC_ATTACHMENT, u"BUTTON", u"", WS_CHILD | BS_OWNERDRAW, 0, 240, 52, 200, 12},
                 {D::IDC_UPLOAD, u"BUTTON", u"上传", pagetemplate::kButton, 0, 240, 76, 50, 15},
                 {D::IDC_MOBILE, u"EDIT", u"", pagetemplate::kEdit, 0, 67, 182, 113, 15},
                 {D::IDC_QQ, u"EDIT", u"", pagetemplate::kEdit, 0, 273, 182, 113, 15},
                 {D::IDC_SUBMIT, u"BUTTON", u"提交需求", pagetemplate::kButton, 0, 270, 205, 60, 15},
                 {D::IDC_CANCEL_FORM, u"BUTTON", u"取消", pagetemplate::kButton, 0, 345, 205, 60, 15},
             });
}

const platform::DialogTemplateRegistrar g_formTemplate(CDlgAdvancePrintMode22::IDD, FormTemplate());

// Returns the window's text by value; it serves buttons as well as edits, as OnUpload reads its
// button's caption with it.
CString EditText(CWnd& edit)
{
    CString strText;
    edit.GetWindowText(strText);
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvancePrintMode22, printmode::CPrintModePage)
    ON_BN_CLICKED(CDlgAdvancePrintMode22::IDC_BROWSE, &CDlgAdvancePrintMode22::OnBrowse)
    ON_BN_CLICKED(CDlgAdvancePrintMode22::IDC_UPLOAD, &CDlgAdvancePrintMode22::OnUpload)
    ON_BN_CLICKED(CDlgAdvancePrintMode22::IDC_SUBMIT, &CDlgAdvancePrintMode22::OnSubmit)
    ON_BN_CLICKED(CDlgAdvancePrintMode22::IDC_CANCEL_FORM, &CDlgAdvancePrintMode22::OnCancelForm)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgAdvancePrintMode22::CDlgAdvancePrintMode22(CWnd* pParent) : CPrintModePage(IDD, pParent)
{
    printmode::MakeFont(m_fontCaption, 15, FW_BOLD);
    printmode::MakeFont(m_fontNote, 12, FW_NORMAL);
}

void CDlgAdvancePrintMode22::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESCRIPTION, m_edtDescription);
    DDX_Control(pDX, IDC_PATH, m_edtPath);
    DDX_Control(pDX, IDC_MOBILE, m_edtMobile);
    DDX_Control(pDX, IDC_QQ, m_edtQq);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_UPLOAD, m_btnUpload);
    DDX_Control(pDX, IDC_SUBMIT, m_btnSubmit);
    DDX_Control(pDX, IDC_CANCEL_FORM, m_btnCancel);
    DDX_Control(pDX, IDC_ATTACHMENT, m_btnAttachment);
}

BOOL CDlgAdvancePrintMode22::OnInitDialog()
{
    CDialog::OnInitDialog();
    TakeOrder();
    m_btnSubmit.SetBackgroundImage(u"\\skin2\\UpdateMsb\\buy\\buy_normal.png", u"\\skin2\\UpdateMsb\\buy\\buy_on.png",
                                   u"\\skin2\\UpdateMsb\\buy\\buy_press.png",
                                   u"\\skin2\\UpdateMsb\\buy\\buy_normal.png");
    m_btnCancel.SetBackgroundImage(u"\\skin2\\UpdateMsb\\try\\try_normal.png", u"\\skin2\\UpdateMsb\\try\\try_on.png",
                                   u"\\skin2\\UpdateMsb\\try\\try_press.png",
                                   u"\\skin2\\UpdateMsb\\try\\try_normal.png");
    const COLORREF white = RGB(255, 255, 255);
    for (CSkinButton* pButton : {&m_btnSubmit, &m_btnCancel})
        pButton->SetTextColor(white, white, white, white, RGB(190, 190, 190));
    m_btnUpload.SetBackgroundImage(u"\\skin2\\setcenter_btn_normal.bmp", u"\\skin2\\setcenter_btn_over.bmp",
                                   u"\\skin2\\setcenter_btn_down.bmp", u"\\skin2\\setcenter_btn_focus.bmp",
                                   u"\\skin2\\setcenter_btn_disable.bmp");
    m_btnBrowse.SetBackgroundImage(u"\\skin2\\btn_arrow_normal.bmp", u"\\skin2\\btn_arrow_over.bmp",
                                   u"\\skin2\\btn_arrow_down.bmp", u"\\skin2\\btn_arrow_focus.bmp",
                                   u"\\skin2\\btn_arrow_disable.bmp");
    for (CSkinButton* pButton : {&m_btnUpload, &m_btnBrowse})
        pButton->SetTextColor(kText, kText, kText, kText, RGB(160, 160, 160));
    m_btnAttachment.SetAlignLeft(1);
    m_btnAttachment.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnAttachment.SetColor(RGB(98, 141, 196), RGB(98, 141, 196));
    m_btnAttachment.SetFontType(0, 1);
    // Without a main window the edits keep the font they were created with.
    if (g_pMainDlg != nullptr)
        for (CSkinEdit* pEdit : {&m_edtDescription, &m_edtPath, &m_edtMobile, &m_edtQq})
            pEdit->SetFont(&g_pMainDlg->m_fontText);
    m_edtDescription.EnableMultline(TRUE);
    // The length is held down here, while typing; OnSubmit itself tests only for an empty
    // description.
    m_edtDescription.SetLimitText(kDescriptionLimit);
    return TRUE;
}

void CDlgAdvancePrintMode22::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Skips the sizes sent before the controls are bound and those of a minimised window, which
    // would put the bottom buttons at negative positions.
    if (nType == SIZE_MINIMIZED || m_btnSubmit.GetSafeHwnd() == nullptr)
        return;
    const int r = cx, b = cy;
    m_edtDescription.MoveWindow(CRect(60, 85, 300, 190), TRUE);
    m_edtPath.MoveWindow(CRect(360, 85, 545, 109), TRUE);
    m_btnBrowse.MoveWindow(CRect(545, 85, 590, 109), TRUE);
    // Covers the path box (360 to 545) and the browse button (545 to 590), so the link must not be
    // visible together with them.
    m_btnAttachment.MoveWindow(CRect(360, 85, 660, 105), TRUE);
    m_btnUpload.MoveWindow(CRect(360, 124, 435, 149), TRUE);
    m_edtMobile.MoveWindow(CRect(100, 295, 270, 319), TRUE);
    m_edtQq.MoveWindow(CRect(410, 295, 580, 319), TRUE);
    // The two buttons keep their distance to the bottom right corner. In a page of 700 x 400,
    // submit lies from 485 to 576 and cancel from 591 to 682, both from 360 to 385 in height.
    m_btnSubmit.MoveWindow(CRect(r - 215, b - 40, r - 124, b - 15), TRUE);
    m_btnCancel.MoveWindow(CRect(r - 109, b - 40, r - 18, b - 15), TRUE);
}

void CDlgAdvancePrintMode22::DrawPage(CDC& dc, const CRect& client)
{
    dc.SetBkMode(TRANSPARENT);
    struct Line {
        const char16_t* text;
        CFont* font;
        COLORREF colour;
        CRect rect;
    };
    const Line lines[] = {
        {u"需求描述", &m_fontCaption, kText, CRect(60, 60, 150, 80)},
        {u"上传文档", &m_fontCaption, kText, CRect(360, 60, 450, 80)},
        {u"(必填，字数500以内;)", &m_fontNote, RGB(234, 98, 0), CRect(130, 65, 250, 80)},
        {u"可以上传word、txt以及图片但是不能超过5M", &m_fontNote, kText, CRect(360, 175, 700, 190)},
        {u"为了方便与您沟通，请认真填写你的联络方式", &m_fontNote, kText, CRect(60, 270, 300, 285)},
        {u"电话(必填)：", &m_fontNote, kText, CRect(25, 300, 300, 315)},
        {u"QQ号码：", &m_fontNote, kText, CRect(360, 300, 450, 315)},
    };
    for (const Line& line : lines) {
        CFont* pOld = dc.SelectObject(line.font);
        dc.SetTextColor(line.colour);
        // DrawText takes a rectangle it may change, and the table is const, so each line is drawn
        // with a copy.
        CRect rect = line.rect;
        dc.DrawText(CString(line.text), &rect, DT_SINGLELINE);
        // The old font goes back after each line, so the device context never keeps a font that
        // belongs to this page.
        dc.SelectObject(pOld);
    }
    dc.FillSolidRect(CRect(0, client.bottom - 1, client.right, client.bottom), RGB(144, 154, 166));
}

void CDlgAdvancePrintMode22::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       u"附件文件(Word文档*.doc;*.docx)|*.doc;*.docx|Excel文档(*.xls;*.xlsx)|*.xls;*.xlsx;|"
                       u"图片文件(*.jpg;*.gif;*.png;*.bmp)|*.jpg;*.gif;*.png;*.bmp|文本文件(*.txt)|*.txt||",
                       this);
    // A cancelled dialog leaves the path and any earlier attachment as they were.
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = dialog.GetPathName();
    m_edtPath.SetWindowText(strPath);
    // The inner block closes the file as soon as its length is known, so it is no longer held open
    // here when OnUpload sends it.
    ULONGLONG nSize = 0;
    {
        CFile file;
        // A file that cannot be opened ends here: its path stays in the box, but nothing is
        // uploaded.
        if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
            return;
        nSize = file.GetLength();
    }
    // A file of exactly the limit is already refused. The upload button stays disabled until a
    // smaller file is picked, as its path remains in the box.
    if (nSize >= printmode::kAttachmentLimit) {
        printmode::Inform(u"请上传小于5M的文件！");
        m_btnUpload.EnableWindow(FALSE);
        return;
    }
    m_btnUpload.EnableWindow(TRUE);
    // The browse button is hidden while a file is attached, so the caption is the upload one here
    // and this call sends the file instead of removing it.
    OnUpload();
}

// Switches between choosing a file and having one. The caption set here is more than a label:
// OnUpload reads it to decide between sending and removing, so the texts in both methods must stay
// the same. m_bAttached tells OnSubmit whether to ask about a missing file.
void CDlgAdvancePrintMode22::ShowAttachment(bool bAttached)
{
    m_btnAttachment.ShowWindow(bAttached ? SW_SHOW : SW_HIDE);
    m_edtPath.ShowWindow(bAttached ? SW_HIDE : SW_SHOW);
    m_btnBrowse.ShowWindow(bAttached ? SW_HIDE : SW_SHOW);
    m_btnBrowse.EnableWindow(bAttached ? FALSE : TRUE);
    m_btnUpload.SetWindowText(bAttached ? u"删除" : u"上传");
    m_btnUpload.EnableWindow(TRUE);
    m_btnUpload.Invalidate();
    m_bAttached = bAttached ? 1 : 0;
}

void CDlgAdvancePrintMode22::OnUpload()
{
    if (m_pOrder == nullptr)
        return;
    // One button does both jobs, and its caption says which; removing puts the empty path box
    // back.
    if (EditText(m_btnUpload) == u"删除") {
        ShowAttachment(false);
        m_edtPath.SetWindowText(u"");
        return;
    }
    CString strPath = EditText(m_edtPath);
    // The path can also be typed, so blanks around it are cut, and a box with nothing but blanks
    // counts as empty.
    strPath.Trim();
    if (strPath.IsEmpty()) {
        printmode::Inform(u"请选择需要上传的附件!");
        return;
    }
    m_strAttachmentName = printmode::AttachmentName(strPath);
    // Two names are in use: this one goes with the upload and into the record, while
    // m_strAttachmentName is what the link shows.
    const CString strUploadName = printmode::UploadName(m_pOrder->OrderCode, strPath);
    const CString strAddress = printmode::UploadAddress(m_pOrder->OrderCode, m_pOrder->UserID);
    CString strReply;
    // Without an address nothing is sent and the reply stays empty, which ends in the branch below
    // that only writes to the log.
    if (!strAddress.IsEmpty())
        CVantorWTS().HttpUpLoadFile(strAddress, strPath, strReply, strUploadName);
    // The reply text alone decides. Only "000" touches the record and the controls; after any
    // other reply the path box stays, so the user can try again.
    if (strReply == u"000") {
        m_pOrder->UpFiles = strUploadName;
        m_btnAttachment.SetWindowText(m_strAttachmentName);
        ShowAttachment(true);
    } else if (strReply == u"003") {
        printmode::Inform(u"附件内容为空，请重新选择!");
    } else if (strReply.IsEmpty()) {
        CSuperLog::WriteLog(u"OnBtnUpload Error" + strPath, 1, true);
    } else {
        printmode::Inform(u"服务器异常，请重试!");
    }
}

// Runs in a fixed order: the question about the file, the required fields, the post to the server,
// then InsertOrder. Each failed step returns and leaves the form open with its contents.
void CDlgAdvancePrintMode22::OnSubmit()
{
    if (m_pOrder == nullptr)
        return;
    // The file is optional, so its absence only brings up a question; answering no returns to the
    // form before the record is touched.
    if (m_bAttached == 0 &&
        !printmode::Ask(
            u"您确认不需要附件说明文件吗？我们建议您上传定制的打印模板样式稿，或者图片，以便我们更好的理解您的需求。"))
        return;
    // Copied before the checks, so the record holds the latest input even if a field is missing;
    // the next attempt overwrites it. The QQ number is not required and may be empty.
    m_pOrder->UserRemark = EditText(m_edtDescription);
    m_pOrder->UserMob = EditText(m_edtMobile);
    m_pOrder->UserQQ = EditText(m_edtQq);
    if (m_pOrder->UserRemark.IsEmpty()) {
        printmode::Inform(u"请输入需求描述信息");
        return;
    }
    if (m_pOrder->UserMob.IsEmpty()) {
        printmode::Inform(u"请输入联系电话，以便我们联系您！");
        return;
    }
    const std::string body = printmode::SubmitBody(m_pOrder->OrderCode, m_pOrder->UserID, m_pOrder->UserMob,
                                                   m_pOrder->UserQQ, m_pOrder->UserRemark);
    const CString strAddress = printmode::SubmitAddress();
    CString strReply;
    // With no address the reply stays empty, differs from "000" and so takes the same path as a
    // refused submission.
    if (!strAddress.IsEmpty())
        host::WebExchange(strAddress, u"POST", body, strReply, kSubmitLimitMs);
    CSuperLog::WriteLog(strReply, 1, true);
    if (strReply != u"000") {
        CSuperLog::WriteLog(strAddress, 1, true);
        printmode::Inform(u"提交失败，请联系岚舟门市版客服！");
        return;
    }
    // Set only after the server has accepted the order, and before InsertOrder, so that the call
    // finds the new status in the record.
    m_pOrder->Status = 1;
    // Only a result above 0 counts as stored and leads on to the review page.
    if (m_pOrder->InsertOrder() > 0) {
        printmode::Inform(u"您的需求已经提交，我们将尽快确认！");
        AskFrame(printmode::kReview);
    }
}

void CDlgAdvancePrintMode22::OnCancelForm()
{
    // The frame only hides this page and shows the same one again later, so the typed text is
    // still there when the form is reopened.
    AskFrame(printmode::kIntro);
}
