// The detail page of the sales or purchase statistics report (dialog 330): the
// bill lines behind one product of the summary, or behind all of them. The
// container hands it a StatDetailRequest text and asks it to load.
#pragma once

#include <platform/afxwin.h>

class CBillRptDetail : public CDialog {
public:
    enum { IDD = 330 };

    explicit CBillRptDetail(CWnd* pParent = nullptr);
    ~CBillRptDetail() override;

    CString m_strMode;     // "销售" or "进货", set before the window is created
    CString m_strRequest;  // the last StatDetailRequest, written by the container

    void LoadDetail();
};
