// CSkinImageMgr: the process-wide cache of skin pictures, created on first use.
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

CSkinImageMgr* CSkinImageMgr::hInstance = nullptr;

// The program's folder, as the work path gives it: the file name cut before its last backslash.
CSkinImageMgr::CSkinImageMgr() : m_strFolder(CVantorWTS().GetWorkPath(0)) {}

CSkinImageMgr::~CSkinImageMgr()
{
    RemoveAll();
}

CSkinImageMgr* CSkinImageMgr::GetInstance()
{
    if (!hInstance)
        hInstance = new CSkinImageMgr;
    return hInstance;
}

void CSkinImageMgr::DestroyInstance()
{
    delete hInstance;
    hInstance = nullptr;
}

CSkinImage* CSkinImageMgr::Find(const CString& name)
{
    const auto found = m_mapImages.find(name);
    return found == m_mapImages.end() ? nullptr : found->second.get();
}

CSkinImage* CSkinImageMgr::GetImage(CString name)
{
    if (CSkinImage* cached = Find(name))
        return cached;
    // Cached whatever the load gives, so a missing file is not looked for again.
    auto image = std::make_unique<CSkinImage>();
    image->LoadImageW(m_strFolder + name);
    CSkinImage* result = image.get();
    m_mapImages.emplace(name, std::move(image));
    return result;
}

HBITMAP CSkinImageMgr::GetItemHandle(CString name)
{
    return GetImage(name)->GetImageHandle();
}

int CSkinImageMgr::RemoveItem(CString name)
{
    return m_mapImages.erase(name) ? 1 : 0;
}

int CSkinImageMgr::RemoveAll()
{
    m_mapImages.clear();
    return 1;
}
