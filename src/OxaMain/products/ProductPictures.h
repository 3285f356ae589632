// The product pictures without a window: one JPEG per product in the shop's
// pictures folder "<work path>\pic\<shop guid>\<id>.jpg", one row per product in
// "pics" recording that file and its cloud-disk copy, and the passes that move
// pictures between the two. Every routine builds its own client, so any of them
// may run on a worker thread; each answers by its result and shows nothing.
//
// Paths read from the store (local_path) are store data, maybe restored from
// elsewhere: a file is read, written or deleted through one only when it names
// a plain file directly in the pictures folder (see ResolveInPictureFolder).
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

// The cloud name of a new upload: the local time as "%04d%02d%02d%02d%02d%02d%04d.jpg"
// (year to millisecond). Never the same name twice in one process: a name that
// would repeat the last one takes the next millisecond.
void MakePictureTimeName(CString& strName);

// The shop's pictures folder "%s\pic\%s" (work path, shop guid); empty when the
// shop's guid is missing or is no plain folder name.
CString ProductPictureFolder();

// "<pictures folder>\<id>.jpg", creating the folder; empty when there is no folder.
void MakeProductPicturePath(int nProductId, CString& strPath);

// TRUE when strPath names an entry directly in the pictures folder: no ".." part,
// its folder the pictures folder once links are resolved, the entry itself no link
// and no folder. strResolved is then that place (the file may not exist yet).
BOOL ResolveInPictureFolder(const CString& strPath, CString& strResolved);

// Makes the product's picture present locally, downloading the cloud copy when
// needed, and repairs the row; strLocalOut is the local file on TRUE.
BOOL EnsureLocalPicture(int nProductId, const CString& strFolderId, const CString& strFileId,
                        const CString& strFilePath, const CString& strLocalPath, CString& strLocalOut);
// The same for the product's row as "pic.q" answers it; FALSE without a row.
BOOL GetProductPictureFile(int nProductId, CString& strLocalOut);

// The synchronisation passes: cloud-only rows downloaded, local-only rows
// uploaded, removed rows' cloud copies deleted. FALSE where a pass stops.
BOOL DownloadCloudPictures();
BOOL UploadLocalPictures();
BOOL DeleteRemovedPictures();

// Copies the source into the product's place, uploads it and inserts the row
// (local only when the upload fails); the result of "pic.i". A source that
// cannot be copied changes nothing and answers FALSE.
BOOL AddProductPictureFile(int nProductId, const CString& strSource);
// The same for a product that has a row: the row is updated. TRUE once the
// file is in place, whatever the cloud disk and the row's update answered.
BOOL SetProductPicture(int nProductId, const CString& strSource);

// Writes the Base64 pictures of the older store as files and registers them,
// in rounds of 100, each product whole; a picture that cannot be made is passed
// over. "pic.update.flag" is set to "Y" once every round is done. FALSE (the
// mark not set) when the store failed a request: a later run goes on from there.
BOOL ConvertLegacyProductPictures();

// Deletes a stored local picture file, only when it lies in the pictures folder;
// TRUE when a file was deleted.
BOOL RemoveLocalPictureFile(const CString& strLocalPath);
