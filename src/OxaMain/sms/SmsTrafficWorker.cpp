// CSmsTraffic: the worker's state machine. After every step it waits 20 ms on
// the stop event; every sleep of a step is a wait on that event too, so a stop
// ends the worker within the step it is in.
#include "sms/SmsTraffic.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

long long SecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
}

enum State {
    Idle = 0,        // note the start time
    Waiting = 1,     // a record to send, or after 5 s the list
    Sending = 2,     // open the port, send the part
    Answer = 3,      // the part's verdict
    Failed = 4,      // again, or to the resend queue
    List = 5,        // ask for the stored messages
    ListAnswer = 6,  // take them into the receive queue
    Delete = 7,      // the next one to delete
    DeleteAnswer = 8,
    DeleteAgain = 9,
};

} // namespace

void CSmsTraffic::Work()
{
    State state = Idle;
    Clock::time_point started = Clock::now();
    SmsRecord current;
    std::vector<SmsRecord> listed;
    std::size_t nDeleting = 0;
    const auto enter = [&](State next) {
        state = next;
        started = Clock::now();
    };
    const auto deleteNext = [&] {
        if (nDeleting >= listed.size()) {
            state = Idle;
            return;
        }
        std::lock_guard<std::recursive_mutex> hold(m_csPort);
        DeleteMessage(listed[nDeleting].nIndex);
        m_reply.clear();
        enter(DeleteAnswer);
    };

    for (;;) {
        switch (state) {
        case Idle:
            enter(Waiting);
            break;
        case Waiting:
            if (Pause(300))
                break;
            if (GetSendMessage(current))
                state = Sending;
            else if (SecondsSince(started) >= 5)
                state = List;
            break;
        case Sending: {
            std::lock_guard<std::recursive_mutex> hold(m_csPort);
            // A port that cannot be opened keeps the worker here, trying at each step.
            if (OpenPort(m_strPort, 9600, platform::NOPARITY, 8, platform::ONESTOPBIT)) {
                SendMessage(current);
                enter(Answer);
            }
            break;
        }
        case Answer: {
            if (Pause(100))
                break;
            const int verdict = GetResponse();
            if (verdict == -1 || (verdict == 0 && SecondsSince(started) >= 10))
                state = Failed;
            else if (verdict == 1)
                state = Idle;
            break;
        }
        case Failed:
            ++current.nAttempts;
            if (Pause(current.bFromResend ? 5000 : 500))
                break;
            if (current.nAttempts <= kMaxAttempts)
                state = Sending;
            else {
                // One more round later from the resend queue; a record from there is dropped.
                if (!current.bFromResend)
                    PutResendMessage(current);
                state = Idle;
            }
            break;
        case List: {
            std::lock_guard<std::recursive_mutex> hold(m_csPort);
            ListMessages();
            m_reply.clear();
            enter(ListAnswer);
            break;
        }
        case ListAnswer: {
            if (Pause(100))
                break;
            const int verdict = GetResponse();
            if (verdict == 1) {
                listed = ParseMessageList();
                nDeleting = 0;
                if (listed.empty()) {
                    state = Idle;
                } else {
                    PutRecvMessages(listed);
                    state = Delete;
                }
            } else if (verdict == -1 || SecondsSince(started) >= 15) {
                state = Idle;
            }
            break;
        }
        case Delete:
            deleteNext();
            break;
        case DeleteAnswer: {
            if (Pause(100))
                break;
            const int verdict = GetResponse();
            if (verdict == -1)
                state = DeleteAgain;
            else if (verdict == 1) {
                ++nDeleting;
                state = Delete;
            } else if (SecondsSince(started) >= 5)
                state = Idle;
            break;
        }
        case DeleteAgain:
            if (!Pause(500))
                state = Delete; // the same message again
            break;
        }
        if (Pause(20))
            break;
    }
    ::SetEvent(m_hStopped);
}
