// An operator's mood line and head picture (columns of User), and the search
// history of typed keywords with their hit counts.
#include <MVBLL/Bound.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/SysBLL.h>

#include "UnlockedForms.h"

namespace {

// What an operator without a mood line sees; never stored.
constexpr const char16_t* kNoEmotion = u"点击设置心情";

// The column of the first row of the operators of that name; nothing without one.
bool FirstUserText(CppSQLite3DB& db, const char16_t* sql, const CString& userName, CString& value)
{
    CppSQLite3Query q = mvbll::BoundQuery(db, sql, userName);
    if (q.eof())
        return false;
    value = q.getStringField(0);
    return true;
}

} // namespace

CString CSysBLL::GetUserEmotion(CppSQLite3DB& db, CString userName)
{
    CString emotion;
    if (!FirstUserText(db, u"SELECT Emotion FROM User WHERE UserName = ? ORDER BY ID LIMIT 1", userName, emotion))
        return CString();
    return emotion.IsEmpty() ? CString(kNoEmotion) : emotion;
}

void CSysBLL::SaveUserEmotion(CppSQLite3DB& db, CString userName, CString emotion)
{
    if (emotion == kNoEmotion)
        return;
    mvbll::BoundDML(db, u"UPDATE User SET IsSend = 0, Emotion = ? WHERE UserName = ?", emotion, userName);
}

CString CSysBLL::GetHeadPic(CppSQLite3DB& db, CString userName)
{
    CString folder;
    GetCurrentDirectoryW(folder);
    CString picture;
    if (!FirstUserText(db, u"SELECT HeadPic FROM User WHERE UserName = ? ORDER BY ID LIMIT 1", userName, picture))
        return CString();
    // A path saved under another program folder still points into this one's skin folders.
    const int skin = picture.Find(u"skin");
    if (skin >= 0)
        picture = picture.Mid(skin);
    return folder + picture;
}

void CSysBLL::SaveHeadPic(CppSQLite3DB& db, CString userName, CString picturePath)
{
    if (picturePath.IsEmpty())
        return;
    // A picture inside the program folder is kept relative to it.
    CString folder;
    GetCurrentDirectoryW(folder);
    if (!folder.IsEmpty())
        picturePath.Replace(folder, u"");
    mvbll::BoundDML(db, u"UPDATE User SET IsSend = 0, HeadPic = ? WHERE UserName = ?", picturePath, userName);
}

CppSQLite3Query CSysBLL::GetTop10SearchHistory(CppSQLite3DB& db, CString text, int& count)
{
    // The typed text matches as it is: "%" and "_" in it are no wildcards.
    const CString pattern = mvbll::LikeContains(text);
    return mvbll::Reported(CppSQLite3Query(), [&] {
        count = static_cast<int>(mvbll::BoundScalar(
            db, 0, u"SELECT COUNT(*) FROM SearchHistory WHERE Keyword LIKE ? ESCAPE '\\'", pattern));
        return mvbll::BoundQuery(
            db, u"SELECT * FROM SearchHistory WHERE Keyword LIKE ? ESCAPE '\\' ORDER BY CAST(Hits AS INTEGER) DESC LIMIT 10", pattern);
    });
}

int CSysBLL::SaveSearchHistory(CppSQLite3DB& db, CString keyword)
{
    if (keyword.IsEmpty())
        return 0;
    return mvbll::Reported(0, [&] {
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM SearchHistory WHERE Keyword = ?", keyword) == 0)
            mvbll::BoundDML(db, u"INSERT INTO SearchHistory(Keyword, Hits) VALUES (?, 1)", keyword);
        else
            mvbll::BoundDML(db, u"UPDATE SearchHistory SET Hits = Hits + 1 WHERE Keyword = ?", keyword);
        return 0;
    });
}
