// A product's pictures: the large one's bytes in ProductPictures, the small
// one's in the product's MinPicture, both files named relative to the
// program folder.
#include <MVBLL/Bound.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/CppSQLite3.h>
#include <platform/Paths.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

using namespace mvbll::products;
using mvbll::Statements;

namespace {

using Bytes = std::vector<unsigned char>;

// The whole file; nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const CString& path)
{
    const std::string native = platform::NativePath(path);
    // The error_code overload answers false instead of throwing when the path cannot be looked up,
    // so a missing file and a folder both end in nullopt.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(native, ec))
        return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses round the first argument keep this line from being parsed as a
    // function declaration. An empty file gives an empty vector, which still counts as read for
    // callers that test the optional.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Runs sql with the bytes as its first parameter and the values after them.
template <typename... Args>
void RunWithBlob(Statements& st, const char16_t* sql, const Bytes& bytes, const Args&... values)
{
    // The statement is compiled on the database itself and not through st.Query or st.Dml, so st
    // is handed the text here for the callers' error log.
    st.Calling(sql);
    CppSQLite3Statement statement = st.db().compileStatement(sql);
    statement.bind(1, bytes.data(), static_cast<int>(bytes.size()));
    // The bytes hold parameter 1, so the first value goes to 2. The fold runs left to right, so
    // values must stand in placeholder order: the REPLACE below has seven, the bytes and values 2
    // to 7.
    int n = 1;
    (mvbll::BindOne(statement, ++n, values), ...);
    statement.execDML();
    statement.finalize();
}

// A picture name stays inside the program folder: relative, without "..".
bool InsideProgramFolder(const CString& name)
{
    // Slashes are unified on a copy, so one separator is enough for the checks below.
    CString path = name;
    path.Replace(u'/', u'\\');
    if (path.IsEmpty() || path[0] == u'\\' || path.Find(u':') >= 0)
        return false;
    // Each segment is compared whole: "a\..\b" is refused at its second segment, while "a..b"
    // passes.
    for (int start = 0; start <= path.GetLength();) {
        int end = path.Find(u'\\', start);
        if (end < 0)
            end = path.GetLength();
        if (path.Mid(start, end - start).Trim() == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

CString ProgramFolder()
{
    CString folder;
    CSysBLL().GetCurrentDirectoryW(folder);
    return folder;
}

} // namespace

CppSQLite3Query CProductsBLL::GetProductPicture(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    try {
        return st.Query(u"SELECT * FROM ProductPictures WHERE ProductName = ?", name);
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
        return CppSQLite3Query();
    }
}

// Answers 1 only when the large picture was stored. An empty fileName removes the pictures and
// still answers 0. DeleteProductPicture takes the same lock again, so the lock must be re-entrant.
int CProductsBLL::InsertProductPicture(CppSQLite3DB& db, CString name, CString fileName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    if (fileName.IsEmpty()) {
        DeleteProductPicture(db, name);
        return 0;
    }
    if (!InsideProgramFolder(fileName))
        return 0;
    CString smallName = fileName;
    // Every "Max" is replaced, in folder names too: "Max\aMax.jpg" becomes "Min\aMin.jpg". A name
    // without "Max" stays the same, and one file then serves as both pictures.
    smallName.Replace(u"Max", u"Min");

    Statements st(db);
    try {
        st.Calling(u"CProductsBLL::GetProductByName");
        CppSQLite3Query product = GetProductByName(db, name);
        if (product.isNull() || product.eof())
            return 0;
        const long long productId = product.getInt64Field(u"ProductID");
        const CString code = product.getStringField(u"ProductCode");
        const CString search = product.getStringField(u"SearchCode");
        product.finalize();

        // Without the large picture there is nothing to store.
        const CString folder = ProgramFolder();
        const std::optional<Bytes> large = ReadWholeFile(folder + fileName);
        if (!large)
            return 0;
        // Both files are read before the savepoint opens, so an unreadable large one ends the call
        // with nothing written.
        const std::optional<Bytes> small = ReadWholeFile(folder + smallName);

        mvbll::CSavepoint unit(db, u"InsertProductPicture");
        RunWithBlob(st,
                    u"REPLACE INTO ProductPictures (Picture, ProductID, ProductName, ProductCode, SearchCode, "
                    u"PictureMaxName, PictureMinName) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    *large, productId, name, code, search, fileName, smallName);
        // A missing small picture leaves the product's small picture as it was.
        if (small)
            RunWithBlob(st, u"UPDATE Products SET MinPicture = ?, IsSend = 0 WHERE ProductName = ?", *small, name);
        unit.Commit();
        return 1;
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
        return 0;
    }
}

// Answers 1 also when no row carried the name; 0 means that a statement failed.
int CProductsBLL::DeleteProductPicture(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    try {
        mvbll::CSavepoint unit(db, u"DeleteProductPicture");
        st.Dml(u"UPDATE Products SET MinPicture = '', IsSend = 0 WHERE ProductName = ?", name);
        st.Dml(u"DELETE FROM ProductPictures WHERE ProductName = ?", name);
        unit.Commit();
        return 1;
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
        return 0;
    }
}

// The bytes are the only value bound, so sql must take them as its first parameter. An unreadable
// file answers 0, but a failing statement throws to the caller, as nothing is caught here.
int CProductsBLL::InsertPictureToDataBase(CppSQLite3DB& db, CString path, CString sql)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    if (!bytes)
        return 0;
    Statements st(db);
    RunWithBlob(st, sql.GetString(), *bytes);
    return 1;
}
