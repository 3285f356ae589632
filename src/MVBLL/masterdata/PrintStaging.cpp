// The staging insert every print writer shares, and the store and partner blocks.
#include <MVBLL/PrintStaging.h>

#include <MVBLL/BoundText.h>

#include <platform/CppSQLite3.h>

#include <iterator>

namespace mvbll {

namespace {

constexpr const char16_t* kStage = u"INSERT INTO SysPrintData (EntryNo, KeyWordName, KeyWordValue, BillType, "
                                   u"KeyWordType, RecordNo) VALUES (?, ?, ?, ?, ?, ?)";

// RecordNo stays empty (NULL) for a writer without copies.
template <typename Value>
void Stage(Statements& st, int recordNo, int entryNo, const char16_t* name, const Value& value,
           const CString& billType, PrintType type)
{
    // Both branches bind the values in kStage's order; a recordNo of 0 or less stores NULL.
    if (recordNo > 0)
        st.Dml(kStage, entryNo, name, value, billType, PrintTypeName(type), recordNo);
    else
        st.Dml(kStage, entryNo, name, value, billType, PrintTypeName(type), nullptr);
}

} // namespace

// The name goes into KeyWordType. Text leaves the switch by break, so it and a value outside the
// enumeration both give varchar.
const char16_t* PrintTypeName(PrintType type)
{
    switch (type) {
    case PrintType::Money:
        return u"varMoneyfloat";
    case PrintType::Count:
        return u"varCountfloat";
    case PrintType::Price:
        return u"varPricefloat";
    case PrintType::Text:
        break;
    }
    return u"varchar";
}

void PrintStaging::Text(int entryNo, const char16_t* name, const CString& value, PrintType type)
{
    Stage(m_st, m_recordNo, entryNo, name, value, m_billType, type);
}

// The amount is stored as the text AmountText makes of it; the type still marks it as money, count
// or price.
void PrintStaging::Number(int entryNo, const char16_t* name, double value, PrintType type)
{
    Text(entryNo, name, AmountText(value), type);
}

// Binds the entry number itself as an integer, so entry 3 stores RowNo 3.
void PrintStaging::RowNo(int entryNo)
{
    Stage(m_st, m_recordNo, entryNo, u"RowNo", static_cast<long long>(entryNo), m_billType, PrintType::Text);
}

// Stages three rows under one entryNo. Without a SystemInfo row nothing is staged and the result
// is false.
bool StageStoreBlock(PrintStaging& stage, int entryNo)
{
    CppSQLite3Query store =
        stage.statements().Query(u"SELECT CompanyName, StoreAddress, Contact FROM SystemInfo ORDER BY ID LIMIT 1");
    if (store.eof())
        return false;
    // The fields are copied out first because finalize ends the row they come from, and the read
    // is closed before the inserts run.
    const CString name = store.getStringField(0);
    const CString address = store.getStringField(1);
    const CString contact = store.getStringField(2);
    store.finalize();
    stage.Text(entryNo, u"StoreName", name);
    stage.Text(entryNo, u"StoreAddr", address);
    stage.Text(entryNo, u"StoreLink", contact);
    return true;
}

// Only an enabled partner of this type and name counts; with several, the lowest CompanyID is
// taken. When none matches, nothing is staged and found is not set.
PartnerBlock StagePartnerBlock(PrintStaging& stage, int companyType, const CString& companyName,
                               const char16_t* remarkName)
{
    CppSQLite3Query partner = stage.statements().Query(
        u"SELECT Contact, Tel, Fax, Remark, Email, QQ, Address, PostCode, InitAmount, CurAmount FROM Companies "
        u"WHERE IsDisable = 0 AND CompanyType = ? AND CompanyName = ? ORDER BY CompanyID LIMIT 1",
        companyType, companyName);
    PartnerBlock block;
    if (partner.eof())
        return block;
    // The texts in the query's column order, which is also the staging order.
    const char16_t* const names[] = {u"Contact", u"Tel", u"Fax", remarkName, u"Email", u"QQ", u"Address", u"PostCode"};
    // names[i] belongs to query column i: column 3, Remark, is staged as remarkName, for example
    // ProviderRemark. The amounts follow at 8 and 9, so a text added to the list moves them.
    CString texts[std::size(names)];
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        texts[i] = partner.getStringField(i);
    const double initAmount = partner.getFloatField(8);
    block.found = true;
    block.curAmount = partner.getFloatField(9);
    partner.finalize();
    for (size_t i = 0; i < std::size(names); ++i)
        stage.Text(kPrintHeader, names[i], texts[i]);
    stage.Number(kPrintHeader, u"InitAmount", initAmount, PrintType::Money);
    stage.Number(kPrintHeader, u"CurAmount", block.curAmount, PrintType::Money);
    return block;
}

} // namespace mvbll
