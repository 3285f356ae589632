// CProdListDlg: the import and the pictures. Until those functions are
// provided the buttons say so and the picture operations change nothing.
#include "products/ProdListDlg.h"

#include "client/LocalService.h"
#include "host/MainHost.h"
#include "framework/NotProvided.h"

#include <QFileInfo>
#include <QString>

#include <platform/Paths.h>

// Apart from members that return FALSE or show a notice, the working part here looks up a
// product's picture on disk, in a folder per shop with the product id as file name.
BOOL CProdListDlg::EnsureLocalPicture(int, const CString&, const CString&, const CString&, const CString&)
{
    return FALSE;
}

BOOL CProdListDlg::LoadPanelPicture(int)
{
    return FALSE;
}

BOOL CProdListDlg::SaveProductPicture(int)
{
    return FALSE;
}

BOOL CProdListDlg::DeleteProductPicture(int)
{
    return FALSE;
}

BOOL CProdListDlg::SetProductPicture(int, const CString&)
{
    return FALSE;
}

CString CProdListDlg::LocalPictureFile(int nProductId) const
{
    // Without a positive id or a shop GUID no path can be formed; the empty result is the same as
    // for a missing file.
    if (nProductId <= 0 || g_pMainDlg == nullptr || g_pMainDlg->m_strShopGuid.IsEmpty())
        return {};
    CString strFile;
    strFile.Format(u"%s\\pic\\%s\\%d.jpg", g_strWorkPath.GetString(), g_pMainDlg->m_strShopGuid.GetString(),
                   nProductId);
    // NativePath converts the backslash path only for the disk check; the caller gets strFile as
    // formatted.
    const QFileInfo info(QString::fromStdString(platform::NativePath(strFile)));
    return info.isFile() ? strFile : CString();
}

void CProdListDlg::OnImport()
{
    ShowNotProvided(this);
}

void CProdListDlg::OnImportPicture()
{
    ShowNotProvided(this);
}

void CProdListDlg::OnDeletePicture()
{
    ShowNotProvided(this);
}
