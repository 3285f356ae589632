// The field feed: citation lists, number formatting and the sample data.
#include "print/PrintFieldFeed.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/Profile.h>

#include <QLocale>

#include <vector>

namespace print {
namespace {

constexpr int kSymbolMax = 9;

// The text before the first sep of list, which loses it and the separator; the
// whole rest when there is none.
CString TakeItem(CString& list, char16_t sep)
{
    const int at = list.Find(sep);
    if (at < 0) {
        CString item = list;
        list.Empty();
        return item;
    }
    CString item = list.Left(at);
    // Steps over the separator: "a|b" gives "a" and leaves "b", and "b|" gives "b" and leaves an
    // empty list, which ends the callers' loops.
    list = list.Mid(at + 1);
    return item;
}

// Splits text at its first "|": before and after (after empty without one).
void SplitAtBar(const CString& text, CString& before, CString& after)
{
    const int at = text.Find(u'|');
    before = at < 0 ? text : text.Left(at);
    after = at < 0 ? CString() : text.Mid(at + 1);
}

// A name that holds an "@" anywhere stays as it is, so a request may come with or without the sign
// and still compare equal.
CString WithAt(const CString& name)
{
    return name.Find(u'@') < 0 ? u"@" + name : name;
}

// The citation name of code: the item of names in the step where codes holds it.
bool CitationOf(const CString& code, const CString& codes, const CString& names, CString& citation)
{
    // The added bar closes the last item: "A|B" becomes "A|B|" and yields A, then B, then stops.
    // An empty list becomes "|" and yields one empty item.
    CString restCodes = codes + u"|";
    CString restNames = names + u"|";
    while (!restCodes.IsEmpty()) {
        const CString item = TakeItem(restCodes, u'|');
        // Taken in step with the code even when it does not match, or the two lists would drift
        // apart. If names runs out first, TakeItem returns empty texts and the citation is a bare
        // "@".
        const CString name = TakeItem(restNames, u'|');
        if (item == code) {
            citation = WithAt(name);
            return true;
        }
    }
    return false;
}

CString FormatNumber(const CString& format, double value)
{
    // The format has to take exactly one double, as "%.02f" does.
    CString text;
    text.Format(format.GetString(), value);
    return text;
}

// A count drops a zero fraction: 12.00 prints 12, 12.50 stays. Without
// decimals the whole text stands for the fraction, so a zero count prints empty.
CString CountText(const CString& format, double value)
{
    CString text = FormatNumber(format, value);
    // For "12.50" dot is 2 and "50" is not zero, so the text stays; "0.00" becomes "0". Without a
    // dot Find gives -1, so Mid(0) tests the whole text: "12" stays and "0" becomes empty.
    const int dot = text.Find(u'.');
    if (_wtoi(text.Mid(dot + 1).GetString()) == 0)
        text = dot < 0 ? CString() : text.Left(dot);
    return text;
}

CString ReadProfile(const CString& file, const CString& section, const CString& key, int capacity)
{
    // One zeroed element beyond capacity keeps the text terminated even if the call fills all the
    // room it was told of.
    std::vector<char16_t> buffer(static_cast<size_t>(capacity) + 1, 0);
    GetPrivateProfileString(section, key, u"", buffer.data(), static_cast<DWORD>(capacity), file);
    return CString(buffer.data());
}

} // namespace

PrintNumberFormats CurrentNumberFormats()
{
    PrintNumberFormats formats;
    if (g_pMainDlg) {
        formats.price = g_pMainDlg->m_strPriceFormat;
        formats.money = g_pMainDlg->m_strMoneyFormat;
        formats.count = g_pMainDlg->m_strCountFormat;
    }
    return formats;
}

CString SystemCurrencySymbol()
{
    QLocale locale = QLocale::system();
    // A bare "C" environment names no currency: the program's own locale stands in.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Chinese, QLocale::China);
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol).left(kSymbolMax);
    return CString(reinterpret_cast<const char16_t*>(symbol.utf16()), static_cast<int>(symbol.size()));
}

CString PrintSettingsPath(const CString& workPath, const CString& noteType)
{
    return workPath + u"\\PrintSetFiles\\" + noteType + u".ini";
}

CString PrintSampleDataPath(const CString& workPath)
{
    return workPath + u"\\PrintSetFiles\\SystemPrintTestData.ini";
}

CString ReadCitationList(const CString& settingsFile, const CString& key, int capacity)
{
    return ReadProfile(settingsFile, u"NoteCitation", key, capacity);
}

bool FindFieldValue(const PrintVariableMap& vars, const CString& codes, const CString& citationNames,
                    const CString& field, long row, const PrintNumberFormats& formats, const CString& symbol,
                    CString& answer)
{
    // Both sides of the later comparison go through WithAt, this one here and the citation inside
    // CitationOf.
    const CString wanted = WithAt(field);
    // A key reads "row|code" and a value "number|type". For row 2, key "2|X" fits when the
    // citation of X is the wanted field. The first entry that fits gives the answer.
    for (const auto& [key, value] : vars) {
        CString rowText, code, numberText, type;
        SplitAtBar(key, rowText, code);
        SplitAtBar(value, numberText, type);
        CString citation;
        // A key with an empty row part counts as row 0. A code missing from the citation list is
        // passed over, whatever its value.
        if (_wtoi(rowText.GetString()) != row || !CitationOf(code, codes, citationNames, citation) ||
            citation != wanted)
            continue;

        // Text goes out as stored, with no number format and no currency symbol.
        if (type == u"varchar") {
            answer = numberText;
            return true;
        }
        // A rate may be typed as a price, yet it gets no symbol and two fixed decimals:
        // "0.9|varPricefloat" prints 0.90 whatever the price format is.
        const bool isRate = code == u"DIsRate";
        const bool symbolled = (type.Find(u"Money") >= 0 || type.Find(u"Price") >= 0) && !isRate;
        const double number = _wtof(numberText.GetString());
        // Stays empty for a type other than the three below; the search still ends with true.
        CString text;
        if (type == u"varCountfloat")
            text = CountText(formats.count, number);
        else if (type == u"varMoneyfloat")
            text = FormatNumber(formats.money, number);
        else if (type == u"varPricefloat")
            text = FormatNumber(isRate ? CString(u"%.02f") : formats.price, number);
        // With the money format "%.02f", 3.5 of type varMoneyfloat prints as the symbol followed
        // by 3.50. A count never gets the symbol, since its type names neither Money nor Price.
        answer = (symbolled ? symbol : CString()) + text;
        return true;
    }
    return false;
}

std::vector<NoteField> BuildFieldList(const CString& codes, const CString& citationNames, const CString& inEntry,
                                      const CString& isMoney)
{
    std::vector<NoteField> fields;
    CString restCodes = codes + u"|";
    CString restNames = citationNames + u"|";
    CString restEntry = inEntry + u"|";
    CString restMoney = isMoney + u"|";
    // The codes alone decide the number of rows. A shorter companion list gives an empty name or a
    // 0 for the missing places, and its surplus items are ignored. Empty codes still make one row,
    // because of the added bar.
    while (!restCodes.IsEmpty()) {
        TakeItem(restCodes, u'|');
        NoteField field;
        field.citationName = TakeItem(restNames, u'|');
        field.inEntry = _wtoi(TakeItem(restEntry, u'|').GetString());
        field.isMoney = _wtoi(TakeItem(restMoney, u'|').GetString()) != 0;
        fields.push_back(field);
    }
    return fields;
}

void MergeSampleData(const CString& sampleFile, const CString& noteType, PrintVariableMap& vars)
{
    CString keys = ReadProfile(sampleFile, noteType, u"KeySet", 1023) + u",";
    CString rows = ReadProfile(sampleFile, noteType, u"EntryNoSet", 1023) + u",";
    CString types = ReadProfile(sampleFile, noteType, u"KeywordTypeSet", 1023) + u",";
    // A list of only the appended "," holds nothing.
    if (keys == u",")
        return;
    // The key, row and type lists run in step. With keys "A,B" and rows "1,2", the second pass
    // takes B with row 2 and reads its value from the entry named B in the same section.
    while (!keys.IsEmpty()) {
        const CString key = TakeItem(keys, u',');
        const CString row = TakeItem(rows, u',');
        const CString type = TakeItem(types, u',');
        const CString sample = ReadProfile(sampleFile, noteType, key, 254);
        CMVGetJsonData::SetPrintVariable(row, key, sample, type, vars);
    }
}

} // namespace print
