// The development grant: an account that logs in with a device key, as the
// game's own client does, starts with all four heroes dressed in the sample
// items; the test clients' accounts do not.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const { Client } = require('./devserver_client');

async function deviceAccount() {
  const client = new Client();
  const key = crypto.randomBytes(16).toString('hex');
  const signUp = await client.request('POST', 'users', { username: key, password: key });
  assert.ok(!signUp.body.error, signUp.body.error);
  client.sessionToken = signUp.body.sessionToken;
  return client;
}

test('a device-key account owns every hero, each with its sample weapon, and 20001 wears the sample dress', async () => {
  const client = await deviceAccount();
  const { user, equipment } = await client.call('afterLogin');
  const items = new Map(equipment.map((item) => [item.objectId, item.equipNo]));
  const weapons = { 20001: 31001, 20002: 31101, 20003: 31201, 20004: 31301 };
  for (const [code, weapon] of Object.entries(weapons)) {
    const hero = user[`char${code}`];
    assert.equal(hero.code, Number(code));
    assert.equal(items.get(hero.equipSlot1.objectId), weapon, `weapon of ${code}`);
  }
  assert.equal(items.get(user.char20001.equipSlot5.objectId), 35001);
  assert.equal(user.currentCharacterPointer.code, 20001);
  // The sample bag: a grade-8 sword at its cap, and a ring that 20003 wears.
  const full = equipment.filter((item) => item.equipNo === 31001 && item.grade === 8);
  assert.deepEqual(full.map((item) => item.level).sort(), [0, 13]);
  const ring = equipment.find((item) => item.objectId === user.char20003.equipSlot3.objectId);
  assert.equal(ring.equipNo, 33001);
  assert.equal(user.gold, 300000);
  // A second log-in grants nothing twice.
  const again = await client.call('afterLogin');
  assert.equal(again.equipment.length, equipment.length);
});

test('the sample dress names art of its own', async () => {
  const client = await deviceAccount();
  await client.call('afterLogin');
  const dress = (await client.table('equipbaseinfo')).find((row) => row.equipNo === 35001);
  assert.equal(dress.imageFile, 'skindress_traveller');
  assert.equal(dress.spineFile, 'ch_zuzur_traveller');
});
