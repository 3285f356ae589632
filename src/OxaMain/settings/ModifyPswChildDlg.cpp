// CModifyPswChildDlg: the password page of the settings centre.
#include "settings/ModifyPswChildDlg.h"

namespace {

// Registered during static initialisation, so the template is there before a page is created.
// WS_CHILD also makes OnInitDialog leave out the skinned frame.
const platform::DialogTemplateRegistrar g_modifyPswChildTemplate(CModifyPswChildDlg::IDD,
                                                                 CModifyPswChildDlg::BuildTemplate(WS_CHILD |
                                                                                                   DS_SETFONT));

} // namespace

CModifyPswChildDlg::CModifyPswChildDlg(CWnd* pParent, int nMode) : CModifyPswBase(IDD, pParent, nMode) {}
