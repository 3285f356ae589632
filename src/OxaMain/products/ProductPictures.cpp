// The product pictures' routines: names and places, the local copy of a
// product's picture, the three cloud passes, storing a chosen picture, and the
// conversion of the older store's Base64 pictures.
#include "products/ProductPictures.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "cloud/NetDisk.h"
#include "host/MainHost.h"

#include <platform/CodePage.h>
#include <platform/Files.h>
#include <platform/Time.h>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

constexpr int kLegacyRound = 100;

QFileInfo NativeInfo(const CString& strPath)
{
    return QFileInfo(QString::fromStdString(platform::NativePath(strPath)));
}

bool IsPlainFile(const CString& strPath)
{
    const QFileInfo info = NativeInfo(strPath);
    return info.isFile() && !info.isSymLink();
}

bool IsPlainName(const CString& strName)
{
    return !strName.IsEmpty() && strName != u"." && strName != u".." && strName.Find(u'\\') < 0 &&
           strName.Find(u'/') < 0;
}

bool HasParentStep(const CString& strPath)
{
    CString strRest = strPath;
    strRest.Replace(u'/', u'\\');
    strRest = u"\\" + strRest + u"\\";
    return strRest.Find(u"\\..\\") >= 0;
}

// A name beside the target that no other writer in this process uses.
CString PartName(const CString& strTarget)
{
    static std::atomic<unsigned> s_nNext{0};
    CString strPart;
    strPart.Format(u"%s.%u.part", strTarget.GetString(), s_nNext.fetch_add(1) + 1);
    return strPart;
}

// The bytes go to a file beside the target, renamed over it only once whole.
bool WriteWhole(const CString& strTarget, const void* pData, UINT nSize)
{
    const CString strPart = PartName(strTarget);
    CFile file;
    if (!file.Open(strPart, CFile::modeCreate | CFile::modeWrite))
        return false;
    const bool bWritten = nSize == 0 || file.Write(pData, nSize);
    file.Close();
    if (bWritten && MoveFileEx(strPart, strTarget, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFile(strPart);
    return false;
}

// Copies a picture source into its place, all or nothing; a source onto itself is left as it is.
bool CopyWhole(const CString& strSource, const CString& strTarget)
{
    if (strSource.IsEmpty() || !NativeInfo(strSource).isFile())
        return false;
    CFile source;
    if (!source.Open(strSource, CFile::modeRead))
        return false;
    std::vector<char> bytes;
    char block[32 * 1024];
    for (;;) {
        const UINT nRead = source.Read(block, sizeof block);
        if (nRead == 0)
            break;
        bytes.insert(bytes.end(), block, block + nRead);
    }
    source.Close();
    // A read that broke off reads like the end: only the whole file is copied.
    if (static_cast<qint64>(bytes.size()) != NativeInfo(strSource).size())
        return false;
    return WriteWhole(strTarget, bytes.data(), static_cast<UINT>(bytes.size()));
}

// The cells of a result set by column name.
class NamedRows {
  public:
    explicit NamedRows(const Json::Value& reply)
        : m_rows(ReplyRows(reply)), m_strFields(CMVGetJsonData::JoinFieldNames(reply, u"flds"))
    {
    }
    Json::ArrayIndex Size() const { return m_rows.isArray() ? m_rows.size() : 0; }
    CString Text(Json::ArrayIndex n, const char16_t* pszName) const { return JsonText(Cell(n, pszName)); }
    int Int(Json::ArrayIndex n, const char16_t* pszName) const { return JsonInt(Cell(n, pszName)); }

  private:
    const Json::Value& Cell(Json::ArrayIndex n, const char16_t* pszName) const
    {
        const int nIndex = CMVGetJsonData::GetFieldIndex(m_strFields, pszName);
        return nIndex < 0 ? Json::Value::nullSingleton() : RowCell(m_rows[n], nIndex);
    }

    const Json::Value& m_rows;
    CString m_strFields;
};

// The stored local file when it is a picture of the folder that exists, else empty.
CString ExistingLocalFile(const CString& strLocalPath)
{
    CString strResolved;
    if (!ResolveInPictureFolder(strLocalPath, strResolved) || !IsPlainFile(strResolved))
        return {};
    return strResolved;
}

} // namespace

void MakePictureTimeName(CString& strName)
{
    static std::mutex s_lock;
    static std::uint64_t s_nLast = 0;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The 18 digits of the name as one number, so that "the next millisecond" is + 1.
    const int parts[][2] = {{now.wYear, 10000}, {now.wMonth, 100},  {now.wDay, 100},           {now.wHour, 100},
                            {now.wMinute, 100}, {now.wSecond, 100}, {now.wMilliseconds, 10000}};
    std::uint64_t nStamp = 0;
    for (const auto& part : parts)
        nStamp = nStamp * static_cast<std::uint64_t>(part[1]) + static_cast<std::uint64_t>(part[0]);
    {
        const std::lock_guard hold(s_lock);
        if (nStamp <= s_nLast)
            nStamp = s_nLast + 1;
        s_nLast = nStamp;
    }
    strName.Format(u"%018llu.jpg", static_cast<unsigned long long>(nStamp));
}

CString ProductPictureFolder()
{
    if (g_pMainDlg == nullptr || g_strWorkPath.IsEmpty())
        return {};
    const CString strGuid = g_pMainDlg->m_strShopGuid;
    if (!IsPlainName(strGuid))
        return {};
    CString strFolder;
    strFolder.Format(u"%s\\pic\\%s", g_strWorkPath.GetString(), strGuid.GetString());
    return strFolder;
}

void MakeProductPicturePath(int nProductId, CString& strPath)
{
    strPath.Empty();
    const CString strFolder = ProductPictureFolder();
    if (strFolder.IsEmpty())
        return;
    SHCreateDirectoryEx(nullptr, strFolder, nullptr);
    strPath.Format(u"%s\\%d.jpg", strFolder.GetString(), nProductId);
}

BOOL ResolveInPictureFolder(const CString& strPath, CString& strResolved)
{
    strResolved.Empty();
    const CString strFolder = ProductPictureFolder();
    if (strPath.IsEmpty() || strFolder.IsEmpty() || HasParentStep(strPath))
        return FALSE;
    const QString folder = NativeInfo(strFolder).canonicalFilePath();
    const QFileInfo entry = NativeInfo(strPath);
    if (folder.isEmpty() || !entry.isAbsolute() || entry.fileName().isEmpty() || entry.isSymLink() || entry.isDir())
        return FALSE;
    const QString parent = QFileInfo(entry.absolutePath()).canonicalFilePath();
    if (parent != folder)
        return FALSE;
    strResolved = platform::FromNativePath((parent + QLatin1Char('/') + entry.fileName()).toStdString());
    return TRUE;
}

BOOL EnsureLocalPicture(int nProductId, const CString& strFolderId, const CString& strFileId,
                        const CString& strFilePath, const CString& strLocalPath, CString& strLocalOut)
{
    CMVGetJsonData client;
    CString strLocal = ExistingLocalFile(strLocalPath);
    CString strPublic = strFilePath;
    if (strLocal.IsEmpty()) {
        if (strFileId.IsEmpty())
            return FALSE;
        // A stored path outside the shop's folder is never written to: the product's own place is.
        bool bRecord = false;
        if (!ResolveInPictureFolder(strLocalPath, strLocal)) {
            MakeProductPicturePath(nProductId, strLocal);
            if (strLocal.IsEmpty())
                return FALSE;
            bRecord = true;
        }
        if (strPublic.IsEmpty()) {
            bRecord = true;
            CString strError;
            // A failed lookup keeps the row's cloud ids: the next pass asks again.
            if (!NetDiskGetPublicUrl(strFileId, strPublic, strError) || strPublic.IsEmpty())
                return FALSE;
        }
        CString strError;
        if (!HttpDownloadToFile(strPublic, strLocal, strError))
            return FALSE;
        if (bRecord) {
            client.UpdatePicture(nProductId, strFolderId, strFileId, strLocal);
            client.UpdatePicturePath(nProductId, strPublic);
        }
    }
    if (!strFileId.IsEmpty() && strPublic.IsEmpty()) {
        CString strError;
        if (NetDiskGetPublicUrl(strFileId, strPublic, strError) && !strPublic.IsEmpty())
            client.UpdatePicturePath(nProductId, strPublic);
    }
    strLocalOut = strLocal;
    return TRUE;
}

BOOL GetProductPictureFile(int nProductId, CString& strLocalOut)
{
    Json::Value reply;
    if (!CMVGetJsonData().QueryPictures(nProductId, u"folder_id,file_id,file_path,local_path", reply))
        return FALSE;
    const NamedRows rows(reply);
    if (rows.Size() == 0)
        return FALSE;
    return EnsureLocalPicture(nProductId, rows.Text(0, u"folder_id"), rows.Text(0, u"file_id"),
                              rows.Text(0, u"file_path"), rows.Text(0, u"local_path"), strLocalOut);
}

BOOL DownloadCloudPictures()
{
    Json::Value reply;
    if (!CMVGetJsonData().SelectPicturesToSync(1, reply))
        return FALSE;
    const NamedRows rows(reply);
    for (Json::ArrayIndex n = 0; n < rows.Size(); ++n) {
        const CString strFileId = rows.Text(n, u"file_id");
        if (strFileId.IsEmpty())
            continue;
        CString strLocal;
        EnsureLocalPicture(rows.Int(n, u"product_id"), rows.Text(n, u"folder_id"), strFileId,
                           rows.Text(n, u"file_path"), CString(), strLocal);
    }
    return TRUE;
}

BOOL UploadLocalPictures()
{
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.SelectPicturesToSync(2, reply))
        return FALSE;
    const NamedRows rows(reply);
    for (Json::ArrayIndex n = 0; n < rows.Size(); ++n) {
        const int nRowId = rows.Int(n, u"id");
        const int nProductId = rows.Int(n, u"product_id");
        const CString strFilePath = rows.Text(n, u"file_path");
        CString strError;
        // The stored address stands in the place of the file id, as the rows of earlier editions have it.
        if (!strFilePath.IsEmpty() && NetDiskDeleteFile(1, strFilePath, strError))
            client.SetPictureFilePath(nRowId, CString());
        // Only a file of the shop's folder is uploaded; any other counts as missing.
        const CString strStored = rows.Text(n, u"local_path");
        const CString strLocal = ExistingLocalFile(strStored);
        if (strLocal.IsEmpty()) {
            client.SetPictureCloudIds(nRowId, CString(), CString(), CString());
            return FALSE;
        }
        CString strName, strFolderId, strFileId, strUrl;
        MakePictureTimeName(strName);
        if (!NetDiskUploadPicture(1, strLocal, strName, strFolderId, strFileId, strUrl, strError))
            return FALSE;
        client.UpdatePicture(nProductId, strFolderId, strFileId, strStored);
        client.UpdatePicturePath(nProductId, strUrl);
    }
    return TRUE;
}

BOOL DeleteRemovedPictures()
{
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.SelectPicturesToSync(3, reply))
        return FALSE;
    const NamedRows rows(reply);
    for (Json::ArrayIndex n = 0; n < rows.Size(); ++n) {
        const CString strFileId = rows.Text(n, u"file_id");
        if (strFileId.IsEmpty())
            continue;
        CString strError;
        if (!NetDiskDeleteFile(1, strFileId, strError))
            return FALSE;
        client.SetPictureCloudIds(rows.Int(n, u"id"), CString(), CString(), CString());
    }
    return TRUE;
}

BOOL AddProductPictureFile(int nProductId, const CString& strSource)
{
    CString strDest;
    MakeProductPicturePath(nProductId, strDest);
    if (strDest.IsEmpty())
        return FALSE;
    if (strDest != strSource ? !CopyWhole(strSource, strDest) : !IsPlainFile(strDest))
        return FALSE;
    CString strName, strFolderId, strFileId, strUrl, strError;
    MakePictureTimeName(strName);
    if (!NetDiskUploadPicture(1, strDest, strName, strFolderId, strFileId, strUrl, strError))
        strFolderId = strFileId = strUrl = CString(); // a local-only row: the next upload pass takes it
    return CMVGetJsonData().AddPictureWithPath(nProductId, strFolderId, strFileId, strUrl, strDest);
}

BOOL SetProductPicture(int nProductId, const CString& strSource)
{
    CString strName, strDest;
    MakePictureTimeName(strName);
    MakeProductPicturePath(nProductId, strDest);
    if (strDest.IsEmpty() || !CopyWhole(strSource, strDest))
        return FALSE;
    CString strFolderId, strFileId, strUrl, strError;
    if (!NetDiskUploadPicture(1, strDest, strName, strFolderId, strFileId, strUrl, strError))
        strFolderId = strFileId = strUrl = CString();
    CMVGetJsonData client;
    client.UpdatePicture(nProductId, strFolderId, strFileId, strDest);
    client.UpdatePicturePath(nProductId, strUrl);
    return TRUE;
}

BOOL ConvertLegacyProductPictures()
{
    CMVGetJsonData client;
    // Converted products drop out of the selection; those whose picture cannot be
    // made stay at its front, and the offset passes over them. Each product is
    // converted whole (its file, then its row), so a run cut off anywhere is
    // taken up by the next one; the mark comes only after the last round.
    int nPassedOver = 0;
    for (;;) {
        CString strSql;
        strSql.Format(u"select product_id,max_pic from pictures where max_pic !='' and product_id in(select id from "
                      u"products where is_del=0) and product_id not in(select product_id from pics) order by "
                      u"product_id limit %d,%d",
                      nPassedOver, kLegacyRound);
        Json::Value reply;
        if (!client.SelectSql(strSql, reply))
            return FALSE;
        const NamedRows rows(reply);
        if (rows.Size() == 0)
            break;
        for (Json::ArrayIndex n = 0; n < rows.Size(); ++n) {
            const int nProductId = rows.Int(n, u"product_id");
            const CString strBase64 = rows.Text(n, u"max_pic");
            // The bytes exactly: the padding of the last group adds none.
            const QByteArray bytes =
                QByteArray::fromBase64(QByteArray::fromStdString(platform::WideToUtf8(strBase64.str())));
            CString strPath;
            MakeProductPicturePath(nProductId, strPath);
            // Without the shop's folder no picture has a place yet.
            if (strPath.IsEmpty())
                return FALSE;
            if (bytes.isEmpty() || !WriteWhole(strPath, bytes.constData(), static_cast<UINT>(bytes.size()))) {
                ++nPassedOver;
                continue;
            }
            // A row the store does not take stops the run: the next start tries again.
            if (!AddProductPictureFile(nProductId, strPath))
                return FALSE;
        }
    }
    CString strUnused;
    return client.AccessKeyValue(1, u"pic.update.flag", u"Y", u"图片兼容标志", strUnused);
}

BOOL RemoveLocalPictureFile(const CString& strLocalPath)
{
    const CString strFile = ExistingLocalFile(strLocalPath);
    return !strFile.IsEmpty() && DeleteFile(strFile);
}
