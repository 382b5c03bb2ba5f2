// Log-in, the whole player state, the data-table list, heroes and rebirth.
'use strict';

const config = require('../server/config');
const tables = require('./tables');
const game = require('./gamedata');
const { define, fail, input } = require('./call');
const { loadPlayer, save, newHero, newOwned } = require('./state');
const { userData } = require('./replies');
const { pay } = require('./rewards');
const banners = require('./banners');

const DAY = game.DAY_SECONDS;
const FREE_REBIRTH_WAIT = 14 * DAY;
const QUICK_REBIRTH_WAIT = 3 * DAY;
const MONTHLY_PASS = 1;
const ROLL_REWARDS = { gold: [game.GOLD, 1000], dia: [game.DIAMONDS, 10], fate: [game.FATE, 5] };

function dailyMail(user, now, message, itemNo, itemCount) {
  return newOwned('Mail', user, { sender: 'tavi', message, itemNo, itemCount, timeLimit: new Date((now + 7 * DAY) * 1000) });
}

// The first log-in of a server day counts one day of attendance and mails its
// reward, and pays one day of a running monthly pass: the roll book and the
// mails to save with the user.
function startOfDay(player, now) {
  const user = player.user;
  if (user.get('last_roll_day') === game.serverDay(now)) {
    return { rollBook: { rolledToday: false, rolledCount: user.get('rolled_count') }, mails: [] };
  }
  const day = (user.get('rolled_count') % 30) + 1;
  user.set({ rolled_count: day, last_roll_day: game.serverDay(now) });
  const row = tables.findRow('rollbookinfo', 'rollCount', day);
  const [itemNo, itemCount] = ROLL_REWARDS[row && row.reward] || [game.GOLD, 500];
  const mails = [dailyMail(user, now, `Attendance day ${day}`, itemNo, itemCount)];
  if (user.get('flatRateDayCount') > 0) {
    const pass = tables.findRow('buycashinfo', 'productId', MONTHLY_PASS);
    mails.push(dailyMail(user, now, 'Monthly pass: your diamonds of the day.', game.DIAMONDS, pass.dailyCash));
    user.increment('flatRateDayCount', -1);
  }
  return { rollBook: { rolledToday: true, rolledCount: day }, mails };
}

define('getServerVersion', () => config.clientVersion, { needsUser: false });

define('getDataInfo', () => {
  const attributes = {
    eventpopup: banners.eventPopup(Math.floor(Date.now() / 1000)),
    adventopenno: 1,
    json_eventinfo: [{ cashx2: 'FALSE', gachaEvent: 'FALSE', gacha1: 'FALSE', gacha2: 'FALSE', gacha3: 'FALSE' }],
    array_purchaseinventory: game.bagExpansionPrices(),
  };
  for (const table of tables.all()) {
    attributes[table.key] = { __type: 'File', name: table.fileName, url: `${config.filesUrl}tables/${table.fileName}` };
  }
  return { attributes };
}, { needsUser: false });

define('afterLogin', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  player.user.set('last_login_time', now);
  const { rollBook, mails } = startOfDay(player, now);
  await save(mails, player.user);
  return { ...userData(player, now), rollBook };
});

async function getUser({ user, now }) {
  const player = await loadPlayer(user, now);
  await save(player.user);
  return userData(player, now);
}
define('getUser_client', getUser);
define('getUser', getUser);

define('setCurrentCharacter', async ({ params, user, now }) => {
  const code = input.int(params, 'character');
  const player = await loadPlayer(user, now);
  const hero = player.chars.get(code);
  if (!hero) fail('that hero is not open yet');
  player.user.set('currentCharacterPointer', hero);
  await save(player.user);
  player.char = hero;
  return userData(player, now);
});

define('openCharacter', async ({ params, user, now }) => {
  const code = input.int(params, 'openCode');
  const row = tables.findRow('charbaseinfo', 'id', code);
  if (!row || !game.HERO_CODES.includes(code)) fail('no such hero');
  const player = await loadPlayer(user, now);
  if (player.chars.has(code)) fail('that hero is already open');
  pay(player.user, 'cash', row.openCash);
  const hero = newHero(player.user, code, now);
  await save(hero);
  player.user.set(`char${code}`, hero);
  await save(player.user);
  player.chars.set(code, hero);
  return userData(player, now);
});

define('refreshIfShowedEvent', async ({ params, user, now }) => {
  const marks = params.ifShowedEvent;
  if (marks === null || typeof marks !== 'object' || Array.isArray(marks) || Object.keys(marks).length > 500) {
    fail('ifShowedEvent must be a map of cut-scene ids');
  }
  for (const [id, seen] of Object.entries(marks)) {
    if (!/^\d{1,9}$/.test(id) || typeof seen !== 'boolean') fail('ifShowedEvent must map cut-scene ids to true');
  }
  const player = await loadPlayer(user, now);
  const before = player.user.get('ifShowedEvent') || {};
  player.user.set('ifShowedEvent', marks);
  // A cut-scene seen for the first time joins the memories.
  const memories = player.azit.get('eventscene_info') || [];
  const fresh = Object.keys(marks)
    .filter((id) => marks[id] === true && before[id] !== true)
    .map(Number)
    .filter((id) => tables.findRow('directinglist', 'directingID', id) && !memories.some((r) => r.id === id));
  if (fresh.length) player.azit.set('eventscene_info', [...memories, ...fresh.map((id) => ({ id, opened: true }))]);
  await save(player.user, player.azit);
  return { ifShowedEvent: marks };
});

// The current hero goes back to level 1 and wakes once more; its total level stays.
define('rebirth', async ({ params, user, now }) => {
  const quick = input.bool(params, 'ifFast');
  const player = await loadPlayer(user, now);
  const hero = player.char;
  const waited = now - hero.get('last_rebirth_time');
  if (quick) {
    if (waited < QUICK_REBIRTH_WAIT) fail('a quick rebirth is possible 3 days after the last one');
    const items = { ...(player.user.get('items') || {}) };
    if (!(items.brew > 0)) fail('no Elixir of Life');
    items.brew -= 1;
    player.user.set('items', items);
  } else if (waited < FREE_REBIRTH_WAIT) {
    fail('a free rebirth is possible 14 days after the last one');
  }
  hero.set({ level: 1, exp: 0, last_rebirth_time: now });
  hero.increment('awake_count', 1);
  await save(hero, player.user);
  return userData(player, now);
});
