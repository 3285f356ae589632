// The shop's own data of SystemInfo: store text, contact, identifier, discounts,
// the industry's product library, the store check-up and whether the file is new.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/Savepoint.h>

#include <platform/CppSQLite3.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

// A random (version 4) identifier in the stored form: the first three groups
// without leading zeros, the last eight bytes as two hexadecimal digits each.
// Empty when the system has no source of randomness.
CString NewGuidText()
{
    // Zeroed first, then overwritten completely: four draws of 32 bits fill the sixteen bytes.
    std::array<std::uint8_t, 16> bytes{};
    try {
        std::random_device source;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const auto word = static_cast<std::uint32_t>(source());
            for (std::size_t k = 0; k < 4; ++k)
                bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    } catch (...) {
        return CString();
    }
    // Keeps the low half of byte 6 and sets the high half to 4, the version: 0xA7 becomes 0x47.
    // Byte 8 likewise keeps six random bits under the fixed variant bits 10, so 0xFF becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    // The cast comes before the shift because a byte promotes to int, and one of 0x80 or more
    // shifted by 24 would run into its sign bit.
    const unsigned long first = (static_cast<unsigned long>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
    const unsigned second = (bytes[4] << 8) | bytes[5];
    const unsigned third = (bytes[6] << 8) | bytes[7];
    CString text;
    // %x drops leading zeros, so the bytes 00 0A print as "a". The third group still has four
    // digits, since its first is the version 4.
    text.Format(u"%lx-%x-%x-%02x%02x-%02x%02x%02x%02x%02x%02x", first, second, third, bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

CppSQLite3Query CSysBLL::GetStoreInfo(CppSQLite3DB& db)
{
    return LoggedCall(u"GetStoreInfo(CppSQLite3DB &db)", CppSQLite3Query(),
                      [&] { return db.execQuery(u"SELECT * FROM SystemInfo"); });
}

// The outputs are assigned after both queries have been read, so a missing row or an exception
// midway leaves the caller's three strings as they were.
int CSysBLL::GetStoreInfo(CppSQLite3DB& db, CString& store, CString& operMode, CString& types)
{
    return LoggedCall(u"GetStoreInfo", 0, [&] {
        CppSQLite3Query info = db.execQuery(
            u"SELECT Industry, OperMode, SafeEmail, Contact, StoreAddress FROM SystemInfo LIMIT 1");
        if (info.eof())
            return 0;
        // The order here is industry, mail, contact, address, not that of the SELECT. Separators
        // stay for empty fields, so four empty ones give "|||".
        const CString storeText = CString(info.getStringField(u"Industry")) + u"|" + info.getStringField(u"SafeEmail")
                                  + u"|" + info.getStringField(u"Contact") + u"|" + info.getStringField(u"StoreAddress");
        const CString mode = info.getStringField(u"OperMode");
        // The values are already copied into strings, so the first statement can end before the
        // second one starts.
        info.finalize();

        // types is input as well as output: the names are appended to what the caller passed. "A-"
        // with the rows B and C grows to "A-B-C-" and is trimmed to "A-B-C".
        CString list = types;
        CppSQLite3Query chosen = db.execQuery(u"SELECT u.TypeName FROM SystemInfo s "
                                              u"LEFT JOIN UserSelProdType u ON u.Industry = s.Industry");
        for (; !chosen.eof(); chosen.nextRow())
            list += CString(chosen.getStringField(0)) + u"-";
        list.TrimRight(u'-');

        store = storeText;
        operMode = mode;
        types = list;
        return 1;
    });
}

// Both outputs are cleared first, so a table without a row yields empty texts rather than the
// caller's old ones. An exception is not caught here.
void CSysBLL::GetContactMail(CppSQLite3DB& db, CString& mail, CString& contact)
{
    mail.Empty();
    contact.Empty();
    CppSQLite3Query info = db.execQuery(u"SELECT Contact, SafeEmail FROM SystemInfo LIMIT 1");
    if (info.eof())
        return;
    contact = info.getStringField(u"Contact");
    mail = info.getStringField(u"SafeEmail");
}

// Returns the stored identifier, or creates and stores one on first use. The suffix counts for a
// new identifier alone and is cut to ten characters: "SHOP12345678" is added as "-SHOP123456".
void CSysBLL::GetUserGUID(CppSQLite3DB& db, CString& guid, CString suffix)
{
    if (suffix.GetLength() > 10)
        suffix = suffix.Left(10);
    guid = mvbll::BoundScalarText(db, u"SELECT SysGUID FROM SystemInfo LIMIT 1");
    // A stored identifier is handed out unchanged, so it stays the same whatever suffix later
    // callers pass.
    if (!guid.IsEmpty())
        return;
    guid = NewGuidText();
    // Without randomness nothing is written, and the next call tries again.
    if (guid.IsEmpty())
        return;
    if (!suffix.IsEmpty())
        guid += u"-" + suffix;
    SetUserGUID(db, guid);
}

// An UPDATE without a condition: it changes an existing row but does not create one.
void CSysBLL::SetUserGUID(CppSQLite3DB& db, CString& guid)
{
    mvbll::BoundDML(db, u"UPDATE SystemInfo SET SysGUID = ?", guid);
}

int CSysBLL::IsUseDiscountRate(CppSQLite3DB& db)
{
    // Rates are read as numbers also where the column holds texts.
    return LoggedCall(u"IsUseDiscountRate", 0, [&] {
        // A NULL rate counts as 1, no discount. The cast matters because SQLite sorts any text
        // above any number: uncast, '0.85' would not be below 1. Sale bills are asked when no
        // purchase bill matches.
        if (db.execScalar(u"SELECT COUNT(*) FROM PurBills WHERE CAST(IFNULL(DisCountRate, 1) AS REAL) < 1") > 0)
            return 1;
        return db.execScalar(u"SELECT COUNT(*) FROM SaleBills WHERE CAST(IFNULL(DisCountRate, 1) AS REAL) < 1") > 0 ? 1 : 0;
    });
}

int CSysBLL::DeleteIndustryType(CppSQLite3DB& db)
{
    return LoggedCall(u"DeleteIndustryType", -1, [&] {
        mvbll::CSavepoint unit(db, u"DeleteIndustryType");
        // Queued before the DELETE, because the subquery finds the products while they still
        // exist. Its condition must stay the same as that of the DELETE, or the queue and the
        // table would disagree.
        mvbll::QueueDeletionsOf(db, mvbll::QueueTable::Products, u"SELECT ProductID FROM Products WHERE IsLocal = 0");
        db.execDML(u"UPDATE SystemInfo SET Industry = ''");
        db.execDML(u"DELETE FROM Products WHERE IsLocal = 0");
        db.execDML(u"DELETE FROM UserSelProdType");
        unit.Commit();
        return 1;
    });
}

CppSQLite3Query CSysBLL::GetStoreTestProject(CppSQLite3DB& db, CString projectName, int family)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    // Type 199 belongs to family 0 and 201 to the others; 200 itself is in neither range. The
    // range is one of two fixed texts and may be joined into the SQL, while the project name is
    // bound.
    const CString range = family != 0 ? u"ProjectType > 200" : u"ProjectType < 200";
    if (projectName.IsEmpty())
        return db.execQuery(u"SELECT * FROM StoreTest WHERE " + range);
    return mvbll::BoundQuery(db, (u"SELECT * FROM StoreTest WHERE " + range + u" AND ProjectName = ?").GetString(),
                             projectName);
}

// Adds up signs of use and calls the file new below six. The four EXISTS give 0 or 1 each and the
// last count adds one per filled SystemInfo row. With one such row these reach five at most, so a
// file without products is still new; two distinct ServerID values plus all four EXISTS make six,
// which is not.
int CSysBLL::DBIsNewCreate(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    // Counting over the DISTINCT subquery includes NULL as one value, which COUNT(DISTINCT
    // ServerID) would leave out.
    int signs = db.execScalar(u"SELECT COUNT(*) FROM (SELECT DISTINCT ServerID FROM Products)");
    signs += db.execScalar(u"SELECT EXISTS(SELECT 1 FROM Companies WHERE CompanyType = 1 AND IsSystem = 0)");
    signs += db.execScalar(u"SELECT EXISTS(SELECT 1 FROM Companies WHERE CompanyType = 2 AND IsSystem = 0)");
    signs += db.execScalar(u"SELECT EXISTS(SELECT 1 FROM SaleBills WHERE IsSystem = 0)");
    signs += db.execScalar(u"SELECT EXISTS(SELECT 1 FROM PurBills WHERE IsSystem = 0)");
    signs += db.execScalar(u"SELECT COUNT(*) FROM SystemInfo WHERE IFNULL(CompanyName, '') <> '' "
                           u"AND IFNULL(Industry, '') <> ''");
    return signs < 6 ? 1 : 0;
}
