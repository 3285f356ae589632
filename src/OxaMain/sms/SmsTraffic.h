// CSmsTraffic: SMS through a GSM modem or data card on a serial port, with AT
// commands in PDU mode. One instance for the process, with a worker of its own
// that sends the queued messages (retrying failed ones), lists the messages the
// modem received into the receive queue and deletes them from the modem.
// Nothing in the program creates it; it is here for the day a caller comes.
//
// Files: SmsTraffic.cpp (instance, queues), SmsTrafficPort.cpp (port, handshake,
// commands, replies), SmsTrafficWorker.cpp (the worker's state machine); the
// record and its PDUs in SmsPdu.h.
#pragma once

#include "sms/SmsPdu.h"

#include <platform/CString.h>
#include <platform/SerialPort.h>
#include <platform/Sync.h>
#include <platform/Types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CSmsTraffic {
  public:
    static constexpr int kQueueSize = 128;
    static constexpr int kReplySize = 16384;
    static constexpr int kReadChunk = 128;
    static constexpr int kMaxAttempts = 10;
    static constexpr UINT kWorkerExitCode = 9999;

    // The one instance, made (and its worker started) by the first call.
    static CSmsTraffic* GetInstance();
    static void ReleaseInstance();

    // bStartWorker false: the queues and the port without a worker (tests).
    explicit CSmsTraffic(bool bStartWorker = true);
    // Stops the worker and waits for it, then closes the port.
    ~CSmsTraffic();
    CSmsTraffic(const CSmsTraffic&) = delete;
    CSmsTraffic& operator=(const CSmsTraffic&) = delete;

    // The remembered port: a device name (ListSerialPorts or a path).
    CString GetPortName();
    void SetPortName(const CString& strPort);

    // ---- the port (SmsTrafficPort.cpp); the probes hold the port lock ----
    // 1 when the port is open (an open port stays as it is).
    BOOL OpenPort(const CString& strPort, DWORD baudRate, BYTE parity, BYTE byteSize, BYTE stopBits);
    BOOL ClosePort();
    // The handshake on the open port: 1 unless the modem fails the first two
    // commands; the IMSI (15 digits) and the SMSC (13 digits) when it tells them.
    BOOL ProbeModem(std::string& strImsi, std::string& strSmsc);
    BOOL InitModem();
    // With a port named: open, "AT+CIMI" answered "OK".
    BOOL TestPort();
    // The remembered port, else each serial device in turn (at most 24): the
    // first that passes the handshake is remembered; its port is closed again.
    BOOL FindModem(std::string& strImsi, std::string& strSmsc);

    // ---- the queues (SmsTraffic.cpp) ----
    // Queues the record (text, destination, SMSC, PID and coding filled), split
    // into parts of 66 characters when over 70: 1 when every part was queued, 0
    // when none was (a full queue, or another call still running).
    BOOL PutSendMessage(const SmsRecord& record);
    // The oldest received message: 1, or 0 when there is none.
    BOOL GetRecvMessage(SmsRecord& record);
    // The worker's: the send queue first, then the resend queue; attempts 0.
    BOOL GetSendMessage(SmsRecord& record);

    // ---- one exchange each (SmsTrafficPort.cpp), under the port lock ----
    // "AT+CMGS", and at the prompt the PDU with its Ctrl-Z; what the modem
    // answered besides the prompt is kept in the reply.
    void SendMessage(const SmsRecord& record);
    // One read more into the reply: 0 no answer yet, 1 "OK", -1 an error (or a full reply).
    int GetResponse();
    void ClearReply();
    void ListMessages();
    // The listed messages of the reply, each with its storage index.
    std::vector<SmsRecord> ParseMessageList();
    void DeleteMessage(int nIndex);
    std::string EncodePdu(const SmsRecord& record) { return smspdu::EncodePdu(record); }
    bool DecodePdu(const std::string& strPdu, SmsRecord& record) { return smspdu::DecodePdu(strPdu, record); }

  private:
    struct Ring {
        std::vector<SmsRecord> records = std::vector<SmsRecord>(kQueueSize);
        int nRead = 0;
        int nWrite = 0;
        bool Empty() const { return nRead == nWrite; }
        bool FullAt(int nAt) const { return (nAt + 1) % kQueueSize == nRead; }
    };
    // A record into a queue that is not checked by the sender: refused (with a
    // log line) when full rather than written over an unread one.
    static bool Keep(Ring& ring, const SmsRecord& record, const char16_t* queueName);
    void PutRecvMessages(const std::vector<SmsRecord>& records);
    void PutResendMessage(const SmsRecord& record);

    static UINT WorkerThread(LPVOID pParam);
    void Work(); // SmsTrafficWorker.cpp
    // Waits on the stop event: true when it was signalled.
    bool Pause(DWORD ms);
    bool WriteCommand(const std::string& strCommand);
    std::string ReadOnce();

    Ring m_send;
    Ring m_recv;
    Ring m_resend;
    std::mutex m_csSend; // the send and the resend queue
    std::mutex m_csRecv;
    // The port, its name and the reply: the worker's steps and the probes never overlap.
    std::recursive_mutex m_csPort;
    std::atomic<bool> m_bPutting{false};
    CString m_strPort;
    platform::SerialPort m_port;
    std::string m_reply; // at most kReplySize bytes
    HANDLE m_hStop = nullptr;
    HANDLE m_hStopped = nullptr;
    bool m_bWorker = false;

    static CSmsTraffic* s_pInstance;
    static std::mutex s_instanceLock;
};
