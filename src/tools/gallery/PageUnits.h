// The pages' templates are written in dialog units (System 10: 6 x 13 pixels
// to 4 x 8 units); the pages themselves are laid out in pixels.
#pragma once

namespace gallery {

constexpr int Dx(int px)
{
    return px * 4 / 6;
}
constexpr int Dy(int px)
{
    return px * 8 / 13;
}

} // namespace gallery
