// CDataImprotDlg: the kind's import template copied to where the operator wants it.
#include "maintenance/DataImprotDlg.h"

#include "client/LocalService.h"
#include "framework/ExcelFiles.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/FileSystem.h>
#include <platform/Process.h>
#include <platform/mfc/FileDialog.h>

#include <exception>

namespace {

void ShowTemplateMessage(const char16_t* format, const CString& name, CWnd* parent)
{
    CString text;
    text.Format(format, name.GetString());
    ShowMessageBox(u"导入", text, 32, 0, parent);
}

} // namespace

void CDataImprotDlg::OnDownloadTemplate()
{
    if (IsBillKind(m_importKind) && TxtSelected())
        SaveTextTemplate();
    else
        SaveTemplate(u".xlsx");
}

void CDataImprotDlg::SaveTextTemplate()
{
    SaveTemplate(u".txt");
}

void CDataImprotDlg::SaveTemplate(const CString& strExtension)
{
    const bool text = strExtension == u".txt";
    const CString name = TemplateName(m_importKind);
    CString source;
    source.Format(u"%s\\template\\%s%s", g_strWorkPath.GetString(), name.GetString(), strExtension.GetString());
    if (!::PathFileExistsW(source)) {
        ShowTemplateMessage(u"不能打开%s，请确认指定的文件是否存在？", name, this);
        return;
    }
    CString stamp = CSysBLL().GetTimeNowLong();
    stamp.Remove(u'-');
    stamp.Remove(u':');
    stamp.Remove(u' ');
    CString proposed;
    proposed.Format(u"%s_%s%s", name.GetString(), stamp.GetString(), strExtension.GetString());
    CFileDialog dialog(FALSE, nullptr, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       text ? u"Txt 文件(*.txt)|*.txt||" : u"Excel 文件(*.xlsx)|*.xlsx||", this);
    dialog.m_ofn.lpstrTitle = u"请选择模板保存位置";
    if (dialog.DoModal() != IDOK)
        return;
    CString target = dialog.GetPathName();
    if (target.IsEmpty())
        return;
    try {
        target.Remove(u'*');
        if (text) {
            if (target.Find(u".txt") < 0)
                target += u".txt";
        } else {
            target = excelfiles::WithXlsxExtension(target);
        }
        if (!::CopyFileW(source, target, FALSE))
            return;
        const HINSTANCE opened = ShellExecute(GetSafeHwnd(), u"open", target, nullptr, nullptr, SW_SHOWNORMAL);
        if (reinterpret_cast<INT_PTR>(opened) <= 32)
            ShowTemplateMessage(u"不能打开%s，请确认指定文件是否存在？", name, this);
    } catch (const std::exception&) {
        ShowTemplateMessage(u"不能打开%s，请确认指定是否存在？", name, this);
    }
}
