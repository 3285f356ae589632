// The settings centre's page "修改密码": created as a child with mode 0 and an
// empty name (the session's operator); the centre's save command runs OnSave.
#pragma once

#include "settings/ModifyPswBase.h"

class CModifyPswChildDlg : public CModifyPswBase {
public:
    enum { IDD = 350 };
    explicit CModifyPswChildDlg(CWnd* pParent = nullptr, int nMode = 0);
};
