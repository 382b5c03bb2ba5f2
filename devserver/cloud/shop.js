// Purchases with diamonds and with store receipts, the ad gift and the diaries.
'use strict';

const config = require('../server/config');
const tables = require('./tables');
const game = require('./gamedata');
const { define, fail, input } = require('./call');
const { loadPlayer, save } = require('./state');
const receipts = require('./receipts');
const { pay } = require('./rewards');

const GOLD_PURCHASES_PER_DAY = 200;
const MAX_GOLD_PURCHASES_AT_ONCE = 10;
const FREE_GIFT_COOL_DOWN = 600;
const MONTHLY_PASS_REBUY_DAYS = 7;
const GIFT_FIELD = { gold: 'gold', dia: 'cash', fate: 'stamina' };

function row(table, column, value) {
  const found = tables.findRow(table, column, value);
  if (!found) fail(`no ${column} ${value} in ${table}`);
  return found;
}

// A purchase with a store receipt. A receipt that already credited this
// player (the first reply was lost) is answered with the player's current
// values and alreadyCredited, crediting nothing; the shop's own rules (check)
// come after that, since the credit may have ended what they allow.
async function buyWithReceipt(params, player, kind, { check = () => {}, credit, reply }) {
  const receipt = receipts.readReceipt(params, config.developmentPurchases);
  if (receipt !== null && (await receipts.creditedBefore(receipt, player.user, kind))) {
    return { ...reply(), alreadyCredited: true };
  }
  check();
  if (receipt !== null) await receipts.claimReceipt(receipt, player.user, kind);
  await save(credit());
  return reply();
}

function goldPurchasesToday(user, now) {
  return user.get('buygold_day') === game.serverDay(now) ? user.get('buygold_count') : 0;
}

define('staminaPurchase', async ({ params, user, now }) => {
  const offer = row('buyfateinfo', 'productId', input.intOrText(params, 'productId'));
  const player = await loadPlayer(user, now);
  pay(player.user, 'cash', offer.cash);
  player.user.increment('stamina', offer.fate + (offer.bonus || 0));
  player.user.increment('buystamina_count', 1);
  await save(player.user);
  return { cash: player.user.get('cash'), stamina: player.user.get('stamina') };
});

// Each use of the day has its own price and yield; every tenth use pays double.
define('goldPurchase', async ({ params, user, now }) => {
  const count = input.int(params, 'count', 1, MAX_GOLD_PURCHASES_AT_ONCE);
  const player = await loadPlayer(user, now);
  const used = goldPurchasesToday(player.user, now);
  if (used + count > GOLD_PURCHASES_PER_DAY) fail('no gold purchases left today');
  const base = 10000 + 200 * player.azit.get('level');
  const step = Math.floor(base * 0.04);
  const results = [];
  for (let k = used + 1; k <= used + count; k++) {
    const use = row('buygoldinfo', 'count', k);
    const multiple = k % 10 === 0 ? 2 : 1;
    results.push({ goldAmount: Math.floor(base + (step * use.increaseNumber) / 100) * multiple, useDia: use.dia, multiple });
  }
  const earnedGold = results.reduce((sum, r) => sum + r.goldAmount, 0);
  pay(player.user, 'cash', results.reduce((sum, r) => sum + r.useDia, 0));
  player.user.increment('gold', earnedGold);
  player.user.set({ buygold_count: used + count, buygold_day: game.serverDay(now) });
  await save(player.user);
  const { gold, cash, buygold_count } = player.user.attributes;
  return { buygold_count, gold, cash, results, earnedGold };
});

define('checkBuyGoldCount', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  return { count: goldPurchasesToday(player.user, now) };
});

define('cashPurchase', async ({ params, user, now }) => {
  const product = row('buycashinfo', 'productId', input.intOrText(params, 'productId'));
  const player = await loadPlayer(user, now);
  return buyWithReceipt(params, player, `cash${product.productId}`, {
    check() {
      if (product.flatRateDays && player.user.get('flatRateDayCount') > MONTHLY_PASS_REBUY_DAYS) fail('the monthly pass can be bought again a week before it ends');
    },
    credit() {
      player.user.increment('cash', product.cash + (product.bonus || 0));
      if (product.flatRateDays) player.user.increment('flatRateDayCount', product.flatRateDays);
      return [player.user];
    },
    reply: () => ({ cash: player.user.get('cash'), flatRateDayCount: player.user.get('flatRateDayCount') }),
  });
});

// package_lv counts the steps passed: 10(p-1)+1 once package p is bought, +1 per reward taken.
define('lvPkgPurchase', async ({ params, user, now }) => {
  const player = await loadPlayer(user, now);
  const passed = player.char.get('package_lv');
  return buyWithReceipt(params, player, 'lvuppkg', {
    check() {
      if (passed % 10 !== 0) fail('the current level package still has rewards to take');
      row('lvuppkginfo', 'tier', passed);
    },
    credit() {
      player.char.set('package_lv', passed + 1);
      return [player.char];
    },
    reply: () => ({ package_lv: player.char.get('package_lv') }),
  });
});

define('lvPkgReceive', async ({ params, user, now }) => {
  const step = input.intOrText(params, 'productId');
  const player = await loadPlayer(user, now);
  const passed = player.char.get('package_lv');
  if (passed % 10 === 0) fail('buy the level package first');
  if (step !== passed) fail('take the package rewards in order');
  const reward = row('lvuppkginfo', 'tier', step);
  if (reward.lv > player.char.get('acc_level')) fail('the hero has not reached the level of this reward');
  player.user.increment('cash', reward.cash);
  player.char.set('package_lv', passed + 1);
  await save(player.user, player.char);
  return { package_lv: passed + 1, cash: player.user.get('cash') };
});

define('brewPurchase', async ({ params, user, now }) => {
  const player = await loadPlayer(user, now);
  return buyWithReceipt(params, player, 'brew', {
    credit() {
      const items = { ...(player.user.get('items') || {}) };
      items.brew = (items.brew || 0) + 1;
      player.user.set('items', items);
      return [player.user];
    },
    reply: () => ({ items: player.user.get('items') || {} }),
  });
});

define('getFreeGift', async ({ params, user, now }) => {
  const gift = row('adgiftinfo', 'no', input.int(params, 'giftNum', 1));
  const player = await loadPlayer(user, now);
  if (now - (player.user.get('last_free_gift_time') || 0) < FREE_GIFT_COOL_DOWN) fail('the next gift is not ready yet');
  player.user.increment(GIFT_FIELD[gift.type], gift.count);
  player.user.set('last_free_gift_time', now);
  await save(player.user);
  return { gold: player.user.get('gold'), cash: player.user.get('cash'), fate: player.user.get('stamina') };
});

// A chapter the player has opened keeps its row; breaking its seal marks the row.
define('unlockDiaryWithCash', async ({ params, user, now }) => {
  const diary = row('diarylist', 'diaryId', input.intOrText(params, 'diaryId'));
  const player = await loadPlayer(user, now);
  const opened = player.azit.get('diary_info') || [];
  const entry = opened.find((r) => r.id === diary.diaryId);
  if (!entry) fail('this diary is not open yet');
  if (entry.diaOpened === true) fail('this diary is already open');
  pay(player.user, 'cash', diary.needDia);
  const diaryInfo = opened.map((r) => (r === entry ? { ...r, diaOpened: true } : r));
  player.azit.set('diary_info', diaryInfo);
  await save(player.user, player.azit);
  return { diary_info: diaryInfo, cash: player.user.get('cash') };
});
