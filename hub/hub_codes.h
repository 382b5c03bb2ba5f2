#pragma once
// Result codes, account kinds, platforms and protection levels of the hub.
// Callers compare the `error` of every result record with these.

namespace ov::hub {

inline constexpr long SUCCESS = 0;

// Codes the client itself produces (the first two are reserved, never produced).
inline constexpr long ERROR_CLIENT_HTTP = 30001;
inline constexpr long ERROR_CLIENT_NORESPONSE = 30002;
inline constexpr long ERROR_CLIENT_XML = 30003;  // no payload, or XML the reader refuses
inline constexpr long ERROR_CLIENT_TIMEOUT = 30004;  // transport failure, time-out included
inline constexpr long ERROR_CALLBACK = 30005;  // a required list or argument missing or unusable
inline constexpr long ERROR_CLIENT_NO = 39999;  // not logged in

// Codes the service sends.
inline constexpr long ERROR_SERVER_LOGIN = 10001;
inline constexpr long ERROR_SERVER_GAME = 10002;
inline constexpr long ERROR_SERVER_AUTH = 10003;
inline constexpr long ERROR_SERVER_PASSWORD = 10004;
inline constexpr long ERROR_SERVER_APP = 10005;
inline constexpr long ERROR_SERVER_VERSION = 10006;
inline constexpr long ERROR_SERVER_ADDTEAM = 10010;
inline constexpr long ERROR_SERVER_WORDCHK = 10011;
inline constexpr long ERROR_SERVER_REJOIN = 10012;
inline constexpr long ERROR_SERVER_SECRET = 10013;
inline constexpr long ERROR_SERVER_INVALID = 10014;
inline constexpr long ERROR_SERVER_DUPLICATE = 10015;
inline constexpr long ERROR_SERVER_USER = 10016;
inline constexpr long ERROR_SERVER_ITEM_COUNT = 10017;
inline constexpr long ERROR_SERVER_BLACKLIST = 10018;
inline constexpr long ERROR_SERVER_TEAM_VALID = 10100;
inline constexpr long ERROR_SERVER_TEAM_AUTH = 10101;
inline constexpr long ERROR_SERVER_TEAM_OUT = 10102;
inline constexpr long ERROR_SERVER_TEAM_FULL = 10103;
inline constexpr long ERROR_SERVER_TEAM_JOIN = 10104;
inline constexpr long ERROR_SERVER_TEAM_DUPLICATE = 10105;
inline constexpr long ERROR_SERVER_MSG_VALID = 10200;
inline constexpr long ERROR_SERVER_SHOP_DUPLICATE = 10300;
inline constexpr long ERROR_SERVER_SHOP_POINT = 10301;
inline constexpr long ERROR_CACHE_INIT = 10400;
inline constexpr long ERROR_CACHE_CONNECT = 10401;
inline constexpr long ERROR_PUSH_GAME = 10500;
inline constexpr long ERROR_PUSH_USER = 10501;
inline constexpr long ERROR_DB_INSERT = 20001;
inline constexpr long ERROR_DB_UPDATE = 20002;
inline constexpr long ERROR_DB_CONNECT = 20003;
inline constexpr long ERROR_DB_NODATA = 20004;
inline constexpr long ERROR_DB_NO = 29999;

// Offered to callers; the client sends neither by itself.
inline constexpr int PLATFORM_ANDROID = 1;
inline constexpr int PLATFORM_IOS = 2;

// Account kinds, passed to Login.
inline constexpr int AUTH_TYPE_TEST = 1;
inline constexpr int AUTH_TYPE_VOSTEL = 2;
inline constexpr int AUTH_TYPE_KAKAO = 3;
inline constexpr int AUTH_TYPE_FACEBOOK = 4;
inline constexpr int AUTH_TYPE_TWITTER = 5;

enum class SecretLevel { SECRET_NONE = 0, SECRET_BASE64 = 1, SECRET_AES128 = 2 };

}  // namespace ov::hub
