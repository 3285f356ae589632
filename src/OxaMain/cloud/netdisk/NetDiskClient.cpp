// The cloud disk's open-API client.
#include "cloud/netdisk/NetDiskClient.h"

// Every function here answers with an empty or zero value and keeps nothing. A configuration
// handed to SetNetDiskConfig is dropped, so GetNetDiskConfig still gives an empty api base, which
// the header defines as no disk.
NetDiskConfig NetDiskConfigFromSettings() { return {}; }
void SetNetDiskConfig(const NetDiskConfig&) {}
NetDiskConfig GetNetDiskConfig() { return {}; }
// The answer is an empty function, the value that stands for the main window's source when it is
// passed back in.
NetDiskIdentitySource SetNetDiskIdentitySource(NetDiskIdentitySource) { return {}; }

NetDiskSession& NetDiskSession::Instance()
{
    static NetDiskSession s_session;
    return s_session;
}
// The getters return fresh defaults and never read m_state, so no lock is taken.
NetDiskSession::State NetDiskSession::Snapshot() const { return {}; }
CString NetDiskSession::AccessToken() const { return {}; }
int NetDiskSession::UserId() const { return 0; }
CString NetDiskSession::FolderId(int) const { return {}; }
void NetDiskSession::SetAccessToken(const CString&) {}
void NetDiskSession::SetUserId(int) {}
void NetDiskSession::SetFolderId(int, const CString&) {}
void NetDiskSession::ClearFolderIds() {}
void NetDiskSession::Reset() {}

CString NetDiskAddress(const CString&, const NetDiskQuery&) { return {}; }
CString NetDiskLoggableAddress(const CString&) { return {}; }

// The operations fail without touching their output arguments: strError keeps whatever text the
// caller put there, so it must be initialised before the call.
BOOL NetDiskLogin(int, CString&) { return FALSE; }
BOOL NetDiskUploadFile(int, const CString&, const CString&, CString&, CString&, CString&) { return FALSE; }
BOOL NetDiskDownloadFile(int, const CString&, const CString&, CString&) { return FALSE; }
BOOL NetDiskClientGetPublicUrl(const CString&, CString&, CString&) { return FALSE; }
BOOL NetDiskClientUploadPicture(int, const CString&, const CString&, CString&, CString&, CString&, CString&)
{
    return FALSE;
}
BOOL NetDiskClientDeleteFile(int, const CString&, CString&) { return FALSE; }

BOOL NetDiskGetOrg() { return FALSE; }
BOOL NetDiskGetUserToken(CString&, int&, CString&) { return FALSE; }
BOOL NetDiskListOrgs(const CString&, const CString&, int&, CString&, CString&) { return FALSE; }
BOOL NetDiskGetOrgToken(int, const CString&, CString&) { return FALSE; }
BOOL NetDiskEnsureFolders(int, const CString&, CString&) { return FALSE; }
BOOL NetDiskQueryUpload(int, const CString&, const CString&, CString&, int&, CString&) { return FALSE; }
BOOL NetDiskUploadChunks(const CString&, const CString&, const CString&, int, CString&, CString&) { return FALSE; }

// SetNetDisk is not called, so the disk behind the pictures' seam stays as it was.
void InstallNetDiskClient(const NetDiskConfig&) {}
