// Mailbox, coupons and the daily tweet gift.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

test('the mailbox lists current mails only, with their expiry times', async () => {
  const player = await newPlayer();
  const mails = await player.call('mailBox_getMails');
  assert.ok(mails.length >= 4);
  assert.ok(mails.every((mail) => mail.itemCount !== 9999), 'the expired mail is not listed');
  const limited = mails.filter((mail) => mail.timeLimit);
  assert.ok(limited.length > 0 && limited.length < mails.length);
  for (const mail of limited) assert.ok(Date.parse(mail.timeLimit.iso) > Date.now());
  for (const mail of mails) assert.ok(mail.objectId && mail.sender && typeof mail.itemNo === 'number');
});

test('taking one mail pays its reward and removes it', async () => {
  const player = await newPlayer();
  const mails = await player.call('mailBox_getMails');
  const gold = mails.find((mail) => mail.itemNo === 10001);
  const state = await player.call('mailBox_receive', { messageId: gold.objectId });
  assert.equal(state.user.gold, player.state.user.gold + gold.itemCount);
  const left = await player.call('mailBox_getMails');
  assert.equal(left.length, mails.length - 1);
  await assert.rejects(player.call('mailBox_receive', { messageId: gold.objectId }), /gone or has expired/);
});

test('taking all mails pays every reward, equipment included', async () => {
  const player = await newPlayer();
  const mails = await player.call('mailBox_getMails');
  const state = await player.call('mailBox_receiveAll');
  const sum = (itemNo) => mails.filter((m) => m.itemNo === itemNo).reduce((s, m) => s + m.itemCount, 0);
  assert.equal(state.user.cash, player.state.user.cash + sum(10002));
  assert.equal(state.equipment.length, player.state.equipment.length + mails.filter((m) => String(m.itemNo).startsWith('3')).length);
  assert.deepEqual(await player.call('mailBox_getMails'), []);
});

test('a coupon is accepted once; an unknown number is refused', async () => {
  const player = await newPlayer();
  assert.equal((await player.call('getCoupon', { couponNum: 'OSTRAVINE2027' })).accepted, true);
  assert.equal((await player.call('getCoupon', { couponNum: 'OSTRAVINE2027' })).accepted, false);
  assert.equal((await player.call('getCoupon', { couponNum: 'NO-SUCH-COUPON' })).accepted, false);
  const mails = await player.call('mailBox_getMails');
  assert.equal(mails.filter((mail) => mail.itemNo === 10002 && mail.itemCount === 1000).length, 1);
});

test('the tweet gift gives one box a day', async () => {
  const player = await newPlayer();
  const gift = await player.call('randomBox_twitter');
  assert.equal(gift.items.length, 1);
  assert.ok(gift.user.equipment.some((item) => item.objectId === gift.items[0]));
  assert.ok(Math.abs(gift.user.user.last_sn_time - Date.now() / 1000) < 60);
  await assert.rejects(player.call('randomBox_twitter'), /already given today/);
});
