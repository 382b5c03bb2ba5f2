// Wearing, selling, fortifying, evolving and the bag size.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { newPlayer } = require('./devserver_client');

function byNo(state, equipNo) {
  return state.equipment.filter((item) => item.equipNo === equipNo);
}

test('an item goes on and off its own slot only', async () => {
  const player = await newPlayer();
  const cap = byNo(player.state, 32001)[0];
  await player.call('equipEquipment', { equipId: cap.objectId, equipSlot: 2 });
  let hero = (await player.call('getUser_client')).user.currentCharacterPointer;
  assert.equal(hero.equipSlot2.objectId, cap.objectId);
  await assert.rejects(player.call('equipEquipment', { equipId: cap.objectId, equipSlot: 3 }), /does not go in that slot/);
  hero = await player.call('unequipEquipment', { equipSlot: 2 });
  assert.equal(hero.code, 20001);
  assert.equal(hero.equipSlot2, undefined);
});

test('selling pays the sell price and refuses worn items', async () => {
  const player = await newPlayer();
  const worn = player.state.user.currentCharacterPointer.equipSlot1.objectId;
  await assert.rejects(player.call('sellEquipment', { equipId: worn }), /worn/);
  const ring = byNo(player.state, 33001)[0];
  const sold = await player.call('sellEquipment', { equipId: ring.objectId });
  assert.equal(sold.gold, player.state.user.gold + 80 * ring.grade);
  assert.equal(sold.equipments.length, player.state.equipment.length - 1);
  const rest = sold.equipments.filter((item) => item.objectId !== worn).map((item) => item.objectId);
  const many = await player.call('sellItems', { equipIds: rest });
  assert.equal(many.equipments.length, 1);
  await assert.rejects(player.call('sellItems', { equipIds: ['nope', 'nope'] }), (err) => err.code === 107);
});

test('fortifying spends materials and gold and raises the level', async () => {
  const player = await newPlayer({ rich: true });
  const target = byNo(player.state, 32001)[0];
  const materials = player.state.equipment.filter((item) => ![target.objectId, player.state.user.currentCharacterPointer.equipSlot1.objectId].includes(item.objectId));
  const reply = await player.call('reinforceEquipment', { equipId: target.objectId, materialIds: materials.slice(0, 3).map((m) => m.objectId) });
  const fortified = reply.equipments.find((item) => item.objectId === target.objectId);
  assert.ok(fortified.level > 0 || fortified.exp > 0);
  assert.equal(reply.gold, player.state.user.gold - 3 * 50);
  assert.equal(reply.equipments.length, player.state.equipment.length - 3);
  await assert.rejects(player.call('reinforceEquipment', { equipId: target.objectId, materialIds: [target.objectId] }), /own material/);
});

test('an item below its highest level cannot evolve', async () => {
  const player = await newPlayer();
  await assert.rejects(player.call('evoloveEquipment', { equipId: byNo(player.state, 32001)[0].objectId }), /highest level first/);
  await assert.rejects(player.call('transcendEquipment', { equipId: byNo(player.state, 32001)[0].objectId, materialIds: [byNo(player.state, 33001)[0].objectId] }), /highest grade/);
});

test('the bag grows by 10 for the listed price', async () => {
  const player = await newPlayer();
  const reply = await player.call('expandInventory');
  assert.equal(reply.maxInventoryCount, player.state.user.currentCharacterPointer.maxInventoryCount + 10);
  assert.equal(reply.cash, player.state.user.cash - 50);
});
