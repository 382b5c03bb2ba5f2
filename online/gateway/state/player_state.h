#pragma once
// The client's copy of the player state (`data`): replaced by every reply that
// carries the whole state, patched field by field by the others. This part
// answers what the screens ask of the `user` record (currencies, stamina,
// items, scene marks) and keeps the mails.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class GameBoxes;

class PlayerState {
public:
    PlayerState(plat::Runtime& runtime, GameBoxes& boxes) : runtime_(runtime), boxes_(boxes) {}

    plat::Json& data() { return data_; }
    const plat::Json& data() const { return data_; }
    // Takes a whole `userData` in; from then on the player is logged in.
    void setUserData(const plat::Json& userData);
    bool getLoggedIn() const { return loggedIn_; }

    // What a refused reply puts back.
    struct Snapshot {
        plat::Json data;
        bool loggedIn = false;
    };
    Snapshot snapshot() const { return {data_, loggedIn_}; }
    void restore(Snapshot before);

    // A number of the `user` record; nothing before the state is loaded.
    std::optional<double> userNumber(const char* key) const;
    std::optional<std::string> getUserId() const;
    std::optional<double> getGold() const { return userNumber("gold"); }
    std::optional<double> getCash() const { return userNumber("cash"); }
    std::optional<double> getEStone() const { return userNumber("e_stone"); }
    std::optional<double> getStamina() const { return userNumber("stamina"); }
    double getMaxStamina() const { return userNumber("max_stamina").value_or(0); }
    double getStaminaChargedAt() const { return userNumber("stamina_chargedAt").value_or(0); }
    void increaseStamina();
    void setChargedAt(double seconds);
    void setCash(double amount);
    double getBuyGoldCount() const { return userNumber("buygold_count").value_or(0); }
    double getFlatRateDay() const { return userNumber("flatRateDayCount").value_or(0); }
    double getBrewNum() const;

    // With an id: the mark under the id as text (true) or null; without: the whole map.
    plat::Json getIfShowedEvent(const std::optional<int>& id = std::nullopt);
    // Sets the mark locally; false when it already had that value.
    bool markShowedEvent(int id, bool value);

    // A list of the state ("mails", "stages", ...); an empty list when absent.
    const plat::Json& list(const char* key) const;
    const plat::Json& getMails() const { return list("mails"); }
    void deleteMail(const std::string& objectId);
    void deleteAllMail() { data_["mails"] = plat::Json::array(); }

private:
    const plat::Json* user() const;

    plat::Runtime& runtime_;
    GameBoxes& boxes_;
    plat::Json data_ = plat::Json::object();
    bool loggedIn_ = false;
};

}  // namespace ov
