#pragma once
// Notes when a page's window has been painted for the first time after Arm: the
// time is read once the paint event has been handled. The page is asked for on
// every paint (it may not exist yet when the watch is armed).
#include "HostAccess.h"

#include <platform/Types.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>

namespace bench {

class FirstPaintWatch : public QObject {
  public:
    // page answers the watched page's window, or null while there is none.
    explicit FirstPaintWatch(std::function<HWND()> page) : m_page(std::move(page)) {}

    void Arm(const QElapsedTimer* clock)
    {
        m_clock = clock;
        m_paintedNs = -1;
    }
    qint64 PaintedNs() const { return m_paintedNs.load(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_clock == nullptr || m_paintedNs.load() >= 0 || m_queued)
            return false;
        const HWND page = m_page();
        if (page == nullptr || watched != platform::ui::WidgetOfWindow(page))
            return false;
        m_queued = true;
        QTimer::singleShot(0, this, [this] {
            m_paintedNs = m_clock->nsecsElapsed();
            m_queued = false;
        });
        return false;
    }

  private:
    std::function<HWND()> m_page;
    const QElapsedTimer* m_clock = nullptr;
    std::atomic<qint64> m_paintedNs{-1};
    bool m_queued = false;
};

} // namespace bench
