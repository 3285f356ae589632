// The controls of the gallery, each held in one state whatever the mouse does,
// so that every state shows side by side in one window.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <type_traits>

namespace gallery {

enum class Pin { None, Hover, Pressed };

template <class Control>
class Pinned : public Control {
public:
    using Control::Control;

    void SetPin(Pin pin) { m_pin = pin; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        const bool hover = m_pin != Pin::None;
        const bool pressed = m_pin == Pin::Pressed;
        if constexpr (std::is_base_of_v<CGrapChexBox, Control>) {
            this->m_nHovered = hover ? 1 : 0;
            this->m_nPressed = pressed ? 1 : 0;
        } else if constexpr (std::is_base_of_v<CSkinBtn, Control>) {
            // The image-state button takes hover and press from the draw request.
            this->m_bHover = hover;
            if (hover)
                lpDrawItemStruct->itemState |= ODS_FOCUS;
            if (pressed)
                lpDrawItemStruct->itemState |= ODS_SELECTED;
        } else {
            this->m_bHover = hover ? 1 : 0;
            this->m_bPressed = pressed ? 1 : 0;
        }
        Control::DrawItem(lpDrawItemStruct);
    }

private:
    Pin m_pin = Pin::None;
};

} // namespace gallery
