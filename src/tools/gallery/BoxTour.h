// The message box in each icon kind and button mode, one after another.
#pragma once

#include <functional>
#include <string>

namespace gallery {

// Shows every sample box in turn. Before each is shown, arm(name) is called;
// it may queue work for the GUI thread that finds the box once it is up
// (answering it is then up to that work, else to the user).
void ShowEveryBox(const std::function<void(const std::string& name)>& arm);

} // namespace gallery
