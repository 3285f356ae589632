// CProdListDlg: the edit panel's picture: showing a product's picture, the
// chooser (2556), removing it from the panel (2557), and storing or removing it
// when the product is saved. The files and rows are the pictures' routines.
#include "products/ProdListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "cloud/NetDisk.h"
#include "products/ProductPicDlg.h"
#include "products/ProductPictures.h"

#include <Widgetry/MessageBox.h>

BOOL CProdListDlg::EnsureLocalPicture(int nProductId, const CString& strFolderId, const CString& strFileId,
                                      const CString& strCloudPath, const CString& strLocalPath)
{
    CString strLocal;
    return ::EnsureLocalPicture(nProductId, strFolderId, strFileId, strCloudPath, strLocalPath, strLocal);
}

BOOL CProdListDlg::SetProductPicture(int nProductId, const CString& strFile)
{
    return ::SetProductPicture(nProductId, strFile);
}

void CProdListDlg::ShowPanelPicture()
{
    if (!m_btnPicture.m_hWnd)
        return;
    m_btnPicture.ShowWindow(SW_HIDE);
    const CString& strPath = m_strPanelPicture;
    m_btnPicture.SetWindowText(strPath.IsEmpty() ? CString(u"图片") : CString());
    m_btnPicture.SetImage(strPath, strPath, strPath, strPath, 0);
    if (CWnd* pImport = GetDlgItem(IDC_PICTURE_IMPORT))
        pImport->EnableWindow(TRUE);
    if (CWnd* pDelete = GetDlgItem(IDC_PICTURE_DELETE))
        pDelete->EnableWindow(!strPath.IsEmpty());
    // Above its frame, which lies over it and would paint its whole box.
    m_btnPicture.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_btnPicture.Invalidate();
}

BOOL CProdListDlg::LoadPanelPicture(int nProductId)
{
    CString strLocal;
    if (nProductId > 0 && GetProductPictureFile(nProductId, strLocal))
        m_strPanelPicture = strLocal;
    else
        m_strPanelPicture.Empty();
    ShowPanelPicture();
    return !m_strPanelPicture.IsEmpty();
}

void CProdListDlg::OnImportPicture()
{
    CProductPicDlg dlg;
    dlg.m_strInitPath = m_strPanelPicture;
    dlg.DoModal();
    m_strPanelPicture = dlg.m_strPicPath;
    ShowPanelPicture();
}

void CProdListDlg::OnDeletePicture()
{
    // Only a confirmed question removes it; closing the box keeps the picture.
    if (ShowMessageBox(u"删除货品图片", u"您确认删除图片？", 32, 1, nullptr) != 1)
        return;
    m_strPanelPicture.Empty();
    ShowPanelPicture();
}

BOOL CProdListDlg::SaveProductPicture(int nProductId)
{
    Json::Value reply;
    if (!CMVGetJsonData().QueryPictures(nProductId, u"file_id,local_path", reply))
        return FALSE;
    if (!ReplyRows(reply).empty())
        return ::SetProductPicture(nProductId, m_strPanelPicture);
    return AddProductPictureFile(nProductId, m_strPanelPicture);
}

BOOL CProdListDlg::DeleteProductPicture(int nProductId)
{
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.QueryPictures(nProductId, u"file_id,local_path", reply))
        return FALSE;
    const Json::Value& rows = ReplyRows(reply);
    if (rows.empty())
        return TRUE;
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const auto cell = [&](const char16_t* pszName) {
        const int nIndex = CMVGetJsonData::GetFieldIndex(strFields, pszName);
        return nIndex < 0 ? CString() : JsonText(RowCell(rows[0], nIndex));
    };
    const CString strFileId = cell(u"file_id");
    const CString strLocalPath = cell(u"local_path");
    // A cloud copy that cannot be deleted now stays on the removed row for the clean-up pass.
    CString strError;
    if (!strFileId.IsEmpty() && NetDiskDeleteFile(1, strFileId, strError))
        client.UpdatePicture(nProductId, CString(), CString(), CString());
    if (!client.DeletePicture(nProductId))
        return FALSE;
    RemoveLocalPictureFile(strLocalPath);
    return TRUE;
}
