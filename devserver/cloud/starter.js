// What a new account starts with. Item numbers must exist in data/tables/equipbaseinfo.json.
'use strict';

const DAY = 86400;

module.exports = {
  user: {
    gold: 1000, cash: 100, e_stone: 5, hunting_ticket: 0, buygold_count: 0, buystamina_count: 0,
    rolled_count: 0, flatRateDayCount: 0, ifShowedEvent: {}, items: { brew: 0 }, configs: {},
  },
  // The first item is worn in slot 1.
  equipment: [
    { equipNo: 31001, grade: 1 },
    { equipNo: 32001, grade: 1 },
    { equipNo: 33001, grade: 2 },
    { equipNo: 31002, grade: 1 },
  ],
  // The development grant (config "developmentGrant"): the other heroes with
  // their sample weapons in slot 1, and the sample dress worn by 20001.
  grantedHeroes: [
    { code: 20002, weapon: 31101 },
    { code: 20003, weapon: 31201 },
    { code: 20004, weapon: 31301 },
  ],
  grantedDress: 35001,
  // And a bag to try the equipment screen on: fifteen items over the weapon
  // and ring tabs of two heroes, a grade-8 sword at its cap with a second
  // one to transcend it, a sword at its cap to evolve, and a ring worn by
  // 20003 (wornBy). More gold and stones than a new player has.
  grantedUser: { gold: 300000, e_stone: 30 },
  grantedBag: [
    { equipNo: 31001, grade: 8, level: 13 },
    { equipNo: 31001, grade: 8 },
    { equipNo: 31002, grade: 2, level: 7 },
    { equipNo: 31002, grade: 3, level: 2 },
    { equipNo: 31001, grade: 1 },
    { equipNo: 31001, grade: 1 },
    { equipNo: 31001, grade: 1 },
    { equipNo: 31001, grade: 1 },
    { equipNo: 31001, grade: 1, quality: 0 },
    { equipNo: 31101, grade: 1 },
    { equipNo: 33001, grade: 3, wornBy: 20003 },
    { equipNo: 33001, grade: 2 },
    { equipNo: 33001, grade: 1 },
    { equipNo: 33101, grade: 1 },
    { equipNo: 33101, grade: 2, level: 3 },
  ],
  // Sample mails; the last one has already expired and is never shown.
  mails(now) {
    const at = (seconds) => new Date((now + seconds) * 1000);
    return [
      { sender: 'tavi', message: 'Welcome to Ostravine!', itemNo: 10002, itemCount: 50 },
      { sender: 'pluv', message: 'A little gold for the road.', itemNo: 10001, itemCount: 500, timeLimit: at(7 * DAY) },
      { sender: 'mirt', message: 'Fate for your first battles.', itemNo: 10003, itemCount: 5, timeLimit: at(DAY - 60) },
      { sender: 'wexa', message: 'A sword from the smithy.', itemNo: 31002, itemCount: 1, timeLimit: at(3 * DAY) },
      { sender: 'bluemoth', message: 'This gift has expired.', itemNo: 10001, itemCount: 9999, timeLimit: at(-60) },
    ];
  },
};
