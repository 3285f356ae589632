// While a popup menu is tracked, the menus own the keyboard and the mouse: keys
// go to the deepest open menu window, mouse input to the menu window under the
// mouse, and a click anywhere else closes the menu. Internal.
#pragma once

#include <QObject>

namespace platform::ui {

class MenuInputFilter final : public QObject {
  public:
    MenuInputFilter();
    ~MenuInputFilter() override;
    MenuInputFilter(const MenuInputFilter&) = delete;
    MenuInputFilter& operator=(const MenuInputFilter&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform::ui
