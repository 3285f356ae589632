// The first step of every list import (dialog 216): the operator chooses the
// file of a kind (and, for bill lines, Excel or text), may download the kind's
// template, and the dialog closes with OK once the file exists. The caller
// constructs it on its stack, sets m_importKind and runs it modally; after IDOK
// kinds 1 to 4 read m_filePath, kinds 5 and 6 m_billFilePath and m_txtFormat;
// kind 7 (the SMS address book) was imported by the dialog itself.
#pragma once

#include <platform/afxwin.h>

class CDataImprotDlg : public CDialog {
public:
    enum { IDD = 216 };

    explicit CDataImprotDlg(CWnd* pParent = nullptr);
    ~CDataImprotDlg() override;

    int m_importKind = 0;  // 1 to 7
    CString m_filePath;
    CString m_billFilePath;
    int m_txtFormat = 0;   // kinds 5 and 6: 1 text, 0 workbook
    int m_imported = 0;

    // The contacts import of kind 7: 1 when a row was added or updated.
    int ImportContactsExcel(CString strPath);
    // The id of an existing contact, 0 after adding it, -1 on failure.
    int FindOrAddGroupContact(CString strGroup, CString strName, CString strMobile);
    // The group's id, 0 when the service refused to add it, -1 on an unreadable reply.
    int FindOrCreateContactGroup(CString strGroup);
    int UpdateGroupContact(CString strGroup, CString strName, CString strMobile, int nContactId);
};
