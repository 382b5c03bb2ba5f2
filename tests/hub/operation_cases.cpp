#include "tests/hub/operation_cases.h"

#include "hub/hub_codes.h"

namespace ov::hub::testing {

const std::vector<OperationCase>& operationCases() {
    static const std::vector<OperationCase> cases = {
        {HubOperation::Login, "Login", "Auth",
         [](Vostel& c, HubListener l) { c.auth().Login(l, AUTH_TYPE_KAKAO, "kakao_7", "p w+"); },
         R"(<login pkcount="1" appid="com%2Eostravine%2Egame" marketid="1" gameid="100000042" authtype="3" gamever="1" loginid="kakao_7" loginps="p+w%2B"></login>)"},
        {HubOperation::Logout, "Logout", "Auth", [](Vostel& c, HubListener l) { c.auth().Logout(l); },
         R"(<logout pkcount="1" authid="AUTH1"></logout>)"},
        {HubOperation::DeviceData, "DeviceData", "Auth",
         [](Vostel& c, HubListener l) { c.auth().DeviceData(l, "android", "13.0", "Pixel 7", "ko"); },
         R"(<devicedata pkcount="1" authid="AUTH1" os="android" osver="13%2E0" model="Pixel+7" lancode="ko"></devicedata>)"},
        {HubOperation::GameInfo, "GameInfo", "Auth", [](Vostel& c, HubListener l) { c.auth().GameInfo(l); },
         R"(<gameinfo pkcount="0" appid="com.ostravine.game" marketid="1" gameid="100000042"></gameinfo>)"},
        {HubOperation::ServerVersion, "ServerVersion", "Auth",
         [](Vostel& c, HubListener l) { c.auth().ServerVersion(l); },
         R"(<serverversion pkcount="0" ></serverversion>)"},
        {HubOperation::UserDropOut, "UserDropOut", "User", [](Vostel& c, HubListener l) { c.user().UserDropOut(l); },
         R"(<userdropout pkcount="1" authid="AUTH1"></userdropout>)"},
        {HubOperation::UserData, "UserData", "User",
         [](Vostel& c, HubListener l) { c.user().UserData(l, "Hero One", "http://img/a.png"); },
         R"(<userdata pkcount="1" authid="AUTH1" nickname="Hero+One" imageurl="http%3A%2F%2Fimg%2Fa%2Epng" duplicate="0"></userdata>)"},
        {HubOperation::UserInfo, "UserInfo", "User",
         [](Vostel& c, HubListener l) {
             c.user().UserInfo(l, {{{"option", 2}, {"name", "xy"}}, {}});
         },
         R"(<userinfo pkcount="1" authid="AUTH1"><user option="2" category="0" name="xy"></user><user option="-1" category="0" name=""></user></userinfo>)"},
        {HubOperation::UserFriendsData, "UserFriendsData", "User",
         [](Vostel& c, HubListener l) {
             c.user().UserFriendsData(l, 1, {"f1", "f2"});
         },
         R"(<userfriendsdata pkcount="1" authid="AUTH1" TYPE="1"><friend id="f1" url="null" name="null"></friend><friend id="f2" url="null" name="null"></friend></userfriendsdata>)"},
        {HubOperation::UserFriendsInfo, "UserFriendsInfo", "User",
         [](Vostel& c, HubListener l) { c.user().UserFriendsInfo(l); },
         R"(<userfriendsinfo pkcount="1" authid="AUTH1" category="0"></userfriendsinfo>)"},
        {HubOperation::UserLogData, "UserLogData", "User",
         [](Vostel& c, HubListener l) {
             c.user().UserLogData(l, {{{"logtype", 4}, {"name", "a b"}, {"message", "hi!"}}, {}});
         },
         R"(<userlogdata pkcount="1" authid="AUTH1"><log type="4" name="a+b" lparam="0" rparam="0" message="hi%21"></log><log type="-1" name="null" lparam="0" rparam="0" message=""></log></userlogdata>)"},
        {HubOperation::UserLogInfo, "UserLogInfo", "User",
         [](Vostel& c, HubListener l) { c.user().UserLogInfo(l, 3, "n", {}, {}, 10); },
         R"(<userloginfo pkcount="1" authid="AUTH1" type="3" name="n" expirytime="10"></userloginfo>)"},
        {HubOperation::ItemsEffect, "ItemsEffect", "Item",
         [](Vostel& c, HubListener l) { c.item().ItemsEffect(l, 1, 7); },
         R"(<itemseffect pkcount="1" authid="AUTH1" category="1" value="7"></itemseffect>)"},
        {HubOperation::ItemsData, "ItemsData", "Item",
         [](Vostel& c, HubListener l) {
             c.item().ItemsData(l, {{{"itemid", 5}, {"itemcount", 2}, {"operator", 1}}});
         },
         R"(<itemsdata pkcount="1" authid="AUTH1"><item itemtype="-1" itemcount="2" itemid="5" itemattr="-1" operator="1"></item></itemsdata>)"},
        {HubOperation::ItemsInfo, "ItemsInfo", "Item",
         [](Vostel& c, HubListener l) { c.item().ItemsInfo(l, 2, {}, 9); },
         R"(<itemsinfo pkcount="1" authid="AUTH1" category="2" authseq="9"></itemsinfo>)"},
        {HubOperation::ObjectEffect, "ObjectEffect", "Item",
         [](Vostel& c, HubListener l) { c.item().ObjectEffect(l, 4); },
         R"(<objecteffect pkcount="1" authid="AUTH1" category="4"></objecteffect>)"},
        {HubOperation::ObjectData, "ObjectData", "Item",
         [](Vostel& c, HubListener l) {
             c.item().ObjectData(l, {{{"IDX", 3}, {"OBJECT_NAME", "sword"}, {"OBJECT_DATA", "{a:1}"}}});
         },
         R"(<objectdata pkcount="1" authid="AUTH1"><object OBJECT_TYPE="-1" IDX="3" OBJECT_NAME="sword" OBJECT_DATA="%7Ba%3A1%7D" operator="-1"></object></objectdata>)"},
        {HubOperation::ObjectInfo, "ObjectInfo", "Item",
         [](Vostel& c, HubListener l) {
             c.item().ObjectInfo(l, 1, {"a b", "c"});
         },
         R"(<objectinfo pkcount="1" authid="AUTH1" category="1"><object value="a+b"></object><object value="c"></object></objectinfo>)"},
        {HubOperation::TextInfo, "TextInfo", "Item",
         [](Vostel& c, HubListener l) { c.item().TextInfo(l, 5, "notice 1"); },
         R"(<textinfo pkcount="1" authid="AUTH1" category="5" value="notice+1"></textinfo>)"},
        {HubOperation::RanksData, "RanksData", "Rank",
         [](Vostel& c, HubListener l) {
             c.rank().RanksData(l, {{{"rankpoint", 1200}, {"ranktype", 1}}});
         },
         R"(<ranksdata pkcount="1" authid="AUTH1"><rank rankpoint="1200" ranktype="1" operator="-1"></rank></ranksdata>)"},
        {HubOperation::RanksInfo, "RanksInfo", "Rank",
         [](Vostel& c, HubListener l) { c.rank().RanksInfo(l, 1, 2, 0, 50); },
         R"(<ranksinfo pkcount="1" authid="AUTH1" category="1" type="2" pos="0" count="50"></ranksinfo>)"},
        {HubOperation::RankExtra, "RankExtra", "Rank", [](Vostel& c, HubListener l) { c.rank().RankExtra(l, 1, 3); },
         R"(<rankextra pkcount="1" authid="AUTH1" category="1" option="3"></rankextra>)"},
        {HubOperation::TeamEventInfos, "TeamEventInfos", "Team",
         [](Vostel& c, HubListener l) { c.team().TeamEventInfos(l); },
         R"(<teameventinfos pkcount="1" authid="AUTH1"></teameventinfos>)"},
        {HubOperation::TeamData, "TeamData", "Team",
         [](Vostel& c, HubListener l) { c.team().TeamData(l, 7, "Red Team"); },
         R"(<teamdata pkcount="1" authid="AUTH1" teamidx="7" teamname="Red+Team"></teamdata>)"},
        {HubOperation::TeamInfos, "TeamInfos", "Team", [](Vostel& c, HubListener l) { c.team().TeamInfos(l, 2); },
         R"(<teaminfos pkcount="1" authid="AUTH1" category="2"></teaminfos>)"},
        {HubOperation::TeamResults, "TeamResults", "Team",
         [](Vostel& c, HubListener l) {
             c.team().TeamResults(l, {{{"teamdataidx", 1}, {"resulttype", 2}, {"authseq", 3}}});
         },
         R"(<teamresults pkcount="1" authid="AUTH1"><team teamdataidx="1" resulttype="2" authseq="3" message="" policy="-1"></team></teamresults>)"},
        {HubOperation::TeamRankInfos, "TeamRankInfos", "Team",
         [](Vostel& c, HubListener l) { c.team().TeamRankInfos(l, 1, 10); },
         R"(<teamrankinfos pkcount="1" authid="AUTH1" category="1" teameventidx="10"></teamrankinfos>)"},
        {HubOperation::TeamMemberInfos, "TeamMemberInfos", "Team",
         [](Vostel& c, HubListener l) { c.team().TeamMemberInfos(l, 1, 10, 20); },
         R"(<teammemberinfos pkcount="1" authid="AUTH1" category="1" teameventidx="10" teamdataidx="20"></teammemberinfos>)"},
        {HubOperation::BannerInfos, "BannerInfos", "Event", [](Vostel& c, HubListener l) { c.event().BannerInfos(l); },
         R"(<bannerinfos pkcount="1" authid="AUTH1"></bannerinfos>)"},
        {HubOperation::BannerResult, "BannerResult", "Event",
         [](Vostel& c, HubListener l) { c.event().BannerResult(l, 4); },
         R"(<bannerresult pkcount="1" authid="AUTH1" banneridx="4" category="1"></bannerresult>)"},
        {HubOperation::EventInfos, "EventInfos", "Event", [](Vostel& c, HubListener l) { c.event().EventInfos(l, 1); },
         R"(<eventinfos pkcount="1" authid="AUTH1" category="1"></eventinfos>)"},
        {HubOperation::EventResult, "EventResult", "Event",
         [](Vostel& c, HubListener l) { c.event().EventResult(l, 1, 5); },
         R"(<eventresult pkcount="1" authid="AUTH1" category="1" eventidx="5"></eventresult>)"},
        {HubOperation::MessageData, "MessageData", "Event",
         [](Vostel& c, HubListener l) { c.event().MessageData(l, 77, "gift", "hello there"); },
         R"(<messagedata pkcount="1" authid="AUTH1" toauthseq="77" message="hello+there" itemtype="-1" itemid="-1" itemcnt="0" itemattr="0" attr="gift"></messagedata>)"},
        {HubOperation::MessageInfos, "MessageInfos", "Event",
         [](Vostel& c, HubListener l) { c.event().MessageInfos(l, 1, 30); },
         R"(<messageinfos pkcount="1" authid="AUTH1" category="1" expirydays="30"></messageinfos>)"},
        {HubOperation::MessagePush, "MessagePush", "Event",
         [](Vostel& c, HubListener l) {
             c.event().MessagePush(l, "come back", {11, 12});
         },
         R"(<messagepush pkcount="1" authid="AUTH1" message="come+back"><push authseq="11"></push><push authseq="12"></push></messagepush>)"},
        {HubOperation::MessageResults, "MessageResults", "Event",
         [](Vostel& c, HubListener l) {
             c.event().MessageResults(l, {{{"result", 1}, {"authkey", "K1"}}});
         },
         R"(<messageresults pkcount="1" authid="AUTH1"><message result="1" authkey="K1"></message></messageresults>)"},
        {HubOperation::CSData, "CSData", "Event",
         [](Vostel& c, HubListener l) { c.event().CSData(l, "bug", "it crashed", "010-1234", "a@b.c"); },
         R"(<csdata pkcount="1" authid="AUTH1" category="bug" content="it+crashed" phone="010%2D1234" email="a%40b%2Ec"></csdata>)"},
        {HubOperation::PushData, "PushData", "Push", [](Vostel& c, HubListener l) { c.push().PushData(l, "tok:1"); },
         R"(<pushdata pkcount="1" authid="AUTH1" pushkey="tok%3A1"></pushdata>)"},
        {HubOperation::PushInfo, "PushInfo", "Push", [](Vostel& c, HubListener l) { c.push().PushInfo(l); },
         R"(<pushinfo pkcount="1" authid="AUTH1"></pushinfo>)"},
        {HubOperation::PointShopInfo, "PointShopInfo", "Shop",
         [](Vostel& c, HubListener l) { c.shop().PointShopInfo(l, 1); },
         R"(<pointshopinfo pkcount="1" authid="AUTH1" category="1"></pointshopinfo>)"},
        {HubOperation::PointShopResult, "PointShopResult", "Shop",
         [](Vostel& c, HubListener l) { c.shop().PointShopResult(l, "P100"); },
         R"(<pointshopresult pkcount="1" authid="AUTH1" PRODUCT_ID="P100"></pointshopresult>)"},
        {HubOperation::RandomBoxInfo, "RandomBoxInfo", "Shop",
         [](Vostel& c, HubListener l) { c.shop().RandomBoxInfo(l, 2, "x y"); },
         R"(<randomboxinfo pkcount="1" authid="AUTH1" category="2" value="x+y"></randomboxinfo>)"},
        {HubOperation::RandomBoxResult, "RandomBoxResult", "Shop",
         [](Vostel& c, HubListener l) { c.shop().RandomBoxResult(l, 1, "gold box", 3); },
         R"(<randomboxresult pkcount="1" authid="AUTH1" category="1" name="gold+box" count = "3"></randomboxresult>)"},
        {HubOperation::ShopInfos, "ShopInfos", "Shop", [](Vostel& c, HubListener l) { c.shop().ShopInfos(l, 3); },
         R"(<shopinfos pkcount="1" authid="AUTH1" category="3"></shopinfos>)"},
        {HubOperation::ShopResult, "ShopResult", "Shop",
         [](Vostel& c, HubListener l) { c.shop().ShopResult(l, "B-1", "ok"); },
         R"(<shopresult pkcount="1" authid="AUTH1" billcode="B%2D1" result="ok" purchase="" signature="" toauthseq="null" tomessage=""></shopresult>)"},
        {HubOperation::FileInfo, "FileInfo", "Info", [](Vostel& c, HubListener l) { c.file().FileInfo(l, 1, "a.png"); },
         R"(<fileinfo pkcount="1" authid="AUTH1" category="1" value="a%2Epng"></fileinfo>)"},
    };
    return cases;
}

}  // namespace ov::hub::testing
