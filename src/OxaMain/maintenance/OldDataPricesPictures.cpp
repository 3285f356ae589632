// The product pictures and the memos of the old ledger. Neither step writes its
// statements anywhere but the list: a picture or a memo is the shop's own data.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

#include <Widgetry/Base64.h>

namespace {

// Takes an explicit length because picture data can hold zero bytes. The caller must pass a
// positive length, as the cast to UINT would turn a negative one into a huge size. The text is
// copied into the CString before codec and its buffer go away.
CString Base64Of(const unsigned char* data, int length)
{
    CBase64 codec;
    codec.Encode(data, static_cast<UINT>(length));
    return CString(reinterpret_cast<const char*>(codec.EncodedMessage()));
}

} // namespace

// Pairs the large picture from ProductPictures with the thumbnail from Products. The filter on
// pMinPicture also drops the unmatched rows of the LEFT JOIN: a picture whose name no product has
// yields a null thumbnail, which ifnull turns into '' and the condition rejects.
BOOL COXAUpdateDlg::ImportPictures(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入货品图片数据", [&]() -> BOOL {
        // Matched by product name: two products of one name both get the picture.
        CppSQLite3Query q = db.execQuery(
            u"SELECT p.ProductID as pProductID,p.MinPicture as pMinPicture,pt.Picture as ptPicture"
            u" FROM ProductPictures pt LEFT JOIN Products p ON pt.ProductName=p.ProductName"
            u" where ifnull(pMinPicture, '') <> '' and ifnull(ptPicture, '') <> ''");
        for (; !q.eof(); q.nextRow()) {
            int nFull = 0;
            int nThumb = 0;
            const unsigned char* full = q.getBlobField(u"ptPicture", nFull);
            const unsigned char* thumb = q.getBlobField(u"pMinPicture", nThumb);
            // Still needed after the SQL filter: SQLite never treats a blob as equal to a text, so
            // a zero-length blob passes the <> '' test and is stopped here.
            if (full == nullptr || thumb == nullptr || nFull <= 0 || nThumb <= 0)
                continue;
            // Copied out first: the blob pointers last only until the next read of the row.
            const CString fullText = Base64Of(full, nFull);
            const CString thumbText = Base64Of(thumb, nThumb);
            CString sql;
            sql.Format(u"insert into pictures(product_id,max_pic,min_pic,sync_g) values(%lld,%s,%s,%s)",
                       olddata::IntField(q, u"pProductID"), olddata::Literal(fullText).GetString(),
                       olddata::Literal(thumbText).GetString(),
                       olddata::Literal(olddata::ReversedGuid(m_wts)).GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}

BOOL COXAUpdateDlg::ImportNotes(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入备忘录信息", [&]() -> BOOL {
        CppSQLite3Query q = db.execQuery(u"select * from ActiveNotes");
        for (; !q.eof(); q.nextRow()) {
            // Each call returns a temporary CString, so the pointer from its GetString lasts only
            // until the Format statement ends and must not be kept in a variable beforehand.
            auto text = [&](const char16_t* name) { return olddata::Literal(q.getStringField(name)); };
            auto number = [&](const char16_t* name) { return olddata::IntField(q, name); };
            CString sql;
            // The arguments must follow the column list in order and type, since Format cannot
            // check a %lld against a text pointer. Note ids and creation dates stay as the ledger
            // has them, with no new stamp.
            sql.Format(u"insert into x_activenotes(ActiveNoteID,ActiveNoteTime,ActiveContent,ActiveNoteType,IsActive,"
                       u"IsLost,IsCancel,WeekDay,Aheadtime,Frequency,IsRead,UserName,CreateDate,row_id)"
                       u" values(%lld,%s,%s,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%s,%s,'')",
                       number(u"ActiveNoteID"), text(u"ActiveNoteTime").GetString(),
                       text(u"ActiveContent").GetString(), number(u"ActiveNoteType"), number(u"IsActive"),
                       number(u"IsLost"), number(u"IsCancel"), number(u"WeekDay"), number(u"Aheadtime"),
                       number(u"Frequency"), number(u"IsRead"), text(u"UserName").GetString(),
                       text(u"CreateDate").GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
