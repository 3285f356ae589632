// The export and the print of a partner list page, for the pages and the tests.
#pragma once

#include "partners/PartnerTransfer.h"

class CPrintDlg;

namespace partners {

// The export's column lists, position by position.
inline constexpr const char16_t* kExportFields = u"name,linkman,tel,fax,mail,qq,addr,postcode,cur_amt,remark";
inline constexpr const char16_t* kExportKinds = u"S,S,S,S,S,S,S,S,D,S";
CString ExportHeaders(const PartnerListKind& kind);

// The designer set up for the list's print (nAction 2) or preview (4); false,
// showing nothing, when the grid gives no row or the shop record cannot be read.
bool PreparePartnerPrint(const PartnerListView& view, int nAction, CPrintDlg& dlg);

} // namespace partners
