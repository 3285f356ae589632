// The file operations: the upload in chunks, the picture's public address, the
// download, the deletion, and the disk that puts them behind the pictures' seam.
#include "cloud/netdisk/NetDiskClient.h"
#include "cloud/netdisk/NetDiskReplies.h"

#include "client/Marlow.h"

#include <platform/File.h>
#include <platform/FileSystem.h>
#include <platform/kits/MD5Checksum.h>

#include <algorithm>
#include <vector>

using namespace netdisk;

namespace {

// The upload query carries the size as a 32-bit signed number and the chunk
// offsets are 32-bit: a larger file would be sent wrong.
constexpr ULONGLONG kLargestUpload = 0x7FFFFFFFull;
// Sends of one chunk before the upload gives up. The limit counts for each chunk anew, not for the
// whole file.
constexpr int kChunkSends = 3;
constexpr const char16_t* kTooLarge = u"文件大小不能达到2GB，无法上传到云盘！\n";

CString Decimal(long long nValue)
{
    CString strValue;
    strValue.Format(u"%lld", nValue);
    return strValue;
}

// The access token, the user id and a file id: the query of the file requests.
NetDiskQuery FileQuery(const CString& strFileId)
{
    // One snapshot supplies both the token and the user id, so they come from the same moment even
    // while another worker signs in. Two separate getter calls could straddle a change.
    const NetDiskSession::State state = NetDiskSession::Instance().Snapshot();
    return {{u"access_token", state.strAccessToken}, {u"uid", Decimal(state.nUserId)}, {u"file_id", strFileId}};
}

// Fills the buffer from the file; false when a read gives no byte before it is full.
bool ReadFull(CFile& file, BYTE* pBuffer, UINT nCount)
{
    UINT nDone = 0;
    while (nDone < nCount) {
        const UINT nRead = file.Read(pBuffer + nDone, nCount - nDone);
        // Read may return fewer bytes than asked, so the loop goes on from where it stopped. Zero
        // bytes before the buffer is full means the file ended early, for example because it was
        // shortened after its length was taken.
        if (nRead == 0)
            return false;
        nDone += nRead;
    }
    return true;
}

// Forwards the seam's three picture calls to the client's free functions. It holds no state of its
// own, so one instance serves all callers; session and settings live behind their own locks.
class ClientDisk final : public INetDisk {
  public:
    BOOL GetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError) override
    {
        return NetDiskClientGetPublicUrl(strFileId, strUrl, strError);
    }
    BOOL UploadPicture(int nKind, const CString& strLocalPath, const CString& strCloudName, CString& strFolderId,
                       CString& strFileId, CString& strUrl, CString& strError) override
    {
        return NetDiskClientUploadPicture(nKind, strLocalPath, strCloudName, strFolderId, strFileId, strUrl,
                                          strError);
    }
    BOOL DeleteFile(int nKind, const CString& strFileId, CString& strError) override
    {
        return NetDiskClientDeleteFile(nKind, strFileId, strError);
    }
};

} // namespace

// Announces the file to the server by digest, name and size, and learns where to send it and which
// chunk to begin with. Needs a signed-in session whose folder id for nKind is already known. The
// two outputs are written only on success.
BOOL NetDiskQueryUpload(int nKind, const CString& strLocalPath, const CString& strName, CString& strUploadUrl,
                        int& nChunkNumber, CString& strError)
{
    if (!PathFileExists(strLocalPath))
        return FALSE;
    CFile file;
    if (!file.Open(strLocalPath, CFile::modeRead | CFile::shareDenyNone)) {
        strError = u"读取本地文件信息失败，请检查文件是否存在！\n";
        return FALSE;
    }
    const ULONGLONG nSize = file.GetLength();
    file.Close();
    // Checked before the digest is computed, so an oversized file is refused without being read
    // through.
    if (nSize > kLargestUpload) {
        strError = kTooLarge;
        return FALSE;
    }
    // An empty digest is treated as an unreadable file; sending it on would announce a file the
    // server cannot match.
    const CString strDigest = CMD5Checksum::GetMD5(strLocalPath);
    if (strDigest.IsEmpty()) {
        strError = u"读取本地文件信息失败，请检查文件是否存在！\n";
        return FALSE;
    }
    const NetDiskSession::State state = NetDiskSession::Instance().Snapshot();
    const CString strUrl = NetDiskAddress(u"mvdrive/org/file/upload/query",
                                          {{u"access_token", state.strAccessToken},
                                           {u"uid", Decimal(state.nUserId)},
                                           {u"folder_id", state.FolderId(nKind)},
                                           {u"client_ip", GetNetDiskConfig().strClientIp},
                                           {u"md5", strDigest},
                                           {u"name", strName},
                                           {u"size", Decimal(static_cast<long long>(nSize))}});
    Json::Value reply;
    // No log text is passed, so a refusal here reaches the caller through strError only.
    if (!Ask(Verb::Get, strUrl, reply, u"读取上传url失败，请检查网络是否畅通！\n", nullptr, strError))
        return FALSE;
    const Json::Value& number = JsonMember(reply, "number");
    const Json::Value& url = JsonMember(reply, "upload_url");
    // Both fields are needed by NetDiskUploadChunks. The type is tested before asInt and asString
    // are relied on, so a reply without a number is not taken for chunk 0.
    if (!number.isIntegral() || !url.isString() || url.asString().empty()) {
        strError = u"读取上传url失败\n";
        return FALSE;
    }
    strUploadUrl = Text(reply, "upload_url");
    nChunkNumber = number.asInt();
    return TRUE;
}

// Sends the file from nFirstChunk to its end, one chunk per request and in order. The id of the
// stored file is taken from the reply to the last chunk, so strFileId is set only when every chunk
// went through.
BOOL NetDiskUploadChunks(const CString& strUploadUrl, const CString& strLocalPath, const CString& strName,
                         int nFirstChunk, CString& strFileId, CString& strError)
{
    CFile file;
    if (!file.Open(strLocalPath, CFile::modeRead | CFile::shareDenyNone)) {
        strError = u"打开文件失败\r\n";
        return FALSE;
    }
    const ULONGLONG nLength = file.GetLength();
    if (nLength == 0) {
        strError = u"文件内容为空\r\n";
        return FALSE;
    }
    // Tested again because the file is opened afresh and may have grown since the query.
    if (nLength > kLargestUpload) {
        strError = kTooLarge;
        return FALSE;
    }
    // Chunks are numbered from 1 and anything lower starts at the beginning. For a file of 10 MiB,
    // first chunk 3 gives position 2 * 4194304 = 8388608, leaving one chunk of 2 MiB; first chunk
    // 4 gives 12582912, past the end, and is refused below.
    int nChunk = nFirstChunk < 1 ? 1 : nFirstChunk;
    ULONGLONG nPosition = static_cast<ULONGLONG>(nChunk - 1) * kNetDiskChunkSize;
    if (nPosition >= nLength) {
        // The server wants a chunk past the end: no chunk would answer with the file's id.
        strError = u"读取上传url失败\n";
        return FALSE;
    }
    if (file.Seek(static_cast<LONGLONG>(nPosition), CFile::begin) != nPosition) {
        strError = u"读取文件内容失败";
        return FALSE;
    }
    // The first chunk sent is the largest one, as only the last can be shorter, so a buffer of its
    // size serves the whole loop.
    std::vector<BYTE> buffer(static_cast<size_t>(std::min<ULONGLONG>(kNetDiskChunkSize, nLength - nPosition)));
    Json::Value reply;
    while (nPosition < nLength) {
        const UINT nSize = static_cast<UINT>(std::min<ULONGLONG>(kNetDiskChunkSize, nLength - nPosition));
        if (!ReadFull(file, buffer.data(), nSize)) {
            strError = u"读取文件内容失败";
            return FALSE;
        }
        nPosition += nSize;
        // The position already includes this chunk, so reaching the length marks the last one. A
        // file of 10 MiB sent from chunk 1 goes out as 4, 4 and 2 MiB with status 1, 1 and 2.
        const int nStatus = nPosition >= nLength ? 2 : 1;
        CString strReply;
        BOOL bSent = FALSE;
        // Only a send that brought no usable answer is repeated, with the same number and bytes. A
        // reply that arrives but carries an error code ends the upload below without another try.
        for (int nSend = 0; nSend < kChunkSends && !bSent; ++nSend) {
            strReply.Empty();
            bSent = NetDiskPostMultipart(strUploadUrl, nChunk, strName, buffer.data(), nSize, nStatus, strReply,
                                         strError);
        }
        if (!bSent)
            return FALSE;
        ++nChunk;
        // Cleared so that no field of the previous chunk's reply survives. The variable lives
        // outside the loop because the last reply is read after it.
        reply = Json::Value();
        if (!CMarlow::ParseReply(strReply, reply)) {
            strError = u"返回的数据解析失败";
            return FALSE;
        }
        // A reply without an integer errcode yields -1 and stops the upload here as well.
        if (ErrCode(reply) != 0) {
            strError = Description(reply);
            return FALSE;
        }
    }
    const CString strNewId = DataText(reply, "file_id");
    if (strNewId.IsEmpty()) {
        strError = u"返回的数据解析失败";
        return FALSE;
    }
    // Assigned last, so a failed upload leaves the caller's previous file id in place.
    strFileId = strNewId;
    return TRUE;
}

BOOL NetDiskUploadFile(int nKind, const CString& strLocalPath, const CString& strName, CString& strFolderId,
                       CString& strFileId, CString& strError)
{
    if (!NetDiskLogin(nKind, strError))
        return FALSE;
    // Read after the login, which the folder lookup depends on. The caller receives the folder id
    // even when the upload that follows fails.
    strFolderId = NetDiskSession::Instance().FolderId(nKind);
    CString strUploadUrl;
    int nChunk = 0;
    // The second step runs only if the query succeeded, since it needs the address and the chunk
    // number from it.
    return NetDiskQueryUpload(nKind, strLocalPath, strName, strUploadUrl, nChunk, strError) &&
           NetDiskUploadChunks(strUploadUrl, strLocalPath, strName, nChunk, strFileId, strError);
}

BOOL NetDiskClientUploadPicture(int nKind, const CString& strLocalPath, const CString& strName,
                                CString& strFolderId, CString& strFileId, CString& strUrl, CString& strError)
{
    // If the upload works but the address cannot be had, the result is FALSE although strFileId
    // already names the stored file.
    return NetDiskUploadFile(nKind, strLocalPath, strName, strFolderId, strFileId, strError) &&
           NetDiskClientGetPublicUrl(strFileId, strUrl, strError);
}

BOOL NetDiskClientGetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError)
{
    // There is no folder kind among the arguments, so the login is always made for the picture
    // folder.
    if (!NetDiskLogin(kNetDiskPictureFolder, strError))
        return FALSE;
    const CString strRequest = NetDiskAddress(u"mvdrive/org/file/public/url", FileQuery(strFileId));
    Json::Value reply;
    if (!Ask(Verb::Get, strRequest, reply, u"获取图片公共URL失败，请检查网络是否畅通！\n", u"获取图片公共URL失败！",
             strError))
        return FALSE;
    strUrl = Text(reply, "url");
    return TRUE;
}

BOOL NetDiskDownloadFile(int nKind, const CString& strFileId, const CString& strLocalPath, CString& strError)
{
    if (!NetDiskLogin(nKind, strError))
        return FALSE;
    return HttpDownloadToFile(NetDiskAddress(u"mvdrive/org/file", FileQuery(strFileId)), strLocalPath, strError);
}

BOOL NetDiskClientDeleteFile(int nKind, const CString& strFileId, CString& strError)
{
    if (!NetDiskLogin(nKind, strError))
        return FALSE;
    Json::Value reply;
    // Sent directly instead of through Ask, which would turn every errcode other than 0 into a
    // failure, and 404 has to be accepted below.
    if (!NetDiskHttpDelete(NetDiskAddress(u"mvdrive/org/file", FileQuery(strFileId)), reply)) {
        strError = u"删除文件失败，请检查网络是否畅通！\n";
        return FALSE;
    }
    const Json::Value& code = JsonMember(reply, "errcode");
    if (!code.isIntegral()) {
        strError = u"删除文件失败\n";
        return FALSE;
    }
    // 404 counts as success: a file that is already gone needs no deleting, so repeating a
    // deletion does no harm.
    if (code.asInt() != 0 && code.asInt() != 404) {
        strError = Description(reply);
        return FALSE;
    }
    return TRUE;
}

void InstallNetDiskClient(const NetDiskConfig& config)
{
    // Static because the seam is given its address and uses it long after this function has
    // returned.
    static ClientDisk s_disk;
    // The settings go in before the disk is put in place, so the first call through the seam
    // already finds its api base.
    SetNetDiskConfig(config);
    SetNetDisk(config.strApiBase.IsEmpty() ? nullptr : &s_disk);
}
