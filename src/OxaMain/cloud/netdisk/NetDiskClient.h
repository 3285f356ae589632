#pragma once
// The cloud disk's open-API client: the shop's organisation signed in, its
// folders found or made, files uploaded in 4 MiB chunks, downloaded, deleted,
// and the public address of a picture. Every operation blocks and signs in
// first (one token check while the token holds). Failures come back as FALSE
// with the text for the user in the last argument.
//
// The picture calls of cloud/NetDisk.h (NetDiskGetPublicUrl,
// NetDiskUploadPicture, NetDiskDeleteFile) reach this client through the disk
// that InstallNetDiskClient puts behind them.
#include "cloud/NetDisk.h"
#include "cloud/netdisk/NetDiskHttp.h"

#include <platform/CString.h>
#include <platform/Types.h>

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// Folder kinds: 0 the data folder (backups), any other value the picture folder.
inline constexpr int kNetDiskDataFolder = 0;
inline constexpr int kNetDiskPictureFolder = 1;
inline constexpr DWORD kNetDiskChunkSize = 4 * 1024 * 1024;
inline constexpr const char16_t* kNetDiskOrgName = u"门市版本";

// The client's settings ([OnlineServices] NetDiskApiAddress, NetDiskClientId,
// NetDiskClientSecret, NetDiskClientIp). strApiBase ends in "/"; empty: no disk.
struct NetDiskConfig {
    CString strApiBase;
    CString strClientId;
    CString strClientSecret;
    CString strClientIp;
};
// Read from the system settings; an api address that is no http(s) address gives an empty base.
NetDiskConfig NetDiskConfigFromSettings();
void SetNetDiskConfig(const NetDiskConfig& config);
NetDiskConfig GetNetDiskConfig();

// Who signs in: the online account, the shop's GUID and the netid bound to the
// shop (asked for the picture folder only). By default the account and the shop
// are the main window's and there is no netid; the main window installs a
// source that reads it, tests install their own.
struct NetDiskIdentity {
    CString strAccount;
    CString strPassword;
    CString strShopGuid;
    CString strNetId;
};
using NetDiskIdentitySource = std::function<NetDiskIdentity(int nKind)>;
// Answers the previous source; an empty function restores the main window's.
NetDiskIdentitySource SetNetDiskIdentitySource(NetDiskIdentitySource source);
NetDiskIdentity NetDiskCurrentIdentity(int nKind);

// The process-wide session, guarded by its own lock: backup workers and picture
// uploads share it. Members are read as a copy.
class NetDiskSession
{
public:
    struct State {
        CString strAccessToken;
        int nUserId = 0;
        CString strDataFolderId;
        CString strPictureFolderId;
        CString FolderId(int nKind) const { return nKind == kNetDiskDataFolder ? strDataFolderId : strPictureFolderId; }
    };

    static NetDiskSession& Instance();

    State Snapshot() const;
    CString AccessToken() const;
    int UserId() const;
    CString FolderId(int nKind) const;
    void SetAccessToken(const CString& strToken);
    void SetUserId(int nUserId);
    void SetFolderId(int nKind, const CString& strFolderId);
    // The cloud-disk dialog looks its folders up again each time it opens.
    void ClearFolderIds();
    // Everything empty again (tests).
    void Reset();

private:
    NetDiskSession() = default;
    mutable std::mutex m_lock;
    State m_state;
};

// A request address: the api base, the path, then the query with every value
// form-encoded (names are fixed ASCII). Empty when no base is set.
using NetDiskQuery = std::vector<std::pair<CString, CString>>;
CString NetDiskAddress(const CString& strPath, const NetDiskQuery& query);
// The address as a log line may show it: the values of access_token,
// client_secret, secret and password left out.
CString NetDiskLoggableAddress(const CString& strUrl);

// ---- operations for the callers ----
BOOL NetDiskLogin(int nKind, CString& strError);
BOOL NetDiskUploadFile(int nKind, const CString& strLocalPath, const CString& strName, CString& strFolderId,
                       CString& strFileId, CString& strError);
BOOL NetDiskDownloadFile(int nKind, const CString& strFileId, const CString& strLocalPath, CString& strError);
// The client's own forms of the three picture calls (the seam's disk answers with them).
BOOL NetDiskClientGetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError);
BOOL NetDiskClientUploadPicture(int nKind, const CString& strLocalPath, const CString& strName,
                                CString& strFolderId, CString& strFileId, CString& strUrl, CString& strError);
BOOL NetDiskClientDeleteFile(int nKind, const CString& strFileId, CString& strError);

// ---- steps of the operations ----
BOOL NetDiskGetOrg();
BOOL NetDiskGetUserToken(CString& strUserToken, int& nUserId, CString& strError);
BOOL NetDiskListOrgs(const CString& strOrgName, const CString& strUserToken, int& nTid, CString& strSecret,
                     CString& strError);
BOOL NetDiskGetOrgToken(int nTid, const CString& strSecret, CString& strError);
BOOL NetDiskEnsureFolders(int nKind, const CString& strNetId, CString& strError);
BOOL NetDiskQueryUpload(int nKind, const CString& strLocalPath, const CString& strName, CString& strUploadUrl,
                        int& nChunkNumber, CString& strError);
BOOL NetDiskUploadChunks(const CString& strUploadUrl, const CString& strLocalPath, const CString& strName,
                         int nFirstChunk, CString& strFileId, CString& strError);

// Puts the client behind the seam of cloud/NetDisk.h with the given settings
// (the main window does so when NetDiskApiAddress is set); an empty base removes it.
void InstallNetDiskClient(const NetDiskConfig& config);
