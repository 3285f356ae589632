// CBillEditDlg: the courier company of a typed tracking number. The engine is
// asked on a worker of the screen's own, so a slow or silent engine never holds
// the window; the answer comes back as a posted message and counts only while
// the number it was asked for is still the one on the screen.
#include "billentry/BillEditDlg.h"

#include "client/JsonAccess.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The text up to its first character that is no ASCII letter or digit.
CString TrackingNumberPrefix(const CString& strText)
{
    int n = 0;
    while (n < strText.GetLength() && IsAsciiLetterOrDigit(strText[n]))
        ++n;
    return strText.Left(n);
}

struct CourierCompany {
    CString strName;
    CString strCode;
};

// The first company of an accepted reply ("rst" 1, "errcode" 0, "data" with an element).
std::optional<CourierCompany> CompanyFromReply(const Json::Value& reply)
{
    if (JsonInt(JsonMember(reply, "rst")) != 1 || JsonInt(JsonMember(reply, "errcode")) != 0)
        return std::nullopt;
    const Json::Value& data = JsonMember(reply, "data");
    if (!data.isArray() || data.empty() || !data[0].isObject())
        return std::nullopt;
    return CourierCompany{JsonText(JsonMember(data[0], "comName")), JsonText(JsonMember(data[0], "comCode"))};
}

} // namespace

// One worker per screen, started by the first lookup. A lookup handed over
// while another is waiting replaces it: only the latest number matters.
struct CBillEditDlg::CourierLookup {
    struct Job {
        unsigned nLookup = 0;
        unsigned nNumber = 0;
        CString strAddress;
        CString strRequest;
        CMainHost* pMain = nullptr;
        HWND hWnd = nullptr;
    };
    struct Answer {
        unsigned nLookup = 0;
        unsigned nNumber = 0;
        std::optional<CourierCompany> company;
    };

    ~CourierLookup()
    {
        {
            std::lock_guard lock(mutex);
            bStop = true;
        }
        cv.notify_all();
        // A running exchange ends within the main window's engine limits.
        if (worker.joinable())
            worker.join();
    }

    void Ask(Job job)
    {
        {
            std::lock_guard lock(mutex);
            pending = std::move(job);
        }
        cv.notify_all();
        if (!worker.joinable())
            worker = std::thread([this] { Run(); });
    }

    std::vector<Answer> TakeAnswers()
    {
        std::lock_guard lock(mutex);
        return std::exchange(answers, {});
    }

  private:
    void Run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                cv.wait(lock, [this] { return bStop || pending.has_value(); });
                if (bStop)
                    return;
                job = std::move(*pending);
                pending.reset();
            }
            Json::Value reply;
            std::optional<CourierCompany> company;
            if (job.pMain != nullptr && job.pMain->PostEngineRequest(job.strAddress, job.strRequest, reply) == 0)
                company = CompanyFromReply(reply);
            {
                std::lock_guard lock(mutex);
                if (bStop)
                    return;
                answers.push_back({job.nLookup, job.nNumber, std::move(company)});
            }
            ::PostMessage(job.hWnd, WM_COURIER_ANSWER, 0, 0);
        }
    }

    std::mutex mutex;
    std::condition_variable cv;
    bool bStop = false;
    std::optional<Job> pending;
    std::vector<Answer> answers;
    std::thread worker; // last: it runs on the members above
};

void CBillEditDlg::OnTrackingNumberChange()
{
    if (m_bCuttingTracking || m_edTracking.GetSafeHwnd() == nullptr)
        return;
    CString strText;
    m_edTracking.GetWindowText(strText);
    const CString strNumber = TrackingNumberPrefix(strText);
    if (strNumber != strText) {
        m_bCuttingTracking = true;
        m_edTracking.SetWindowText(strNumber);
        m_bCuttingTracking = false;
    }
    m_edTracking.SetSel(strNumber.GetLength(), strNumber.GetLength());
    // The company shown belongs to the number before: it goes until a lookup answers.
    if (strNumber != m_strTrackingShown) {
        m_strTrackingShown = strNumber;
        ++m_nCourierNumber;
        m_edCourier.SetWindowText(u"");
        m_strCourierCode.Empty();
    }
    KillTimer(kCourierTimer);
    SetTimer(kCourierTimer, kCourierPauseMs, nullptr);
}

void CBillEditDlg::OnCourierTimer()
{
    KillTimer(kCourierTimer);
    CString strNumber;
    m_edTracking.GetWindowText(strNumber);
    strNumber = TrackingNumberPrefix(strNumber);
    if (strNumber.IsEmpty()) {
        m_edCourier.SetWindowText(u"");
        m_strCourierCode.Empty();
        return;
    }
    // Without an engine address nothing could be asked.
    const CString strAddress = host::CloudEngineAddress();
    if (strAddress.IsEmpty() || MainDlg() == nullptr)
        return;
    if (!m_pCourierLookup)
        m_pCourierLookup = std::make_shared<CourierLookup>();
    CourierLookup::Job job;
    job.nLookup = ++m_nCourierAsked;
    job.nNumber = m_nCourierNumber;
    job.strAddress = strAddress;
    job.strRequest = host::CloudEngineRequest(43, 1, {{"express_num", strNumber}});
    job.pMain = MainDlg();
    job.hWnd = m_hWnd;
    m_pCourierLookup->Ask(std::move(job));
}

LRESULT CBillEditDlg::OnCourierAnswer(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (!m_pCourierLookup)
        return 0;
    for (const CourierLookup::Answer& answer : m_pCourierLookup->TakeAnswers()) {
        m_nCourierTaken = answer.nLookup;
        // Failures and unknown numbers leave what the screen shows.
        if (answer.nNumber != m_nCourierNumber || !answer.company)
            continue;
        m_edCourier.SetWindowText(answer.company->strName);
        m_strCourierCode = answer.company->strCode;
    }
    return 0;
}

bool CBillEditDlg::CourierLookupRunning() const
{
    return m_nCourierTaken != m_nCourierAsked;
}
