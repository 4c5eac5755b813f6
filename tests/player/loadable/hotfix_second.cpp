// The sample's second script module, built a second way: it greets in other words, so that a run shows which of the
// two it loaded.
#define OVIX_SAMPLE_HOTFIX_GREETING "sample hotfix: Start, second version"
#include "../../../sample/hotfix/hotfix_module.cpp"
