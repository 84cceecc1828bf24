#pragma once

#include <QLatin1StringView>

// The keys of the preferences, spelled exactly as earlier versions of the till wrote them: existing
// installations keep their values, so "AGEBNT_PROFILE_IMAGE" and "CURRENCY_POSTION" stay misspelt.
namespace prefkeys {

inline constexpr QLatin1StringView loginKey{"LOGIN_KEY"};
inline constexpr QLatin1StringView isLogged{"D_IS_LOGGED"};
inline constexpr QLatin1StringView orderPrefix{"ORDER_PREFIX"};
inline constexpr QLatin1StringView orderLimit{"ORDER_LIMIT"};
inline constexpr QLatin1StringView userId{"USER_ID"};
inline constexpr QLatin1StringView agentId{"AGENT_ID"};
inline constexpr QLatin1StringView agentProfileImage{"AGEBNT_PROFILE_IMAGE"};
inline constexpr QLatin1StringView agentName{"AGENT_NAME"};
inline constexpr QLatin1StringView agentEmail{"AGENT_EMAIL"};
inline constexpr QLatin1StringView agentLang{"AGENT_LANG"};
inline constexpr QLatin1StringView shopName{"SHOP_NAME"};
inline constexpr QLatin1StringView shopId{"SHOP_ID"};
inline constexpr QLatin1StringView currencySymbol{"CURRENCY_SYMBOL"};
inline constexpr QLatin1StringView currencyPosition{"CURRENCY_POSTION"};
inline constexpr QLatin1StringView sessionId{"SESSION_ID"};
inline constexpr QLatin1StringView lastOrderId{"LAST_ORDER_ID"};
inline constexpr QLatin1StringView loginNumber{"LOGIN_NUMBER"};
inline constexpr QLatin1StringView appOpened{"APP_OPENED"};
inline constexpr QLatin1StringView configId{"CONFIG_ID"};
inline constexpr QLatin1StringView totalCash{"TOTAL_CASH"};
inline constexpr QLatin1StringView totalBank{"TOTAL_BANK"};

} // namespace prefkeys
