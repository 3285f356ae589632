// CSmsTraffic: the instance, its worker's start and end, and the three queues.
#include "sms/SmsTraffic.h"

#include <platform/SuperLog.h>
#include <platform/Threads.h>

CSmsTraffic* CSmsTraffic::s_pInstance = nullptr;
std::mutex CSmsTraffic::s_instanceLock;

CSmsTraffic* CSmsTraffic::GetInstance()
{
    // The lock spans both the test and the creation, so two first callers cannot each build an
    // instance.
    std::lock_guard<std::mutex> hold(s_instanceLock);
    if (s_pInstance == nullptr)
        s_pInstance = new CSmsTraffic();
    return s_pInstance;
}

void CSmsTraffic::ReleaseInstance()
{
    // Held while the destructor waits for the worker, so GetInstance blocks until the old instance
    // is gone and then builds a new one.
    std::lock_guard<std::mutex> hold(s_instanceLock);
    delete s_pInstance;
    s_pInstance = nullptr;
}

CSmsTraffic::CSmsTraffic(bool bStartWorker)
{
    m_reply.reserve(kReplySize);
    // Manual-reset: once set, the stop event stays signalled, so each later Pause returns true at
    // once. Both events must exist before the thread starts, since Work uses them.
    m_hStop = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hStopped = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_bWorker = bStartWorker && AfxBeginThread(&CSmsTraffic::WorkerThread, this) != nullptr;
}

CSmsTraffic::~CSmsTraffic()
{
    ::SetEvent(m_hStop);
    // The worker has to be finished before the handles and the port go. Without a started thread
    // nobody would set m_hStopped, and this wait would never end.
    if (m_bWorker)
        ::WaitForSingleObject(m_hStopped, INFINITE);
    ::CloseHandle(m_hStop);
    ::CloseHandle(m_hStopped);
    std::lock_guard<std::recursive_mutex> hold(m_csPort);
    m_port.Close();
}

UINT CSmsTraffic::WorkerThread(LPVOID pParam)
{
    static_cast<CSmsTraffic*>(pParam)->Work();
    return kWorkerExitCode;
}

bool CSmsTraffic::Pause(DWORD ms)
{
    return ::WaitForSingleObject(m_hStop, ms) == WAIT_OBJECT_0;
}

CString CSmsTraffic::GetPortName()
{
    std::lock_guard<std::recursive_mutex> hold(m_csPort);
    return m_strPort;
}

void CSmsTraffic::SetPortName(const CString& strPort)
{
    std::lock_guard<std::recursive_mutex> hold(m_csPort);
    m_strPort = strPort;
}

BOOL CSmsTraffic::PutSendMessage(const SmsRecord& record)
{
    // A second caller does not wait for the first.
    if (m_bPutting.exchange(true))
        return FALSE;
    // Clears the flag on each way out, including the early return on a full queue; otherwise later
    // calls would be refused.
    struct Done {
        std::atomic<bool>& flag;
        ~Done() { flag = false; }
    } done{m_bPutting};

    const CString text = smspdu::TextOf(record.szText).Left(2048);
    std::vector<SmsRecord> parts;
    if (text.GetLength() <= smspdu::kSinglePartChars) {
        parts.push_back(record);
        parts.back().nParts = 1;
        parts.back().nPart = 1;
    } else {
        // Rounds up: with parts of 66, 71 characters give (71 + 65) / 66 = 2 parts, the second
        // holding 5. The cut at 2048 limits this to 32 parts, which fits the BYTE fields.
        const int nParts = (text.GetLength() + smspdu::kPartChars - 1) / smspdu::kPartChars;
        for (int i = 0; i < nParts; ++i) {
            SmsRecord part = record;
            // Each part whole: its bytes fit the record's text, and none is cut.
            smspdu::SetField(part.szText, smspdu::BytesOf(text.Mid(i * smspdu::kPartChars, smspdu::kPartChars)));
            part.nParts = static_cast<BYTE>(nParts);
            part.nPart = static_cast<BYTE>(i + 1);
            parts.push_back(part);
        }
    }

    std::lock_guard<std::mutex> hold(m_csSend);
    int nAt = m_send.nWrite;
    for (const SmsRecord& part : parts) {
        // Parts are written ahead of nWrite, where GetSendMessage does not look. One slot stays
        // free to tell full from empty, so 128 slots hold 127 records.
        if (m_send.FullAt(nAt))
            return FALSE; // the write index is not committed: no part is queued
        m_send.records[nAt] = part;
        nAt = (nAt + 1) % kQueueSize;
    }
    m_send.nWrite = nAt;
    return TRUE;
}

BOOL CSmsTraffic::GetSendMessage(SmsRecord& record)
{
    std::lock_guard<std::mutex> hold(m_csSend);
    // The resend queue is served only while the send queue is empty.
    Ring* pFrom = !m_send.Empty() ? &m_send : !m_resend.Empty() ? &m_resend : nullptr;
    if (pFrom == nullptr)
        return FALSE;
    record = pFrom->records[pFrom->nRead];
    pFrom->nRead = (pFrom->nRead + 1) % kQueueSize;
    // A resent record starts with a fresh count; its mark makes the worker drop it after the last
    // failure instead of queuing it again.
    record.nAttempts = 0;
    record.bFromResend = pFrom == &m_resend ? 1 : 0;
    return TRUE;
}

bool CSmsTraffic::Keep(Ring& ring, const SmsRecord& record, const char16_t* queueName)
{
    if (ring.FullAt(ring.nWrite)) {
        CString line;
        line.Format(u"CSmsTraffic: %s已满，短信未保存（号码%s）", queueName, smspdu::TextOf(record.szTpa).GetString());
        CSuperLog::WriteLog(line, enLogError, true);
        return false;
    }
    ring.records[ring.nWrite] = record;
    ring.nWrite = (ring.nWrite + 1) % kQueueSize;
    return true;
}

void CSmsTraffic::PutRecvMessages(const std::vector<SmsRecord>& records)
{
    std::lock_guard<std::mutex> hold(m_csRecv);
    for (const SmsRecord& record : records)
        Keep(m_recv, record, u"接收队列");
}

void CSmsTraffic::PutResendMessage(const SmsRecord& record)
{
    // The send lock, because GetSendMessage reads both rings under it.
    std::lock_guard<std::mutex> hold(m_csSend);
    Keep(m_resend, record, u"重发队列");
}

BOOL CSmsTraffic::GetRecvMessage(SmsRecord& record)
{
    std::lock_guard<std::mutex> hold(m_csRecv);
    if (m_recv.Empty())
        return FALSE;
    record = m_recv.records[m_recv.nRead];
    m_recv.nRead = (m_recv.nRead + 1) % kQueueSize;
    return TRUE;
}
