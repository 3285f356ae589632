#pragma once
// Pictures of windows for the window tests: the window core's own map from a
// window to its widget (exported by the platform library, declared only in its
// internal header, so the test source needs src/platform/ui on its include path).
#include "GuiWait.h"
#include "HostAccess.h"

#include <platform/GuiThread.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace oxa::test {

inline QImage GrabWindow(HWND hwnd)
{
    Settle();
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    return widget != nullptr ? widget->grab().toImage() : QImage();
}

// Writes the window's picture as <dir>/<name>.png; false when it could not.
inline bool SaveShot(HWND hwnd, const QString& dir, const QString& name)
{
    const QImage image = GrabWindow(hwnd);
    // A name may hold a sub-folder ("pages/...").
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    return !image.isNull() && QDir().mkpath(QFileInfo(file).path()) && image.save(file, "PNG");
}

// The window with the visible pop-ups (tooltips) laid over it where they stand
// on the screen; the picture grows to hold them.
inline bool SaveShotWithPopups(HWND hwnd, std::initializer_list<HWND> popups, const QString& dir, const QString& name)
{
    QImage base = GrabWindow(hwnd);
    if (base.isNull())
        return false;
    RECT origin{};
    GetWindowRect(hwnd, &origin);
    QRect area(0, 0, base.width(), base.height());
    struct Layer {
        QImage image;
        QPoint at;
    };
    std::vector<Layer> layers;
    for (HWND popup : popups) {
        if (popup == nullptr || !IsWindowVisible(popup))
            continue;
        RECT rect{};
        GetWindowRect(popup, &rect);
        Layer layer{GrabWindow(popup), QPoint(rect.left - origin.left, rect.top - origin.top)};
        area = area.united(QRect(layer.at, layer.image.size()));
        layers.push_back(layer);
    }
    QImage canvas(area.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.drawImage(-area.topLeft(), base);
        for (const Layer& layer : layers)
            painter.drawImage(layer.at - area.topLeft(), layer.image);
    }
    return QDir().mkpath(dir) && canvas.save(QDir(dir).filePath(name + QStringLiteral(".png")), "PNG");
}

} // namespace oxa::test
