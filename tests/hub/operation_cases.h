#pragma once
// One call of every hub operation, with the command element it must build
// once logged in as "AUTH1" (the sample settings, packet count 1).

#include "hub/vostel.h"

#include <functional>
#include <vector>

namespace ov::hub::testing {

struct OperationCase {
    HubOperation operation;
    const char* name;
    const char* serviceNamespace;
    std::function<void(Vostel&, HubListener)> invoke;
    const char* element;
};

const std::vector<OperationCase>& operationCases();

}  // namespace ov::hub::testing
