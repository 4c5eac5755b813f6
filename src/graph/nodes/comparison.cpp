/*
 * Reads two floats from the input ports, compares them with the chosen function and keeps the
 * result for the output. The descriptions register the ports and the function's names.
 */
#include "graph/nodes/comparison.h"

namespace Pb::Graph {
namespace {

bool holds(ComparisonFunction function, float a, float b) {
    switch (function) {
        case ComparisonFunction::Less: return a < b;
        // Exact, without a tolerance: two results that differ by a single rounding step are not
        // equal.
        case ComparisonFunction::Equal: return a == b;
        case ComparisonFunction::LessEqual: return a <= b;
        case ComparisonFunction::Greater: return a > b;
        case ComparisonFunction::NotEqual: return a != b;
        case ComparisonFunction::GreaterEqual: return a >= b;
        case ComparisonFunction::Always: return true;
        // Disabled and Never end here, and so does a number outside the enumeration.
        default: return false;
    }
}

}  // namespace

void describe(base::TypeBuilder<ComparisonFunction>& type) {
    OVIX_VALUES(type, ComparisonFunction, Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual,
                Always);
}

void Comparison::Process() {
    TryGetInputValue("inA", inA);
    TryGetInputValue("inB", inB);
    // With 2 in both inputs, LessEqual gives true and Less gives false.
    compared = holds(compareFunction, inA, inB);
}

void Comparison::describe(base::TypeBuilder<Comparison>& type) {
    type.extends<BaseNode>();
    type.field("inA", &Comparison::inA).mark(InputAttribute{"In A"});
    type.field("inB", &Comparison::inB).mark(InputAttribute{"In B"});
    type.field("compared", &Comparison::compared).mark(OutputAttribute{"Out"});
    type.field("compareFunction", &Comparison::compareFunction);
}

}  // namespace Pb::Graph
