#pragma once
// What a page handed the print designer: the designer window of that title is
// waited for (bounded) while the press runs, read, left as leave says (the copies
// the operator would set) and closed unseen; a press that opens no designer
// leaves the job unseen.
#include "GuiWait.h"
#include "ModalScript.h"

#include "print/PrintDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace oxa::test {

struct DesignerJob {
    bool seen = false;
    int startMode = 0, entries = 0, copies = 0;
    CString title, file, noteType;
    PrintVariableMap vars;
};

inline DesignerJob RunDesigner(const CString& title, const std::function<void()>& press,
                               const std::function<void(CPrintDlg&)>& leave = {})
{
    auto job = std::make_shared<DesignerJob>();
    auto returned = std::make_shared<bool>(false);
    auto designer = [title] { return FindWindowW(nullptr, title.GetString()); };
    ModalScript script([designer] {
        if (HWND open = designer())
            SendMessageW(open, WM_COMMAND, IDCANCEL, 0);
    });
    script.WaitFor("the designer", [returned, designer] { return *returned || designer() != nullptr; })
        .Do([job, designer, leave] {
            auto* dlg = dynamic_cast<CPrintDlg*>(CWnd::FromHandle(designer()));
            if (dlg == nullptr)
                return;
            job->seen = true;
            job->startMode = dlg->m_startMode;
            job->entries = dlg->m_entryCount;
            job->copies = dlg->m_copies;
            job->title = dlg->m_title;
            job->file = dlg->m_noteFileName;
            job->noteType = dlg->m_noteTypeName;
            job->vars = dlg->m_printVars;
            if (leave)
                leave(*dlg);
            dlg->EndDialog(IDCANCEL);
        });
    script.Start();
    press();
    *returned = true;
    EXPECT_TRUE(WaitFor([&] { return script.Finished() || !script.Failure().empty(); }));
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    return *job;
}

} // namespace oxa::test
