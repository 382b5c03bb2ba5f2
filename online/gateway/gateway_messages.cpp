/*
 * Keeps the gateway's texts in one table per language and picks a text by its position.
 */
#include "online/gateway/gateway_messages.h"

#include <array>

namespace ov {

namespace {

using Table = std::array<std::string, 8>;

// The order must match GatewayText in both tables, because the enum value is the index:
// CannotExpand is 3 and so picks the fourth string.
const Table kKorean = {
    "통신 에러",
    "네트워크 상태를 확인해주세요.",
    "재시작",
    "더이상 확장할 수 없습니다.",
    "초기화할 스킬이 없습니다.",
    "강림던전이 닫혔습니다",
    "다음 강림시간에 입장해 주세요!",
    "입장 가능 시각이 아닙니다.",
};

const Table kEnglish = {
    "Failed to communicate with the server",
    "Please check the network status.",
    "Retry",
    "Can not expand anymore.",
    "No skill to Reset.",
    "Advent Dungeon did not open.",
    "Please enter at the next Advent time!",
    "It is not possible entry time.",
};

}  // namespace

const std::string& gatewayText(int language, GatewayText which) {
    const Table& table = language == 1 ? kKorean : kEnglish;
    return table[static_cast<std::size_t>(which)];
}

}  // namespace ov
