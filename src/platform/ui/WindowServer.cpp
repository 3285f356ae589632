// Our top-level windows as the user's other programs ask for them: a local
// socket in the private per-user folder, served on the GUI thread.
#include "RemoteWindows.h"
#include "WindowExchange.h"
#include "WindowInternals.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtEndian>

#include <unistd.h>

namespace platform::ui {
namespace {

// One of our live top-level windows, named by its handle's number.
HWND OurTopLevel(std::uint64_t handle)
{
    // The number comes from another process. It is only looked up as a key in the handle table,
    // never followed as a pointer.
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    const WindowRecord* r = Record(hwnd);
    return r && !r->IsChild() && !r->destroying ? hwnd : nullptr;
}

// Zero stands for every failure: no such window, a command out of range, an unknown operation. For
// Show it can also mean that the window was hidden before, as ShowWindow returns the earlier
// visibility.
std::uint64_t Answer(const WindowRequest& request)
{
    switch (request.op) {
    case WindowOp::Find: {
        const std::u16string title = request.title.toStdU16String();
        return reinterpret_cast<std::uintptr_t>(FindTopLevel(nullptr, title.c_str()));
    }
    case WindowOp::Show: {
        HWND hwnd = OurTopLevel(request.handle);
        if (!hwnd || request.command < SW_HIDE || request.command > SW_SHOWDEFAULT)
            return 0;
        return static_cast<std::uint64_t>(ShowWindow(hwnd, request.command));
    }
    case WindowOp::Foreground: {
        HWND hwnd = OurTopLevel(request.handle);
        return hwnd ? static_cast<std::uint64_t>(SetForegroundWindow(hwnd)) : 0;
    }
    case WindowOp::Alive:
        return OurTopLevel(request.handle) ? 1 : 0;
    }
    return 0;
}

class WindowServer final : public QObject {
  public:
    explicit WindowServer(QObject* parent) : QObject(parent)
    {
        connect(&m_server, &QLocalServer::newConnection, this, &WindowServer::Accept);
    }

    bool Listen(const QString& path)
    {
        QLocalServer::removeServer(path); // named by our pid: whatever is there is a dead process's
        return m_server.listen(path);
    }

  private:
    void Accept()
    {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            QPointer<QLocalSocket> guard(socket);
            // The connection's context is the server, not the socket, so the guard tells whether
            // the socket still exists.
            connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
                if (guard)
                    Serve(guard.data());
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // A peer that says nothing does not keep its connection.
            QTimer::singleShot(2 * kWindowExchangeMs, socket, [socket] {
                // The socket is the timer's context, so the timer lapses if the socket is deleted
                // earlier.
                socket->abort();
                socket->deleteLater();
            });
        }
    }

    // A request is a 4-byte big-endian length and then that many bytes; the reply is one 8-byte
    // big-endian number. This runs on each readyRead until the whole frame is there: a 20-byte
    // request waits for 24 bytes.
    static void Serve(QLocalSocket* socket)
    {
        if (socket->property("served").toBool() || socket->bytesAvailable() < 4)
            return;
        // Peeked, not read, so an incomplete frame leaves the length in place for the next call.
        const quint32 length = qFromBigEndian<quint32>(socket->peek(4).constData());
        // Checked before waiting for the body, so an oversized length is never buffered for.
        if (length > kMaxWindowFrame) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < 4 + static_cast<qint64>(length))
            return;
        // Marked before Answer, which can run window procedures. If one of them runs an event
        // loop, another readyRead must not serve the socket twice.
        socket->setProperty("served", true);
        socket->read(4);
        const std::optional<WindowRequest> request = DecodeWindowRequest(socket->read(length));
        QPointer<QLocalSocket> guard(socket);
        const std::uint64_t answer = request ? Answer(*request) : 0;
        // The socket may have been deleted while Answer ran.
        if (!guard)
            return;
        char reply[8];
        qToBigEndian<quint64>(answer, reply);
        socket->write(reply, sizeof reply);
        // Qt sends what is still waiting to be written before it closes the connection.
        socket->disconnectFromServer();
    }

    QLocalServer m_server;
};

} // namespace

void StartWindowServer()
{
    static bool started = false;
    if (started || !QCoreApplication::instance())
        return;
    // Set only once the application object exists, so a call that came too early can be repeated.
    // After this, a missing folder or a failed Listen is not tried again.
    started = true;
    const std::string folder = WindowSocketFolder();
    if (folder.empty())
        return;
    // The application object is the parent and deletes the server at its own end.
    auto* server = new WindowServer(QCoreApplication::instance());
    if (!server->Listen(QString::fromStdString(WindowSocketPath(folder, static_cast<long>(::getpid())))))
        delete server;
}

} // namespace platform::ui
