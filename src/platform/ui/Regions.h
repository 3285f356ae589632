// Region shapes shared by the region calls and the shape drawing. Internal.
#pragma once

#include <QRect>
#include <QRegion>

namespace platform::ui::gdi {

// The pixels of box with its corners rounded by an ellipse of the given size,
// row by row; ellipses as large as the box give an ellipse.
QRegion RoundedRegion(const QRect& box, int ellipseWidth, int ellipseHeight);

} // namespace platform::ui::gdi
