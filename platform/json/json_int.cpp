#include "platform/json/json_int.h"

#include <limits>

namespace plat {

std::optional<int> toInt(double value) {
    // Compared before the cast: a double outside int has no defined conversion.
    if (!(value > static_cast<double>(std::numeric_limits<int>::min()) - 1) ||
        !(value < static_cast<double>(std::numeric_limits<int>::max()) + 1)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> readInt(const Json& value) {
    const std::optional<double> number = readNumber(value);
    return number ? toInt(*number) : std::nullopt;
}

}  // namespace plat
