// Store receipts: none is taken without the development setting; with it,
// one receipt credits one player once, whoever sends it and on whichever
// server instance, and a re-send by the player it credited is answered as
// already credited.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const fs = require('fs');
const { newPlayer, instances, developmentPurchases } = require('./devserver_client');

const devserverDir = path.resolve(__dirname, '..', '..', 'devserver');
const receiptText = (tag) => `development-receipt:${tag}:${Date.now()}-${Math.random()}`;

test('without the development setting no purchase is taken, with a receipt or without', () => {
  global.Parse = require(path.join(devserverDir, 'node_modules', 'parse', 'node'));
  const { readReceipt } = require(path.join(devserverDir, 'cloud', 'receipts'));
  for (const [receipt, refusal] of [
    [undefined, /needs a store receipt/], ['', /needs a store receipt/], ['simulator', /needs a store receipt/],
    ['development-receipt:tier1:abc-1', /no store confirmed/], ['anything', /no store confirmed/],
  ]) {
    assert.throws(() => readReceipt({ receipt }, false), refusal, `receipt ${receipt}`);
  }
  assert.equal(readReceipt({}, true), null);
  assert.equal(readReceipt({ receipt: 'simulator' }, true), null);
  assert.equal(readReceipt({ receipt: 'r-1' }, true), 'r-1');
  assert.throws(() => readReceipt({ receipt: 42 }, true), /must be a text/);
  const checkedIn = JSON.parse(fs.readFileSync(path.join(devserverDir, 'config', 'devserver.json'), 'utf8'));
  assert.equal(JSON.stringify(checkedIn).includes('urchases'), false, 'the checked-in configuration turns no purchases on');
});

test('the test backend answers development purchases (devserver/start --development-purchases)', () => {
  assert.ok(developmentPurchases, 'start the backend with --development-purchases for these tests');
});

const PURCHASES = [
  { name: 'cashPurchase', params: { productId: 2 }, credited: (before, after) => after.cash - before.cash, once: 66 },
  { name: 'cashPurchase', params: { productId: 1 }, credited: (before, after) => after.flatRateDayCount - before.flatRateDayCount, once: 30 },
  { name: 'brewPurchase', params: {}, credited: (before, after) => (after.items.brew || 0) - (before.items.brew || 0), once: 1 },
  { name: 'lvPkgPurchase', params: {}, credited: (before, after) => after.currentCharacterPointer.package_lv - before.currentCharacterPointer.package_lv, once: 1 },
];

async function user(player) {
  return (await player.call('getUser_client')).user;
}

test('a receipt re-sent by the player it credited succeeds with alreadyCredited and credits nothing', async () => {
  for (const purchase of PURCHASES) {
    const player = await newPlayer();
    const before = await user(player);
    const receipt = receiptText(purchase.name);
    const first = await player.call(purchase.name, { ...purchase.params, receipt });
    assert.equal(first.alreadyCredited, undefined);
    const again = await player.call(purchase.name, { ...purchase.params, receipt });
    assert.equal(again.alreadyCredited, true, purchase.name);
    const after = await user(player);
    assert.equal(purchase.credited(before, after), purchase.once, `${purchase.name} ${JSON.stringify(purchase.params)}`);
    for (const [key, value] of Object.entries(first)) assert.deepEqual(again[key], value, `${purchase.name} answers the current ${key}`);
  }
});

test('a receipt is refused to another player, and to another product of the same player', async () => {
  const [owner, other] = await Promise.all([newPlayer(), newPlayer()]);
  const receipt = receiptText('tier1');
  await owner.call('cashPurchase', { productId: 7, receipt });
  const otherBefore = await user(other);
  await assert.rejects(other.call('cashPurchase', { productId: 7, receipt }), /this receipt was already used/);
  await assert.rejects(owner.call('cashPurchase', { productId: 6, receipt }), /this receipt was already used/);
  await assert.rejects(owner.call('brewPurchase', { receipt }), /this receipt was already used/);
  assert.equal((await user(other)).cash, otherBefore.cash);
});

// Two accounts send one receipt at the same moment, round after round, over one
// instance and over two: exactly one of them is credited, once.
for (const [label, endpoints] of [['one instance', [instances[0], instances[0]]], ['two instances', instances.slice(0, 2)]]) {
  test(`one receipt from two accounts at once credits one of them once (${label})`, { skip: endpoints.length < 2 && 'one instance runs' }, async () => {
    const players = await Promise.all(endpoints.map((endpoint) => newPlayer({ endpoint })));
    const cash = await Promise.all(players.map(async (p) => (await user(p)).cash));
    let won = [0, 0];
    for (let round = 0; round < 12; round++) {
      const receipt = receiptText(`race${round}`);
      const replies = await Promise.all(players.map((p) => p.attempt('cashPurchase', { productId: 2, receipt })));
      assert.equal(replies.filter((r) => r.ok).length, 1, JSON.stringify(replies));
      for (const refused of replies.filter((r) => !r.ok)) assert.match(refused.error, /this receipt was already used/);
      won = won.map((n, i) => n + (replies[i].ok ? 1 : 0));
    }
    const after = await Promise.all(players.map(async (p) => (await user(p)).cash));
    assert.deepEqual(after, cash.map((c, i) => c + 66 * won[i]));
  });
}
