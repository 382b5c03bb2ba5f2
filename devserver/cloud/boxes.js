// Equipment boxes: bought with diamonds, or the free tweet gift once a server day.
// The contents follow a fixed rotation per player, so tests know what comes out.
'use strict';

const tables = require('./tables');
const game = require('./gamedata');
const { define, fail, input } = require('./call');
const { loadPlayer, save } = require('./state');
const { pay, grant, bagFree } = require('./rewards');
const { userData } = require('./replies');

const TWEET_BOX = 1;

// Equipment the current hero can wear, in table order.
function boxPool(player) {
  const code = player.char.get('code');
  return tables.rows('equipbaseinfo').filter((row) => row.charLimit === code || row.charLimit === 20000);
}

async function openBox(player, box, now) {
  if (bagFree(player) < box.count) fail('the bag is full');
  const pool = boxPool(player);
  const opened = player.user.get('boxes_opened') || 0;
  const made = [];
  for (let i = 0; i < box.count; i++) {
    const definition = pool[(opened + i) % pool.length];
    const grade = Math.max(definition.bornGrade, box.minGrade + ((opened + i) % 2));
    made.push(...grant(player, definition.equipNo, 1, { grade, quality: 1 + ((opened + i) % 3) }));
  }
  player.user.set('boxes_opened', opened + box.count);
  await save(made);
  await save(player.user);
  return { user: userData(player, now), items: made.map((e) => e.id) };
}

define('randomBox_high', async ({ params, user, now }) => {
  const box = tables.findRow('randomboxinfo', 'productId', input.intOrText(params, 'productId'));
  if (!box) fail('no such box');
  const player = await loadPlayer(user, now);
  pay(player.user, 'cash', box.price);
  return openBox(player, box, now);
});

define('randomBox_twitter', async ({ user, now }) => {
  const player = await loadPlayer(user, now);
  const last = player.user.get('last_sn_time');
  if (last !== undefined && game.serverDay(last) === game.serverDay(now)) fail('the tweet gift was already given today');
  player.user.set('last_sn_time', now);
  return openBox(player, tables.findRow('randomboxinfo', 'productId', TWEET_BOX), now);
});
