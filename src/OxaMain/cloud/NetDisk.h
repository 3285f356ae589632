#pragma once
// The cloud disk as the product pictures use it, and the plain download of an
// address into a file. With no disk installed (no NetDiskApiAddress) the three
// NetDisk calls send nothing and fail; the main window installs the open-API
// client (cloud/netdisk/NetDiskClient.h), a test its own disk.
#include <platform/CString.h>
#include <platform/Types.h>

// Stands behind the three NetDisk calls.
class INetDisk
{
public:
    virtual ~INetDisk() = default;
    virtual BOOL GetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError) = 0;
    virtual BOOL UploadPicture(int nKind, const CString& strLocalPath, const CString& strCloudName,
                               CString& strFolderId, CString& strFileId, CString& strUrl, CString& strError) = 0;
    virtual BOOL DeleteFile(int nKind, const CString& strFileId, CString& strError) = 0;
};

// Installs the disk the calls go to (nullptr: none, the calls fail); answers the previous one.
INetDisk* SetNetDisk(INetDisk* pDisk);

BOOL NetDiskGetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError);
BOOL NetDiskUploadPicture(int nKind, const CString& strLocalPath, const CString& strCloudName, CString& strFolderId,
                          CString& strFileId, CString& strUrl, CString& strError);
BOOL NetDiskDeleteFile(int nKind, const CString& strFileId, CString& strError);
// TRUE only for status 200 with the whole body (its Content-Length, when given):
// it reaches the file by a ".part" beside it renamed over it, so a failure keeps
// an earlier file and leaves no partial one. https addresses go over TLS.
BOOL HttpDownloadToFile(const CString& strUrl, const CString& strLocalPath, CString& strError);
