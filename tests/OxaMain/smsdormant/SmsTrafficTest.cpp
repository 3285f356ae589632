// The GSM modem sender: its PDUs as tables, the send queue's limit, and the
// worker against a modem stand-in on a pseudo-terminal pair (the sender opens
// the pair's slave as its serial port; the stand-in answers on the master).
#include "sms/SmsPdu.h"
#include "sms/SmsTraffic.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace oxa::test {
namespace {

using namespace std::chrono_literals;

// Both numbers have 13 digits, an odd count, so PDUs built from this record also exercise the F
// filler. dcs picks the coding: 8 is UCS2, 4 is 8-bit, 0 is 7-bit.
SmsRecord Outgoing(const CString& text, char dcs = 8)
{
    SmsRecord record;
    smspdu::SetField(record.szSca, "8613800571500");
    smspdu::SetField(record.szTpa, "8613912345678");
    record.nDcs = dcs;
    smspdu::SetField(record.szText, smspdu::BytesOf(text));
    return record;
}

// Empties the send queue in order, one record for each message part. Meant for a traffic object
// built with false, where no worker competes for the records.
std::vector<SmsRecord> Drain(CSmsTraffic& traffic)
{
    std::vector<SmsRecord> records;
    SmsRecord record;
    while (traffic.GetSendMessage(record))
        records.push_back(record);
    return records;
}

// Writes each UTF-16 unit as four upper-case digits, high octet first, as UCS2 travels in a PDU: 中
// (U+4E2D) gives "4E2D".
std::string Ucs2Hex(const CString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (char16_t unit : text.str())
        for (int shift : {12, 8, 4, 0})
            hex += kHex[(unit >> shift) & 0xF];
    return hex;
}

TEST(SmsTraffic, SemiOctetsAndSeptets)
{
    // An odd count is filled up with F before each pair is swapped: 86 13 80 05 71 50 0F becomes
    // 68 31 08 50 17 05 F0. SwappedBack has to drop that filler again.
    EXPECT_EQ(smspdu::Swapped("8613800571500"), "683108501705F0");
    EXPECT_EQ(smspdu::Swapped("8613912345678"), "683119325476F8");
    EXPECT_EQ(smspdu::Swapped("1234"), "2143");
    EXPECT_EQ(smspdu::SwappedBack("683108501705F0"), "8613800571500");
    EXPECT_EQ(smspdu::SwappedBack("2143"), "1234");

    struct Case {
        const char* text;
        const char* packed;
    };
    // Seven bits a character, low bits first: h is 0x68 and the lowest bit of e (0x65) lands on
    // top of it, giving E8. "ABCDEFGH" fills 56 bits, exactly 7 octets, with no padding.
    const Case cases[] = {
        {"hello", "E8329BFD06"},
        {"hellohello", "E8329BFD4697D9EC37"},
        {"ABCDEFGH", "41E19058341E91"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string hex;
        for (unsigned char octet : smspdu::PackSeptets(c.text)) {
            static const char kHex[] = "0123456789ABCDEF";
            hex += kHex[octet >> 4];
            hex += kHex[octet & 0xF];
        }
        EXPECT_EQ(hex, c.packed) << c.text;
        // The character count is passed along because octets alone are ambiguous: 7 octets may
        // hold 7 septets (49 bits) or 8 (56 bits).
        EXPECT_EQ(smspdu::UnpackSeptets(smspdu::PackSeptets(c.text), static_cast<int>(std::strlen(c.text))), c.text);
    }
}

TEST(SmsTraffic, SeventyCharactersAreOnePartAndSeventyOneTwo)
{
    CSmsTraffic traffic(false);
    // 70 UCS2 characters take 140 octets (8C), the most one message carries when it has no user
    // data header.
    const CString seventy(u'中', 70);
    ASSERT_TRUE(traffic.PutSendMessage(Outgoing(seventy)));
    std::vector<SmsRecord> parts = Drain(traffic);
    ASSERT_EQ(parts.size(), 1u);
    // SMSC 13 digits, SMS-SUBMIT without a header, the destination's 13 digits, UCS2, 140 octets.
    EXPECT_EQ(traffic.EncodePdu(parts[0]),
              "0891683108501705F0" "11" "00" "0D91683119325476F8" "00" "08" "00" "8C" + Ucs2Hex(seventy));
    // The count leaves out the 9 service centre octets: 15 octets from the first octet to the data
    // length, plus 140 of text, make 155.
    EXPECT_EQ(smspdu::TpduOctets(traffic.EncodePdu(parts[0])), 155);

    // One character too many for a single message. The split puts 66 characters in the first part
    // and leaves 5 for the second, so the digits end up alone.
    const CString seventyOne = CString(u'中', 66) + u"12345";
    ASSERT_TRUE(traffic.PutSendMessage(Outgoing(seventyOne)));
    parts = Drain(traffic);
    ASSERT_EQ(parts.size(), 2u);
    // First octet 51 is the 11 of a single message plus bit 40, which announces the user data
    // header that follows the length.
    const std::string head = "0891683108501705F0" "51" "00" "0D91683119325476F8" "00" "08" "00";
    // The length covers the 6 header octets as well: 6 + 66 * 2 = 138 (8A), and 6 + 5 * 2 = 16
    // (10) for the second part. The header ends in reference, number of parts and part number, so
    // both parts must share the reference 02.
    EXPECT_EQ(traffic.EncodePdu(parts[0]), head + "8A" + "050003020201" + Ucs2Hex(CString(u'中', 66)));
    EXPECT_EQ(traffic.EncodePdu(parts[1]), head + "10" + "050003020202" + Ucs2Hex(u"12345"));
    EXPECT_EQ(parts[1].nPart, 2);
    EXPECT_EQ(parts[1].nParts, 2);
}

TEST(SmsTraffic, OtherCodingsAndAnEmptyServiceCentre)
{
    SmsRecord seven = Outgoing(u"hellohello", 0);
    smspdu::SetField(seven.szSca, "");
    // An empty service centre becomes the single octet 00. For 7-bit text the length counts
    // characters, 0A for ten, although they are packed into 9 octets.
    EXPECT_EQ(smspdu::EncodePdu(seven), "00" "11" "00" "0D91683119325476F8" "00" "00" "00" "0A" "E8329BFD4697D9EC37");
    const SmsRecord eight = Outgoing(u"AB", 4);
    EXPECT_EQ(smspdu::EncodePdu(eight), "0891683108501705F0" "11" "00" "0D91683119325476F8" "00" "04" "00" "02" "4142");
}

TEST(SmsTraffic, ReceivedPdusAreDecodedOrRefused)
{
    const std::string smsc = "0891683108501705F0";
    const std::string oa = "0D91683119325476F8";
    // Swapped digits again: this reads 24-05-12 16:00:00, followed by the zone 32 in quarter
    // hours, which is UTC+8.
    const std::string stamp = "42502161000023";
    SmsRecord record;
    ASSERT_TRUE(smspdu::DecodePdu(smsc + "04" + oa + "00" "08" + stamp + "04" "4F60597D", record));
    EXPECT_STREQ(record.szSca, "8613800571500");
    EXPECT_STREQ(record.szTpa, "8613912345678");
    EXPECT_STREQ(record.szScts, "24051216000032");
    EXPECT_EQ(platform::WideToUtf8(smspdu::TextOf(record.szText).str()), "你好");

    // 7-bit, lower-case hex, no service centre.
    ASSERT_TRUE(smspdu::DecodePdu("00040d91683119325476f80000" + stamp + "05e8329bfd06", record));
    // The record still held the service centre of the PDU before, so the empty text also shows
    // that a successful decode overwrites old fields.
    EXPECT_STREQ(record.szSca, "");
    EXPECT_STREQ(record.szText, "hello");
    EXPECT_EQ(record.nDcs, 0);

    // 8-bit data as it is.
    ASSERT_TRUE(smspdu::DecodePdu(smsc + "04" + oa + "00" "04" + stamp + "024142", record));
    EXPECT_STREQ(record.szText, "AB");

    // Four ways to be malformed: nothing at all, an end right after the sender's number, a length
    // of 4 octets with 2 present, and a coding octet that is no hex.
    for (const std::string& bad : {std::string(), smsc + "04" + oa, smsc + "04" + oa + "0008" + stamp + "044F60",
                                   smsc + "04" + oa + "00ZZ" + stamp + "00"}) {
        // A refused PDU must leave the caller's record as it was, so the record is filled
        // beforehand and its text compared afterwards.
        SmsRecord kept = Outgoing(u"原样");
        EXPECT_FALSE(smspdu::DecodePdu(bad, kept)) << bad;
        EXPECT_EQ(platform::WideToUtf8(smspdu::TextOf(kept.szText).str()), "原样");
    }
}

TEST(SmsTraffic, AFullSendQueueRefusesAWholeMessage)
{
    CSmsTraffic traffic(false);
    // The limit of 127 counts parts, not messages. 125 one-part messages leave two places; 140
    // characters split into 66 + 66 + 8, one part too many, while 100 split into 66 + 34 and fill
    // the queue exactly.
    for (int i = 0; i < 125; ++i)
        ASSERT_TRUE(traffic.PutSendMessage(Outgoing(u"短信"))) << i;
    // Three parts do not fit the two places left: none of them is queued.
    EXPECT_FALSE(traffic.PutSendMessage(Outgoing(CString(u'长', 140))));
    EXPECT_TRUE(traffic.PutSendMessage(Outgoing(CString(u'长', 100))));
    EXPECT_FALSE(traffic.PutSendMessage(Outgoing(u"再一条")));
    const std::vector<SmsRecord> queued = Drain(traffic);
    ASSERT_EQ(queued.size(), 127u);
    // The last two records are the parts of the 100-character message in order, so the refused
    // message before it left nothing behind.
    EXPECT_EQ(queued[125].nPart, 1);
    EXPECT_EQ(queued[126].nPart, 2);
    // Taken from the queue, a record starts its attempts afresh.
    EXPECT_EQ(queued[0].nAttempts, 0);
    EXPECT_EQ(queued[0].bFromResend, 0);
    EXPECT_TRUE(traffic.PutSendMessage(Outgoing(u"又有空位")));
}

// A modem on the master side of a pseudo-terminal pair: it answers each AT line
// and each PDU (ended by Ctrl-Z), and keeps what it was sent.
class ModemStandIn {
  public:
    // On failure the constructor returns early with an empty slave name and no thread; a test must
    // therefore check Slave() before it uses the modem.
    ModemStandIn()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        // Without raw mode the terminal would echo the replies back to the master, where Serve
        // would record them as commands, and could translate the carriage returns that end a
        // command.
        termios raw{};
        ::tcgetattr(m_master, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_master, TCSANOW, &raw);
        m_slave = ::ptsname(m_master);
        // Started last, once the descriptor and the slave name are set, because Serve uses the
        // descriptor at once.
        m_thread = std::thread([this] { Serve(); });
    }
    // The thread is joined before the descriptor is closed, since Serve polls and reads it until
    // it sees m_stop.
    ~ModemStandIn()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_master >= 0)
            ::close(m_master);
    }
    const std::string& Slave() const { return m_slave; }

    // The answer of a command (by its text without "\r"), of the n-th time it comes (0 the first).
    void Answer(std::function<std::string(const std::string& command, int nth)> answer)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_answer = std::move(answer);
    }
    // Returns a copy, so a test can walk the list while the serving thread goes on appending.
    std::vector<std::string> Commands()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_commands;
    }
    // Waits, with a bound, until the commands satisfy the check.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::seconds bound = 40s)
    {
        // The check runs with the mutex held, so it must look at the vector it is given; calling
        // Commands() or Answer() from inside it would deadlock.
        std::unique_lock<std::mutex> hold(m_mutex);
        return m_changed.wait_for(hold, bound, [&] { return done(m_commands); });
    }

  private:
    void Serve()
    {
        std::string pending;
        while (!m_stop) {
            pollfd poll{m_master, POLLIN, 0};
            // The 50 ms limit is what lets the loop notice m_stop. A hang-up without input, as
            // when the sender closes the slave, is passed over, so the port can be opened again.
            if (::poll(&poll, 1, 50) <= 0 || (poll.revents & POLLIN) == 0)
                continue;
            char buffer[256];
            const ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got <= 0)
                continue;
            pending.append(buffer, static_cast<std::size_t>(got));
            for (;;) {
                // A read may end in the middle of a command or hold several, so pending keeps the
                // unfinished rest. The first terminator of either kind cuts: carriage return for
                // an AT line, Ctrl-Z for a PDU.
                const std::size_t end = pending.find_first_of(std::string("\r\x1A", 2));
                if (end == std::string::npos)
                    break;
                std::string command = pending.substr(0, end);
                pending.erase(0, end + 1);
                // "AT+CSCA?\r\n": the line break after the carriage return is no command.
                while (!command.empty() && command.front() == '\n')
                    command.erase(0, 1);
                if (command.empty())
                    continue;
                std::string reply;
                {
                    std::lock_guard<std::mutex> hold(m_mutex);
                    // Counted before the command is stored, so the first time gives 0. The whole
                    // text is compared: a PDU sent again unchanged counts as a repeat, a different
                    // one starts at 0.
                    int nth = 0;
                    for (const std::string& earlier : m_commands)
                        nth += earlier == command ? 1 : 0;
                    m_commands.push_back(command);
                    // The answer function also runs under the mutex. With none set, each command
                    // gets OK; an empty reply stands for a modem that stays silent.
                    reply = m_answer ? m_answer(command, nth) : std::string("\r\nOK\r\n");
                }
                m_changed.notify_all();
                if (!reply.empty())
                    (void)!::write(m_master, reply.data(), reply.size());
            }
        }
    }

    int m_master = -1;
    std::string m_slave;
    // Atomic because the destructor sets it while Serve reads it outside the mutex.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_commands;
    std::function<std::string(const std::string&, int)> m_answer;
};

// Matches by beginning only, so the prefix "AT+CMGD=3" would count "AT+CMGD=30" too.
std::size_t CountOf(const std::vector<std::string>& commands, const std::string& prefix)
{
    std::size_t n = 0;
    for (const std::string& command : commands)
        n += command.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// A stored message of the list, UCS2.
std::string Listed(int index, const CString& text)
{
    std::string pdu = "0891683108501705F004" "0D91683119325476F8" "0008" "42502161000023";
    const std::string data = Ucs2Hex(text);
    static const char kHex[] = "0123456789ABCDEF";
    // One octet of length, written as two digits, so the text must stay at or below 127 characters
    // (254 octets).
    pdu += kHex[(data.size() / 2) >> 4];
    pdu += kHex[(data.size() / 2) & 0xF];
    pdu += data;
    // The announced length again excludes the 9 service centre octets: with one character the PDU
    // has 31 octets and 22 is given. The entry has no line end of its own; the next entry or the
    // closing OK brings it.
    return "\r\n+CMGL: " + std::to_string(index) + ",0,," + std::to_string(pdu.size() / 2 - 9) + "\r\n" + pdu;
}

TEST(SmsTraffic, TheWorkerSendsAgainAfterAnErrorAndDeletesWhatItListed)
{
    ModemStandIn modem;
    ASSERT_FALSE(modem.Slave().empty());
    // Set before the sender exists, or its first commands would get the default OK. The special
    // cases come before the general "AT" one, and what does not begin with AT is a PDU. Messages
    // are listed once only, so later listings cause no further deletes.
    modem.Answer([](const std::string& command, int nth) -> std::string {
        if (command.rfind("AT+CMGS=", 0) == 0)
            return "\r\n> ";
        if (command.rfind("AT+CMGL=4", 0) == 0)
            return nth == 0 ? Listed(1, u"一") + Listed(2, u"二二") + Listed(3, u"三三三") + "\r\n\r\nOK\r\n"
                            : std::string("\r\nOK\r\n");
        if (command.rfind("AT+CMGD=2", 0) == 0 && nth == 0)
            return "\r\n+CMS ERROR: 321\r\n";
        if (command.rfind("AT", 0) == 0)
            return "\r\nOK\r\n";
        // A PDU: refused the first time, taken the second.
        return nth == 0 ? std::string("\r\n+CMS ERROR: 500\r\n") : std::string("\r\n+CMGS: 7\r\n\r\nOK\r\n");
    });

    auto traffic = std::make_unique<CSmsTraffic>();
    traffic->SetPortName(CString(platform::Utf8ToWide(modem.Slave())));
    ASSERT_TRUE(traffic->PutSendMessage(Outgoing(u"您好，新品到店")));

    // The part, refused, goes again; then the worker lists the stored messages
    // and deletes the three, the second twice after its error.
    ASSERT_TRUE(modem.WaitFor([](const std::vector<std::string>& commands) {
        return CountOf(commands, "AT+CMGD=") >= 4 && CountOf(commands, "AT+CMGD=3") == 1;
    }));
    const std::vector<std::string> commands = modem.Commands();
    std::vector<std::string> sends;
    std::vector<std::string> deletes;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The command recorded straight after AT+CMGS is the PDU, so each pair holds the announced
        // length and the PDU itself.
        if (commands[i].rfind("AT+CMGS=", 0) == 0 && i + 1 < commands.size())
            sends.push_back(commands[i] + "|" + commands[i + 1]);
        if (commands[i].rfind("AT+CMGD=", 0) == 0)
            deletes.push_back(commands[i]);
    }
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0], sends[1]) << "the same part again";
    EXPECT_EQ(sends[0].rfind("AT+CMGS=", 0), 0u);
    EXPECT_EQ(deletes, (std::vector<std::string>{"AT+CMGD=1", "AT+CMGD=2", "AT+CMGD=2", "AT+CMGD=3"}));

    std::vector<std::string> received;
    SmsRecord record;
    while (traffic->GetRecvMessage(record))
        received.push_back(std::to_string(record.nIndex) + ":" +
                           platform::WideToUtf8(smspdu::TextOf(record.szText).str()));
    EXPECT_EQ(received, (std::vector<std::string>{"1:一", "2:二二", "3:三三三"}));

    // The stop ends the worker within the step it is in.
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    // Destroying the sender stops its worker, which may be waiting for the modem. It runs in a
    // thread of its own so the test can set a bound of 20 s on it.
    std::thread stopping([&] {
        traffic.reset();
        std::lock_guard<std::mutex> hold(doneMutex);
        done = true;
        doneChanged.notify_all();
    });
    {
        std::unique_lock<std::mutex> hold(doneMutex);
        EXPECT_TRUE(doneChanged.wait_for(hold, 20s, [&] { return done; }));
    }
    stopping.join();
}

TEST(SmsTraffic, FindModemProbesTheRememberedPortAndReadsItsNumbers)
{
    ModemStandIn modem;
    ASSERT_FALSE(modem.Slave().empty());
    modem.Answer([](const std::string& command, int) -> std::string {
        if (command == "AT+CIMI")
            return "\r\n460001234567890\r\n\r\nOK\r\n";
        if (command == "AT+CSCA?")
            return "\r\n+CSCA: \"+8613800571500\",145\r\n\r\nOK\r\n";
        return "\r\nOK\r\n";
    });
    // Built with false so that no worker mixes its own commands into the exact list compared
    // below.
    CSmsTraffic traffic(false);
    traffic.SetPortName(CString(platform::Utf8ToWide(modem.Slave())));
    std::string imsi;
    std::string smsc;
    ASSERT_TRUE(traffic.FindModem(imsi, smsc));
    EXPECT_EQ(imsi, "460001234567890");
    EXPECT_EQ(smsc, "8613800571500");
    // Compared before TestPort, which uses the port again and could add to the list.
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"AT+CMGF=0", "AT", "ATE0", "AT+CIMI", "AT+CSCA?",
                                                          "AT+CSMS=1", "AT+CNMI=2,1"}));
    EXPECT_TRUE(traffic.TestPort());
}

} // namespace
} // namespace oxa::test
