// Serial ports over QSerialPort. The port object lives on a thread that Qt
// started (its socket notifiers refuse any other), which serves one call at a
// time: the caller's thread hands the call over and waits for it.
#include <platform/SerialPort.h>

#include <platform/QtText.h>

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>

namespace platform {

// Pairs one port with the thread that serves it. A caller queues a job in Run and sleeps until
// served reaches its number, while Serve takes the jobs in order of arrival. The mutex guards
// jobs, queued, served and stopping; port and timeouts need no lock because only jobs touch them.
// The thread works through a raw pointer to this object, so Stop must return before the object is
// destroyed.
struct SerialPort::Device {
    // Serves the calls on the port's own thread until told to stop.
    void Serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(mutex);
                wake.wait(hold, [&] { return stopping || !jobs.empty(); });
                // An empty queue here means that stopping is set. Jobs still queued are served
                // first, so no caller is left waiting in Run.
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // The mutex is free during the job, so other callers can queue theirs while a long
            // read is going on.
            job();
            {
                std::lock_guard<std::mutex> hold(mutex);
                // Counted under the mutex and after the job has ended, so a waiting Run can
                // neither miss the change nor return too early.
                ++served;
            }
            wake.notify_all();
        }
    }

    // Runs the call on the port's thread and waits for it.
    void Run(std::function<void()> job)
    {
        std::unique_lock<std::mutex> hold(mutex);
        jobs.push_back(std::move(job));
        // Jobs are served in queue order, so the running count works as a ticket: after 4 earlier
        // jobs this one is number 5 and is done once served reaches 5.
        const unsigned long long mine = ++queued;
        // Serve and the callers share one condition variable, so all are woken; waking just one
        // could rouse another caller instead of Serve.
        wake.notify_all();
        // This wait is what lets jobs capture the caller's locals by reference.
        wake.wait(hold, [&] { return served >= mine; });
    }

    // Call it from a thread other than the port's, and after the job that deletes port, since no
    // job can run afterwards.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> hold(mutex);
            stopping = true;
        }
        wake.notify_all();
        // The thread must have ended before its QThread is deleted; Qt aborts the program
        // otherwise.
        thread->wait();
        delete thread;
        thread = nullptr;
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    unsigned long long queued = 0;
    unsigned long long served = 0;
    bool stopping = false;
    QThread* thread = nullptr;
    // Made, used and deleted on the port's thread only.
    QSerialPort* port = nullptr;
    SerialTimeouts timeouts;
};

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// ReadFile's rules on a port of the port's thread.
DWORD ReadUnderTimeouts(QSerialPort& port, const SerialTimeouts& t, char* data, DWORD size)
{
    constexpr DWORD kMax = std::numeric_limits<DWORD>::max();
    const bool hasTotal = t.readTotalMultiplier != 0 || t.readTotalConstant != 0;
    // Milliseconds allowed for the whole call: a multiplier of 10, a constant of 100 and a size of
    // 20 give 300.
    const long long total =
        static_cast<long long>(t.readTotalMultiplier) * size + static_cast<long long>(t.readTotalConstant);
    // MAXDWORD as the interval without totals: what has come, at once.
    const bool immediate = t.readInterval == kMax && !hasTotal;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    DWORD got = 0;
    while (got < size) {
        // Data that has already come is taken before any limit is looked at, so an expired limit
        // does not hide it.
        const qint64 n = port.read(data + got, static_cast<qint64>(size - got));
        if (n > 0) {
            got += static_cast<DWORD>(n);
            last = Clock::now();
            continue;
        }
        if (n < 0 || immediate)
            break;
        long long wait = 1000; // without any limit the wait goes on in slices
        if (hasTotal) {
            const long long left = total - MillisecondsSince(start);
            if (left <= 0)
                break;
            wait = std::min(wait, left);
        }
        // The interval counts from the last data received, so it cannot end the wait for the first
        // byte.
        if (got > 0 && t.readInterval != 0 && t.readInterval != kMax) {
            const long long left = static_cast<long long>(t.readInterval) - MillisecondsSince(last);
            if (left <= 0)
                break;
            wait = std::min(wait, left);
        }
        // A slice that merely times out is no failure: the loop reads again and checks the limits
        // itself. Any other error ends the call with the bytes got so far.
        if (!port.waitForReadyRead(static_cast<int>(wait)) && port.error() != QSerialPort::NoError &&
            port.error() != QSerialPort::TimeoutError)
            break;
    }
    return got;
}

DWORD WriteUnderTimeouts(QSerialPort& port, const SerialTimeouts& t, const char* data, DWORD size)
{
    // This only fills the port's output buffer; the waits below push the bytes out.
    if (port.write(data, static_cast<qint64>(size)) < 0)
        return 0;
    const bool hasTotal = t.writeTotalMultiplier != 0 || t.writeTotalConstant != 0;
    const long long total =
        static_cast<long long>(t.writeTotalMultiplier) * size + static_cast<long long>(t.writeTotalConstant);
    const Clock::time_point start = Clock::now();
    while (port.bytesToWrite() > 0) {
        // Without totals the loop goes on in slices of one second until everything is out or an
        // error comes.
        long long wait = 1000;
        if (hasTotal) {
            const long long left = total - MillisecondsSince(start);
            if (left <= 0)
                break;
            wait = std::min(wait, left);
        }
        if (!port.waitForBytesWritten(static_cast<int>(wait)) && port.error() != QSerialPort::NoError &&
            port.error() != QSerialPort::TimeoutError)
            break;
    }
    // Taken before the clear, which empties the buffer and would make unsent bytes count as
    // written.
    const qint64 left = port.bytesToWrite();
    if (left > 0)
        port.clear(QSerialPort::Output); // what did not go within the limit does not go later
    // With 100 bytes given and 30 still unsent, the result is 70.
    return size - static_cast<DWORD>(std::min<qint64>(left, size));
}

} // namespace

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const CString& name)
{
    // A port that is open gets closed even when the new name is empty or fails to open.
    Close();
    if (name.IsEmpty())
        return false;
    auto device = std::make_unique<Device>();
    Device* raw = device.get();
    raw->thread = QThread::create([raw] { raw->Serve(); });
    raw->thread->start();
    bool opened = false;
    const QString portName = ToQString(name);
    raw->Run([raw, portName, &opened] {
        raw->port = new QSerialPort;
        raw->port->setPortName(portName);
        opened = raw->port->open(QIODevice::ReadWrite);
        // The failed port is deleted inside the job because Stop, called below, ends the thread it
        // belongs to.
        if (!opened) {
            delete raw->port;
            raw->port = nullptr;
        }
    });
    if (!opened) {
        raw->Stop();
        return false;
    }
    // Set only after a successful open, so a non-null m_device also means a non-null port, and the
    // other methods test nothing more.
    m_device = std::move(device);
    return true;
}

bool SerialPort::IsOpen() const { return m_device != nullptr; }

void SerialPort::Close()
{
    if (!m_device)
        return;
    Device* raw = m_device.get();
    // The port goes first and the thread second: once Stop has returned, no thread is left to run
    // this job.
    raw->Run([raw] {
        raw->port->close();
        delete raw->port;
        raw->port = nullptr;
    });
    raw->Stop();
    m_device.reset();
}

bool SerialPort::SetLine(DWORD baudRate, BYTE parity, BYTE byteSize, BYTE stopBits)
{
    // The upper bounds also keep parity and stopBits inside the two tables below, which they index
    // directly.
    if (!m_device || byteSize < 5 || byteSize > 8 || parity > SPACEPARITY || stopBits > TWOSTOPBITS)
        return false;
    static const QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    static const QSerialPort::StopBits kStop[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    Device* raw = m_device.get();
    bool set = false;
    raw->Run([&] {
        // The chain stops at the first setting the port refuses; those before it stay applied. The
        // cast works because the DataBits values are the bit counts 5 to 8.
        set = raw->port->setBaudRate(static_cast<qint32>(baudRate)) && raw->port->setParity(kParity[parity]) &&
              raw->port->setDataBits(static_cast<QSerialPort::DataBits>(byteSize)) &&
              raw->port->setStopBits(kStop[stopBits]) && raw->port->setFlowControl(QSerialPort::NoFlowControl);
    });
    return set;
}

// The second size has no effect. To Qt, a read buffer size of 0 means no limit.
bool SerialPort::SetBuffers(DWORD inBytes, DWORD)
{
    if (!m_device)
        return false;
    Device* raw = m_device.get();
    raw->Run([&] { raw->port->setReadBufferSize(static_cast<qint64>(inBytes)); });
    return true;
}

bool SerialPort::SetTimeouts(const SerialTimeouts& timeouts)
{
    if (!m_device)
        return false;
    Device* raw = m_device.get();
    // Changed in a job, so a read or write under way keeps the limits it started with.
    raw->Run([&] { raw->timeouts = timeouts; });
    return true;
}

DWORD SerialPort::Write(const void* data, DWORD size)
{
    if (!m_device || data == nullptr || size == 0)
        return 0;
    Device* raw = m_device.get();
    DWORD written = 0;
    raw->Run([&] { written = WriteUnderTimeouts(*raw->port, raw->timeouts, static_cast<const char*>(data), size); });
    return written;
}

DWORD SerialPort::Read(void* data, DWORD size)
{
    if (!m_device || data == nullptr || size == 0)
        return 0;
    Device* raw = m_device.get();
    DWORD got = 0;
    raw->Run([&] { got = ReadUnderTimeouts(*raw->port, raw->timeouts, static_cast<char*>(data), size); });
    return got;
}

std::vector<CString> ListSerialPorts()
{
    std::vector<CString> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.push_back(FromQString(info.portName()));
    // Sorted so that the list does not depend on the order in which Qt reports the ports.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}

} // namespace platform
