// CSmsTraffic: the serial port, the modem's handshakes and the AT exchanges.
// Every member here holds the port lock (re-entrant), so a probe and the
// worker's step never use the port at the same time.
#include "sms/SmsTraffic.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <algorithm>
#include <cstdlib>

namespace {

using PortLock = std::lock_guard<std::recursive_mutex>;

// A search anywhere in the reply, so line breaks or an echo around the word do not matter.
bool Says(const std::string& reply, const char* what)
{
    return reply.find(what) != std::string::npos;
}

std::string Digits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

} // namespace

BOOL CSmsTraffic::OpenPort(const CString& strPort, DWORD baudRate, BYTE parity, BYTE byteSize, BYTE stopBits)
{
    PortLock hold(m_csPort);
    // An already open port keeps its line settings; the arguments are then ignored.
    if (m_port.IsOpen())
        return TRUE;
    if (!m_port.Open(strPort))
        return FALSE;
    // A read ends after a 500 ms gap between bytes or at its total limit: for 128 bytes, 128 * 1 +
    // 1000 = 1128 ms.
    platform::SerialTimeouts timeouts;
    timeouts.readInterval = 500;
    timeouts.readTotalMultiplier = 1;
    timeouts.readTotalConstant = 1000;
    timeouts.writeTotalMultiplier = 1;
    timeouts.writeTotalConstant = 100;
    // A half-configured port is closed again, or the next call would find it open and report
    // success.
    if (!m_port.SetLine(baudRate, parity, byteSize, stopBits) || !m_port.SetBuffers(4096, 1024) ||
        !m_port.SetTimeouts(timeouts)) {
        m_port.Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CSmsTraffic::ClosePort()
{
    PortLock hold(m_csPort);
    m_port.Close();
    return TRUE;
}

bool CSmsTraffic::WriteCommand(const std::string& strCommand)
{
    return m_port.Write(strCommand.data(), static_cast<DWORD>(strCommand.size())) == strCommand.size();
}

// One read of at most 128 bytes, empty on a timeout. Whatever is longer stays on the port for the
// next read.
std::string CSmsTraffic::ReadOnce()
{
    char buffer[kReadChunk];
    const DWORD got = m_port.Read(buffer, sizeof buffer);
    return std::string(buffer, got);
}

BOOL CSmsTraffic::ProbeModem(std::string& strImsi, std::string& strSmsc)
{
    PortLock hold(m_csPort);
    // Each command is followed by a read, which keeps its answer from running into the next one's.
    const auto ask = [this](const char* command) {
        WriteCommand(command);
        return ReadOnce();
    };
    if (!Says(ask("AT+CMGF=0\r"), "OK"))
        return FALSE;
    if (!Says(ask("AT\r"), "OK"))
        return FALSE;
    // Echo goes off before the two queries, because their slices below count from the answer's
    // first line break.
    ask("ATE0\r");
    const std::string imsi = ask("AT+CIMI\r");
    // Passes over the two line-break characters and takes the 15 that follow. The size test
    // matters because substr throws when its start lies beyond the end.
    if (Says(imsi, "OK") && imsi.size() > 2)
        strImsi = Digits(imsi.substr(2, 15));
    // After the line break, "+CSCA:", its blank, the quote and the plus sign.
    const std::string smsc = ask("AT+CSCA?\r\n");
    // 2 + 6 + 1 + 1 + 1 = 11 characters precede the number. When the answer is too short or lacks
    // "OK", strSmsc keeps the caller's value.
    if (Says(smsc, "OK") && smsc.size() > 11)
        strSmsc = Digits(smsc.substr(11, 13));
    ask("AT+CSMS=1\r");
    ask("AT+CNMI=2,1\r");
    return TRUE;
}

BOOL CSmsTraffic::InitModem()
{
    PortLock hold(m_csPort);
    const auto ask = [this](const char* command) {
        WriteCommand(command);
        return ReadOnce();
    };
    if (!Says(ask("AT\r"), "OK"))
        return FALSE;
    ask("ATE0\r");
    if (!Says(ask("AT+CMGF=0\r"), "OK"))
        return FALSE;
    // These answers decide nothing, but are still read so that they do not linger on the port.
    for (const char* command : {"AT+CIMI\r", "AT+CSCA\r", "AT+CNUM\r", "AT+CSMS=1\r", "AT+CNMI=2,1\r"})
        ask(command);
    return TRUE;
}

BOOL CSmsTraffic::TestPort()
{
    PortLock hold(m_csPort);
    // Taking the lock again inside OpenPort works because the mutex is recursive. The port is left
    // open afterwards.
    if (m_strPort.IsEmpty() || !OpenPort(m_strPort, 9600, platform::NOPARITY, 8, platform::ONESTOPBIT))
        return FALSE;
    WriteCommand("AT+CIMI\r");
    return Says(ReadOnce(), "OK") ? TRUE : FALSE;
}

BOOL CSmsTraffic::FindModem(std::string& strImsi, std::string& strSmsc)
{
    PortLock hold(m_csPort);
    // Tries one port from closed to closed, so a failed candidate does not make OpenPort return
    // early for the next.
    const auto passes = [&](const CString& strPort) {
        // A port the worker left open is closed first, so this one is the one opened.
        ClosePort();
        const bool found = OpenPort(strPort, 9600, platform::NOPARITY, 8, platform::ONESTOPBIT) &&
                           ProbeModem(strImsi, strSmsc);
        ClosePort();
        return found;
    };
    if (!m_strPort.IsEmpty() && passes(m_strPort))
        return TRUE;
    // The serial devices stand for COM1 to COM24.
    std::vector<CString> ports = platform::ListSerialPorts();
    if (ports.size() > 24)
        ports.resize(24);
    for (const CString& strPort : ports)
        if (passes(strPort)) {
            m_strPort = strPort;
            return TRUE;
        }
    // With no modem found the remembered name is dropped, and TestPort then fails without opening
    // anything.
    m_strPort.Empty();
    return FALSE;
}

void CSmsTraffic::ClearReply()
{
    PortLock hold(m_csPort);
    m_reply.clear();
}

void CSmsTraffic::SendMessage(const SmsRecord& record)
{
    PortLock hold(m_csPort);
    const std::string pdu = EncodePdu(record);
    // In PDU mode AT+CMGS announces the length in octets, not in characters of the hex text.
    const std::string command = "AT+CMGS=" + std::to_string(smspdu::TpduOctets(pdu)) + "\r";
    // Emptied before the exchange, so a verdict on the previous part cannot be taken for this
    // one's.
    m_reply.clear();
    WriteCommand(command);
    const std::string answer = ReadOnce();
    // Only the exact prompt lets the PDU out. A timeout leaves the reply empty, and the worker
    // then gives up on this attempt after 10 s.
    if (answer != "\r\n> ") {
        // An error in place of the prompt is the worker's to judge.
        m_reply = answer;
        return;
    }
    WriteCommand(pdu + smspdu::kCtrlZ);
    // A quick modem's verdict comes with this read: it stays for the worker.
    GetResponse();
}

int CSmsTraffic::GetResponse()
{
    PortLock hold(m_csPort);
    // The min keeps the unsigned subtraction from wrapping. The read below is capped by this room,
    // so the reply does not pass 16384 bytes here.
    const std::size_t room = kReplySize - std::min<std::size_t>(m_reply.size(), kReplySize);
    // A reply that fills the buffer without a verdict counts as failed.
    if (room == 0)
        return -1;
    char buffer[kReadChunk];
    const DWORD got = m_port.Read(buffer, static_cast<DWORD>(std::min<std::size_t>(room, sizeof buffer)));
    m_reply.append(buffer, got);
    // Fewer than 4 bytes cannot hold the verdict, and size() - 4 below would wrap around.
    if (m_reply.size() < 4)
        return 0;
    // Only an "OK" closing the reply counts, so a long list arriving in chunks of 128 bytes goes
    // on being collected until its end.
    if (m_reply.compare(m_reply.size() - 4, 4, "OK\r\n") == 0)
        return 1;
    if (Says(m_reply, "+CMS ERROR"))
        return -1;
    return m_reply.size() >= static_cast<std::size_t>(kReplySize) ? -1 : 0;
}

void CSmsTraffic::ListMessages()
{
    PortLock hold(m_csPort);
    // In PDU mode 4 asks for all stored messages, read or unread. The answer is collected later by
    // GetResponse.
    WriteCommand("AT+CMGL=4\r");
}

std::vector<SmsRecord> CSmsTraffic::ParseMessageList()
{
    PortLock hold(m_csPort);
    std::vector<SmsRecord> records;
    std::size_t at = 0;
    while ((at = m_reply.find("+CMGL:", at)) != std::string::npos) {
        at += 6;
        // From "+CMGL: 3,1,,25" atoi skips the blank, stops at the comma and gives 3, the index
        // DeleteMessage needs later.
        const int nIndex = std::atoi(m_reply.c_str() + at);
        const std::size_t lineEnd = m_reply.find("\r\n", at);
        if (lineEnd == std::string::npos)
            break;
        const std::size_t pduStart = lineEnd + 2;
        // The PDU is the line after the header; without a closing line break the rest of the reply
        // is taken.
        const std::size_t pduEnd = m_reply.find("\r\n", pduStart);
        const std::string pdu =
            m_reply.substr(pduStart, pduEnd == std::string::npos ? std::string::npos : pduEnd - pduStart);
        SmsRecord record;
        // A message that cannot be decoded is logged and left out of the result, so the worker
        // does not delete it from the modem.
        if (DecodePdu(pdu, record)) {
            record.nIndex = static_cast<short>(nIndex);
            records.push_back(record);
        } else {
            CSuperLog::WriteLog(u"CSmsTraffic: 无法解析收到的短信 " + CString(platform::Utf8ToWide(pdu)), enLogError,
                                true);
        }
        // Resumes behind the header line, so each round moves forward even when the PDU has no
        // line end.
        at = pduStart;
    }
    return records;
}

void CSmsTraffic::DeleteMessage(int nIndex)
{
    PortLock hold(m_csPort);
    // Sends only; the worker fetches the verdict through GetResponse before it moves to the next
    // index.
    WriteCommand("AT+CMGD=" + std::to_string(nIndex) + "\r");
}
