// CModifyPswDlg: the change-password dialog.
#include "settings/ModifyPswDlg.h"

namespace {

// The style has no WS_CHILD, and that is what makes OnInitDialog give this window the skinned
// frame.
const platform::DialogTemplateRegistrar g_modifyPswTemplate(CModifyPswDlg::IDD,
                                                            CModifyPswDlg::BuildTemplate(WS_POPUP | DS_SETFONT));

} // namespace

CModifyPswDlg::CModifyPswDlg(CWnd* pParent, int nMode) : CModifyPswBase(IDD, pParent, nMode) {}
