#include "sample/hot/greet_node.h"

#include "base/immortal.h"

namespace sample {

std::vector<std::string>& Greet::said() {
    static base::Immortal<std::vector<std::string>> words;
    return *words;
}

void Greet::describe(base::TypeBuilder<Greet>& type) {
    type.extends<Pb::Graph::LinearConditionalNode>().field("words", &Greet::words);
}

void Greet::Process() { said().push_back(words); }

}  // namespace sample
