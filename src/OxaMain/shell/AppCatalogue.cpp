// The catalogue merge, over the XML kit: documents
// are loaded whole, walked by element name and saved whole.
#include "shell/AppCatalogue.h"

#include "appcentre/AppIcons.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>
#include <platform/FileSystem.h>
#include <platform/kits/Markup.h>

namespace shell {
namespace {

int ToInt(const CString& strText)
{
    return _wtoi(strText.GetString());
}

// The text of the current element's child of that name, wherever it stands;
// present tells whether there is one.
CString ChildText(CMarkup& xml, const char16_t* name, bool* present = nullptr)
{
    xml.ResetChildPos();
    const bool found = xml.FindChildElem(name);
    if (present != nullptr)
        *present = found;
    return found ? xml.GetChildData() : CString();
}

// The value after the first element, of all but the last, that contains the key.
bool DiyValue(const CStringArray& arrParts, const char16_t* key, CString& strValue)
{
    for (int i = 0; i + 1 < arrParts.GetSize(); ++i) {
        if (arrParts[i].Find(key) >= 0) {
            strValue = arrParts[i + 1];
            return !strValue.IsEmpty();
        }
    }
    return false;
}

// One mainservice of the catalogue (the current element) into a new record.
void ReadCatalogueEntry(CMarkup& xml, CFuncInfo& info)
{
    bool present = false;
    CString strText = ChildText(xml, u"productId", &present);
    if (present)
        info.FuncCode = strText;
    info.FuncName = ChildText(xml, u"productName");
    strText = ChildText(xml, u"entry", &present);
    if (present)
        info.FuncURL = strText;
    strText = ChildText(xml, u"orderUrl", &present);
    if (present)
        info.orderUrl = strText;
    strText = ChildText(xml, u"storeUrl", &present);
    if (present)
        info.storeUrl = strText;
    // The icon's name is checked by the icon check that follows.
    info.FuncType = CatalogueGroup(ChildText(xml, u"groupName"));
    strText = ChildText(xml, u"price", &present);
    if (present)
        info.Price = static_cast<float>(_wtof(strText.GetString()));
    info.Desc = ChildText(xml, u"desc");
    info.ReleaseDate = ChildText(xml, u"newVersionDate");
    info.TotalUsers = ToInt(ChildText(xml, u"salesVolume"));
    info.TotalComments = ToInt(ChildText(xml, u"commentCount"));
    info.Rating = static_cast<float>(ToInt(ChildText(xml, u"grade")));
    ApplyDiyText(ChildText(xml, u"diy"), info);
}

} // namespace

CString CatalogueGroup(const CString& strGroupName)
{
    if (strGroupName == u"经营报告")
        return u"2";
    if (strGroupName == u"店辅管理")
        return u"1";
    if (strGroupName == u"常用工具" || strGroupName.IsEmpty())
        return u"3";
    return {};
}

void ApplyDiyText(const CString& strDiy, CFuncInfo& info)
{
    CStringArray arrParts;
    int nStart = 0;
    for (int nColon = strDiy.Find(u':'); nColon >= 0; nColon = strDiy.Find(u':', nStart)) {
        arrParts.Add(strDiy.Mid(nStart, nColon - nStart));
        nStart = nColon + 1;
    }
    arrParts.Add(strDiy.Mid(nStart));
    if (arrParts.GetSize() < 2)
        return;
    struct NumberKey {
        const char16_t* key;
        int CFuncInfo::*field;
    };
    static constexpr NumberKey kNumberKeys[] = {
        {u"AppType", &CFuncInfo::FuncStyle},   {u"Mode", &CFuncInfo::IsNormal},
        {u"IsNetApp", &CFuncInfo::IsNetStore}, {u"IsRecommentApp", &CFuncInfo::IsRecommend},
        {u"Width", &CFuncInfo::Width},         {u"Height", &CFuncInfo::Height},
        {u"FuncId", &CFuncInfo::FuncId},
    };
    CString strValue;
    for (const NumberKey& number : kNumberKeys)
        if (DiyValue(arrParts, number.key, strValue))
            info.*number.field = ToInt(strValue);
    if (DiyValue(arrParts, u"LocaleRes", strValue))
        info.ResCode = strValue;
}

int MergeAppCatalogue(const CString& strWorkPath, const std::function<int(const CFuncInfo&)>& write,
                      CStringArray& arrIcons)
{
    const CString strCatalogue = strWorkPath + u"\\upgrade\\appstoreInfo_new.xml";
    CMarkup xml;
    if (!xml.Load(strCatalogue) || !xml.FindElem())
        return 0;
    const CString strIconFolder = appicons::IconFolder(strWorkPath);
    CVantorWTS wts;
    CStringArray arrFound;
    xml.IntoElem();
    while (xml.FindElem(u"mainServiceList")) {
        xml.IntoElem();
        while (xml.FindElem(u"mainservice")) {
            CFuncInfo info;
            ReadCatalogueEntry(xml, info);
            const CString strImage = ChildText(xml, u"image");
            if (!strImage.IsEmpty()) {
                // A name that could leave the icon folder or is no picture gives no icon.
                info.SmallIcon = appicons::IconFileName(strImage);
                if (!info.SmallIcon.IsEmpty() && !wts.FileIsExist(strIconFolder + u"\\" + info.SmallIcon))
                    arrFound.Add(strImage);
            }
            if (write(info) == 0)
                return -1;
        }
        xml.OutOfElem();
    }
    arrIcons.Append(arrFound);
    if (xml.Save(strWorkPath + u"\\upgrade\\appstoreInfo.xml"))
        DeleteFile(strCatalogue);
    return 1;
}

} // namespace shell
