// What turns over with the server day, and what waits for days to pass.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

const DAY = 86400;

test('the next day counts attendance again and gives another tweet gift', async () => {
  const player = await newPlayer();
  await player.call('randomBox_twitter');
  await player.shiftClock(DAY);
  assert.deepEqual((await player.call('afterLogin')).rollBook, { rolledToday: true, rolledCount: 2 });
  assert.equal((await player.call('randomBox_twitter')).items.length, 1);
});

test('entries and gold purchases start afresh the next day', async () => {
  const player = await newPlayer({ rich: true });
  await player.call('startGame', { stageId: 1001 });
  await player.call('goldPurchase', { count: 3 });
  await player.shiftClock(DAY);
  assert.equal((await player.call('checkResetStages')).stages[0].run_count, 0);
  assert.equal((await player.call('checkBuyGoldCount')).count, 0);
});

test('a mail disappears when its time limit passes', async () => {
  const player = await newPlayer();
  const before = await player.call('mailBox_getMails');
  await player.shiftClock(DAY);
  const after = await player.call('mailBox_getMails');
  const expired = before.filter((mail) => mail.timeLimit && Date.parse(mail.timeLimit.iso) <= Date.now() + DAY * 1000);
  assert.ok(expired.length > 0);
  assert.equal(after.length, before.length - expired.length);
});

test('fate charges one point per 300 seconds up to the hideout maximum', async () => {
  const player = await newPlayer();
  const full = player.state.user.stamina;
  await player.call('startGame', { stageId: 1001 });
  await player.call('startGame', { stageId: 1001 });
  assert.equal((await player.call('getUser_client')).user.stamina, full - 2);
  await player.shiftClock(300);
  assert.equal((await player.call('getUser_client')).user.stamina, full - 1);
  await player.shiftClock(3000);
  assert.equal((await player.call('getUser_client')).user.stamina, full);
});

test('a free rebirth after 14 days sends the hero back to level 1', async () => {
  const player = await newPlayer();
  await player.call('startGame', { stageId: 1001 });
  await player.call('endGame', { stageId: 1001, earnedGold: 0, earnedExp: 65, gotItems: [], handBonus: true, gradeCount: 0, itemExpBonus: 0 });
  await player.shiftClock(14 * DAY);
  const reborn = await player.call('rebirth');
  const hero = reborn.user.currentCharacterPointer;
  assert.equal(hero.level, 1);
  assert.equal(hero.awake_count, 1);
  assert.ok(hero.acc_level > 1, 'the total level stays');
  await assert.rejects(player.call('rebirth'), /14 days/);
});

test('the monthly pass pays at once, then once a day, and sells again a week before its end', async () => {
  const player = await newPlayer();
  const bought = await player.call('cashPurchase', { productId: 1, receipt: 'simulator' });
  assert.equal(bought.cash, player.state.user.cash + 2500);
  assert.equal(bought.flatRateDayCount, 30);
  await assert.rejects(player.call('cashPurchase', { productId: 1, receipt: 'simulator' }), /a week before/);
  await player.shiftClock(DAY);
  const nextDay = await player.call('afterLogin');
  assert.equal(nextDay.user.flatRateDayCount, 29);
  const mails = await player.call('mailBox_getMails');
  assert.equal(mails.filter((mail) => mail.itemNo === 10002 && mail.itemCount === 250).length, 1);
});
