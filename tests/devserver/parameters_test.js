// Parameters a client should not control: another player's items, worn
// items spent, heroes not owned, amounts and table rows that do not exist.
// Each is refused and the player's state is unchanged.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

// The state a refused call must leave as it was.
async function snapshot(player) {
  const { user, equipment } = await player.call('getUser_client');
  const { updatedAt, stamina_chargedAt, ...rest } = user;
  return { user: rest, equipment };
}

test('calls naming what the player does not own, or rows that do not exist, are refused and change nothing', async () => {
  const [player, other] = await Promise.all([newPlayer(), newPlayer()]);
  const mine = player.state.equipment;
  const worn = player.state.user.currentCharacterPointer.equipSlot1.objectId;
  const spare = mine.find((e) => e.objectId !== worn && e.equipNo === 31002).objectId;
  const theirs = other.state.equipment.find((e) => e.equipNo === 31002).objectId;
  const theirMail = (await other.call('mailBox_getMails'))[0].objectId;
  const CASES = [
    ['equipEquipment', { equipId: theirs, equipSlot: 1 }, /no item/],
    ['sellEquipment', { equipId: theirs }, /no item/],
    ['sellItems', { equipIds: [spare, theirs] }, /no item/],
    ['sellEquipment', { equipId: worn }, /worn/],
    ['reinforceEquipment', { equipId: spare, materialIds: [theirs] }, /no item/],
    ['reinforceEquipment', { equipId: spare, materialIds: [worn] }, /worn/],
    ['reinforceEquipment', { equipId: spare, materialIds: [spare] }, /its own material/],
    ['reinforceEquipment', { equipId: spare, materialIds: [worn, worn] }, /names an item twice/],
    ['transcendEquipment', { equipId: theirs, materialIds: [spare] }, /no item/],
    ['mailBox_receive', { messageId: theirMail }, /gone or has expired/],
    ['setCurrentCharacter', { character: 20002 }, /not open yet/],
    ['openCharacter', { openCode: 20001 }, /already open/],
    ['openCharacter', { openCode: 10001 }, /no such hero/],
    ['skillLvUp', { skill: '__proto__' }, /no skill/],
    ['goldPurchase', { count: 0 }, /whole number/],
    ['goldPurchase', { count: 11 }, /whole number/],
    ['goldPurchase', { count: '5' }, /whole number/],
    ['staminaPurchase', { productId: 999 }, /no productId/],
    ['cashPurchase', { productId: 999, receipt: 'simulator' }, /no productId/],
    ['getFreeGift', { giftNum: 999 }, /no no 999/],
    ['randomBox_high', { productId: 999 }, /no such box/],
    ['unlockDiaryWithCash', { diaryId: 999 }, /no diaryId/],
    ['startGame', { stageId: 424242 }, /no stage/],
    ['startGame', { stageId: -1 }, /no stage|whole number/],
    ['resetStageRunCount', { stageId: 1001 }, /all its entries/],
    ['lvPkgReceive', { productId: 1 }, /buy the level package first/],
    ['endGame', { stageId: 1001, earnedGold: -5, earnedExp: 0, gotItems: [], gradeCount: 0 }, /whole number/],
    ['refreshIfShowedEvent', { ifShowedEvent: { x: true } }, /cut-scene ids/],
  ];
  const before = await snapshot(player);
  const accepted = [];
  for (const [name, params, refusal] of CASES) {
    const reply = await player.attempt(name, params);
    if (reply.ok || !refusal.test(reply.error)) accepted.push(`${name} ${JSON.stringify(params)}: ${reply.ok ? 'accepted' : reply.error}`);
  }
  assert.deepEqual(accepted, []);
  assert.deepEqual(await snapshot(player), before);
  assert.deepEqual((await snapshot(other)).equipment.map((e) => e.objectId).sort(), other.state.equipment.map((e) => e.objectId).sort());
});
