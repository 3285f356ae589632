// The first step of every list import (dialog 216): the operator chooses the
// file of a kind (and, for bill lines, Excel or text), may download the kind's
// template, and the dialog closes with OK once the file exists. The caller
// constructs it on its stack, sets m_importKind and runs it modally; after IDOK
// kinds 1 to 4 read m_filePath, kinds 5 and 6 m_billFilePath and m_txtFormat;
// kind 7 (the SMS address book) was imported by the dialog itself.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CDataImprotDlg : public CDialog {
  public:
    enum { IDD = 216 };
    static constexpr int IDC_PROMPT = 1673;
    static constexpr int IDC_EXCEL = 1544;
    static constexpr int IDC_TXT = 1545;
    static constexpr int IDC_PATH_LABEL = 2532;
    static constexpr int IDC_PATH = 1671;
    static constexpr int IDC_BROWSE = 1192;
    static constexpr int IDC_HINT = 1668;
    static constexpr int IDC_HINT_BEFORE = 1675;
    static constexpr int IDC_TEMPLATE_NAME = 2251;
    static constexpr int IDC_HINT_AFTER = 1677;
    static constexpr int IDC_DOWNLOAD = 1587;
    static constexpr int IDC_IMPORT = 1667;
    static constexpr int IDC_CANCEL = 1890;
    static constexpr int IDC_CLOSE_BOX = 1194;

    explicit CDataImprotDlg(CWnd* pParent = nullptr);
    ~CDataImprotDlg() override;

    int m_importKind = 0; // 1 to 7
    CString m_filePath;
    CString m_billFilePath;
    int m_txtFormat = 0; // kinds 5 and 6: 1 text, 0 workbook
    int m_imported = 0;

    // The kind's name ("客户资料" ...) and its template's name; empty for an unknown kind.
    static CString KindName(int nKind);
    static CString TemplateName(int nKind);
    // Kinds 5 and 6: the bill lines, with a choice of workbook or text.
    static bool IsBillKind(int nKind) { return nKind == 5 || nKind == 6; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnBrowse();
    void OnImport();
    void OnDownloadTemplate();
    void OnExcelFormat();
    void OnTxtFormat();
    void OnCloseBox();

    // The dialog's own step of the kind with the chosen file; sets m_imported.
    void RunImportForKind(CString strPath);
    // Kinds 5 and 6: the chosen file and format for the calling screen.
    void KeepBillFileChoice(CString strPath);
    // The template download of kinds 5 and 6 with "Txt" chosen.
    void SaveTextTemplate();

    // The contacts import of kind 7: 1 when a row was added or updated.
    int ImportContactsExcel(CString strPath);
    // The id of an existing contact, 0 after adding it, -1 on failure.
    int FindOrAddGroupContact(CString strGroup, CString strName, CString strMobile);
    // The group's id, 0 when the service refused to add it, -1 on an unreadable reply.
    int FindOrCreateContactGroup(CString strGroup);
    int UpdateGroupContact(CString strGroup, CString strName, CString strMobile, int nContactId);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    bool TxtSelected() { return m_radTxt.GetCheck() != 0; }
    void SelectFormat(bool bTxt);
    void LayoutControls();
    struct HintLine {
        int before, name, after;
    };
    HintLine HintWidths();
    static int TextWidth(CWnd& window);
    // The template of the kind in the chosen format, offered under a new name.
    void SaveTemplate(const CString& strExtension);
    // Kinds 5 and 6: the settings keys of the remembered file and format.
    CString PathKey() const;
    CString FormatKey() const;
    static CString SettingsFile();

    CStatic m_lblPrompt;
    CGrapChexBox m_radExcel{1};
    CGrapChexBox m_radTxt{1};
    CStatic m_lblPath;
    CEdit m_edtPath;
    CSkinButton m_btnBrowse;
    CStatic m_lblHint;
    CStatic m_lblHintBefore;
    CSkinBtn m_btnTemplateName;
    CStatic m_lblHintAfter;
    CSkinBtn m_btnDownload;
    CSkinButton m_btnImport;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnClose;
    CPPToolTip m_tip;
    CFont m_fontLink;
};
