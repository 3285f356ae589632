// The change-password dialog; openers that run it as a dialog of its own pass
// mode 1 and set m_strUserName. IDOK means the password was changed
// (m_strNewPassword holds it).
#pragma once

#include "settings/ModifyPswBase.h"

class CModifyPswDlg : public CModifyPswBase {
public:
    enum { IDD = 217 };
    explicit CModifyPswDlg(CWnd* pParent = nullptr, int nMode = 1);
};
