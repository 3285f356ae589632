// Product pictures: the picture rows of "pics" (local file and cloud copy), the
// selections of the cloud synchronisation, and the older Base64 store.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

// Works by product, not by picture row: the id sent is the product's, and strFields names the
// columns wanted back.
BOOL CMVGetJsonData::QueryPictures(int nProductId, CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"pic.q");
    PutText(request, "flds", strFields);
    request["product_id"] = nProductId;
    return Exec(request, reply);
}

// The one place that builds a picture insert; the four Add methods below differ only in which
// pointers they leave null. Null means the key is not sent at all, which is different from
// pointing to an empty string.
BOOL CMVGetJsonData::InsertPicture(int nProductId, const CString* pFolderId, const CString* pFileId,
                                   const CString* pFilePath, const CString* pLocalPath)
{
    Json::Value request = NewRequest(u"pic.i");
    request["product_id"] = nProductId;
    // Pairs each key with its optional text. The pointers refer to the callers' own strings, which
    // outlive this call, so nothing is copied.
    const std::pair<const char*, const CString*> texts[] = {
        {"folder_id", pFolderId}, {"file_id", pFileId}, {"file_path", pFilePath}, {"local_path", pLocalPath}};
    for (const auto& [key, text] : texts)
        if (text)
            PutText(request, key, *text);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::AddPictureWithPath(int nProductId, CString strFolderId, CString strFileId, CString strFilePath,
                                        CString strLocalPath)
{
    return InsertPicture(nProductId, &strFolderId, &strFileId, &strFilePath, &strLocalPath);
}

BOOL CMVGetJsonData::AddPicture(int nProductId, CString strFolderId, CString strFileId, CString strLocalPath)
{
    return InsertPicture(nProductId, &strFolderId, &strFileId, nullptr, &strLocalPath);
}

// For a picture that exists only in the cloud: neither a local path nor a public address is sent.
BOOL CMVGetJsonData::AddCloudPicture(int nProductId, CString strFolderId, CString strFileId)
{
    return InsertPicture(nProductId, &strFolderId, &strFileId, nullptr, nullptr);
}

// The opposite case, a picture with just a local file. Without a file_id such a row is a candidate
// for the upload selection in SelectPicturesToSync.
BOOL CMVGetJsonData::AddLocalPicture(int nProductId, CString strLocalPath)
{
    return InsertPicture(nProductId, nullptr, nullptr, nullptr, &strLocalPath);
}

// Sends the cloud ids and the local path together for the product. The public address is not among
// them; UpdatePicturePath sends that on its own.
BOOL CMVGetJsonData::UpdatePicture(int nProductId, CString strFolderId, CString strFileId, CString strLocalPath)
{
    Json::Value request = NewRequest(u"pic.u");
    PutText(request, "folder_id", strFolderId);
    PutText(request, "file_id", strFileId);
    PutText(request, "local_path", strLocalPath);
    request["product_id"] = nProductId;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::UpdatePicturePath(int nProductId, CString strFilePath)
{
    Json::Value request = NewRequest(u"pic.u.path");
    request["product_id"] = nProductId;
    request["tye"] = 1;  // the public address of the cloud copy, the only kind there is
    PutText(request, "file_path", strFilePath);
    Json::Value reply;
    return Exec(request, reply);
}

// Takes the product's id, so a caller holding the id of a row in pics must not pass that.
BOOL CMVGetJsonData::DeletePicture(int nProductId)
{
    Json::Value request = NewRequest(u"pic.d");
    request["product_id"] = nProductId;
    Json::Value reply;
    return Exec(request, reply);
}

// Picks the rows one synchronisation step has to work on. Each kind selects different columns, so
// the caller must read the rows according to the kind it asked for.
BOOL CMVGetJsonData::SelectPicturesToSync(int nKind, Json::Value& reply)
{
    const char16_t* sql = nullptr;
    switch (nKind) {
    case 1:  // in the cloud disk, no local copy: to download
        // Once SetPictureCloudIds has stored a local path, the row no longer meets this condition
        // and is not picked again.
        sql = u"select id,product_id,product_id,folder_id,file_id,file_path from pics where local_path='' and "
              u"file_id !='' and is_del =0";
        break;
    case 2:  // local copy, not yet in the cloud disk: to upload
        // The mirror case: a row with a local path and no file_id is chosen, and storing the
        // file_id after the upload takes it out of the selection.
        sql = u"select id,product_id,local_path,file_path from pics where local_path !='' and file_id ='' and "
              u"is_del=0";
        break;
    case 2018:  // local pictures without a public address (the data migration)
        // SetPictureFilePath fills the column tested here, so a run that was broken off can be
        // started again and meets only the rows still to do.
        sql = u"select id , product_id, local_path from pics where local_path !='' and is_del = 0 and "
              u"file_path ='';";
        break;
    default:  // removed rows whose cloud file is still there: to clean up
        // Every number without a case of its own ends here, 0 included, so a mistyped kind returns
        // deleted rows and not an error.
        sql = u"select id,product_id,file_id from pics where file_id!='' and is_del!=0";
        break;
    }
    return SelectSql(sql, reply);
}

// Answers 1 only when the statement was sent successfully and the reply also passes IsRstOne. Both
// kinds of failure give 0, so there is no -1 to test for here.
int CMVGetJsonData::ExecPictureUpdate(const CString& strSql)
{
    Json::Value reply;
    if (!ExecSql(strSql, reply))
        return 0;
    return IsRstOne(reply) ? 1 : 0;
}

// nId is the id of the row in pics, unlike the product ids used above. All three columns are
// overwritten, so pass the present value for one that should stay.
int CMVGetJsonData::SetPictureCloudIds(int nId, CString strFolderId, CString strFileId, CString strLocalPath)
{
    CString sql;
    sql.Format(u"update pics set folder_id=%s,file_id=%s,local_path=%s where id=%d", SqlQuoted(strFolderId),
               SqlQuoted(strFileId), SqlQuoted(strLocalPath), nId);
    return ExecPictureUpdate(sql);
}

// Touches the public address alone, again by the id of the row.
int CMVGetJsonData::SetPictureFilePath(int nId, CString strFilePath)
{
    CString sql;
    sql.Format(u"update pics set file_path=%s where id=%d", SqlQuoted(strFilePath), nId);
    return ExecPictureUpdate(sql);
}

BOOL CMVGetJsonData::ReadProductPicture(int nProductId, int nType, Json::Value& reply, int nFlag)
{
    Json::Value request = NewRequest(u"product.picture.r");
    request["product_id"] = nProductId;
    request["tye"] = nType;
    request["$flag"] = nFlag;
    return Exec(request, reply);
}

// The large and the small picture are sent together in one request. Both strings come before the
// product id here, the reverse of the other picture methods.
BOOL CMVGetJsonData::WriteProductPicture(CString strMaxPic, CString strMinPic, int nProductId)
{
    Json::Value request = NewRequest(u"product.picture.w");
    request["product_id"] = nProductId;
    PutText(request, "max_pic", strMaxPic);
    PutText(request, "min_pic", strMinPic);
    Json::Value reply;
    return Exec(request, reply);
}
