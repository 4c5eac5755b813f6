#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "base/type_builder.h"

namespace Pb::Graph {

/// A list of records whose copies are all the same list. It is never null, whatever a file says.
template <class Record>
class SharedList {
public:
    using Items = std::vector<std::shared_ptr<Record>>;

    SharedList() = default;
    // Declared so that a move copies, and leaves no null behind.
    SharedList(const SharedList&) = default;
    SharedList& operator=(const SharedList&) = default;

    Items& operator*() const { return *_items; }
    Items* operator->() const { return _items.get(); }

    static void describe(base::TypeBuilder<SharedList>& type) {
        type.template storedAs<Items>([](const SharedList& list) { return *list; },
                                      [](SharedList& list, const Items& items) { *list = items; });
    }

private:
    std::shared_ptr<Items> _items = std::make_shared<Items>();
};

/// Removes the first item that equals `item`, if there is one.
template <class List>
void removeFirst(List& list, const typename List::value_type& item) {
    if (const auto found = std::ranges::find(list, item); found != list.end()) list.erase(found);
}

}  // namespace Pb::Graph
