#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"

namespace host::gui {

/// A named choice among the pages of a component, which shows or hides its children and picks their texts.
class Controller {
public:
    Controller(std::string name, std::vector<std::string> pages) : _name(std::move(name)), _pages(std::move(pages)) {}

    const std::string& name() const { return _name; }
    const std::vector<std::string>& pages() const { return _pages; }

    int selectedIndex() const { return _selectedIndex; }
    /// Throws OutOfRangeError for an index that is no page.
    void setSelectedIndex(int index);

    /// After the page changed.
    base::Multicast<> changed;

private:
    std::string _name;
    std::vector<std::string> _pages;
    int _selectedIndex = 0;
};

}  // namespace host::gui
