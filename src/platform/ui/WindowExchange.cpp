// Framing of the window exchange between processes.
#include "WindowExchange.h"

#include <platform/Paths.h>

#include <QDataStream>
#include <QIODevice>

namespace platform::ui {

QByteArray EncodeWindowRequest(const WindowRequest& request)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        // Pinned to one stream version, the same as in DecodeWindowRequest, so programs built with
        // different Qt releases agree on the layout.
        out.setVersion(QDataStream::Qt_6_0);
        out << static_cast<quint8>(request.op) << request.title << static_cast<quint64>(request.handle)
            << static_cast<qint32>(request.command);
    }
    QByteArray frame;
    QDataStream head(&frame, QIODevice::WriteOnly);
    // Counts the body only, not its own four bytes: the title "ab" gives a body of 1 + 8 + 8 + 4 =
    // 21 bytes and a frame of 25.
    head << static_cast<quint32>(body.size());
    return frame + body;
}

// Expects the body with the length already stripped, and reads the fields in the order
// EncodeWindowRequest wrote them.
std::optional<WindowRequest> DecodeWindowRequest(const QByteArray& body)
{
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    quint8 op = 0;
    quint64 handle = 0;
    qint32 command = 0;
    WindowRequest request;
    in >> op >> request.title >> handle >> command;
    // A body cut short fails the status test; an op of 0 or 5 is refused before the cast to
    // WindowOp.
    if (in.status() != QDataStream::Ok || op < static_cast<quint8>(WindowOp::Find) ||
        op > static_cast<quint8>(WindowOp::Alive))
        return std::nullopt;
    request.op = static_cast<WindowOp>(op);
    request.handle = handle;
    request.command = command;
    return request;
}

std::string WindowSocketFolder()
{
    return platform::PrivateRuntimeFolder("oxa-windows");
}

std::string WindowSocketPath(const std::string& folder, long pid)
{
    return folder + "/" + std::to_string(pid);
}

} // namespace platform::ui
